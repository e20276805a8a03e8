// Output delivery (vector 329): its global block, the paths that address its documents, and the
// objects that it lends to the modules.
#pragma once

#include <array>
#include <cstddef>

#include "hostif/codes.h"
#include "hostif/services/documents.h"

namespace vyx {

struct OutputGlobals {
  Object document_manager;
  void* reserved[8] = {};
  std::uint32_t options = 0;
};
static_assert(offsetof(OutputGlobals, options) == 72);

/// Starts output delivery for a task, unless it is running.
inline constexpr OutputService<10, Status(Task*)> yemstrt;

/// The global block; null until output delivery has started.
inline constexpr OutputService<11, OutputGlobals*(Task*)> yemggcb;

/// The text of one of output delivery's messages.
inline constexpr OutputService<12, std::string_view(Task*, Msg)> yemsmsg;

/// A name as it is shown to the user.
inline constexpr OutputService<13, std::string(std::string_view)> yemtc;

inline constexpr ClassName kDocumentManagerClass{"yem", "doc_manager"};

/// A document's context object, which knows the names of the document's entries by their numbers.
class EntryNames : public Object {
 public:
  using Object::Object;

  Status open() const { return send(Method::open_names); }
  static constexpr Arguments<int> kSelect{};
  Status select(int number) const { return send_args(Method::select_entry, kSelect, number); }
  Result<std::string_view> selected_name() const {
    return ask<std::string_view>(Method::entry_name, answer);
  }
  Status close() const { return send(Method::close_names); }
};

enum PathFlag : std::uint32_t { kHiddenElement = 4, kVerbatimElement = 8 };

/// One element of a path. A path is named by its last node; a free list is linked through `next`.
struct PathNode {
  double capacity = 0;  // the longest name for which the node is used again
  PathNode* previous = nullptr;
  PathNode* next = nullptr;
  PathNode* first = nullptr;
  void* reserved_1[2] = {};
  const OutputText* where = nullptr;  // the WHERE clause of the path, in its first node
  void* reserved_2[2] = {};
  char* extra_text = nullptr;
  void* reserved_3 = nullptr;
  Pool* pool = nullptr;
  std::int32_t reserved_4[7] = {};
  std::int32_t sequence = 0;  // none unless it is above 0
  std::int32_t reserved_5[2] = {};
  std::int32_t name_length = 0;
  std::int32_t reserved_6[2] = {};
  std::uint32_t flags = 0;
  std::uint16_t reserved_7 = 0;
  std::uint16_t depth = 0;
  Flag16 needs_quotes;
  std::uint16_t reserved_8[9] = {};
  std::array<char, kNameLength> name_area{};

  std::string_view name() const {
    return {name_area.data(), static_cast<std::size_t>(name_length)};
  }

  /// Clears the node, fills it and makes it the last of a path, which may be null. A failure
  /// changes nothing.
  Status become_last(PathNode*& path, std::string_view element, int number, std::uint32_t options);
};
static_assert(offsetof(PathNode, where) == 48 && offsetof(PathNode, extra_text) == 72);
static_assert(offsetof(PathNode, pool) == 88 && offsetof(PathNode, sequence) == 124);
static_assert(offsetof(PathNode, name_length) == 136 && offsetof(PathNode, flags) == 148);
static_assert(offsetof(PathNode, depth) == 154 && offsetof(PathNode, name_area) == 176);

/// Whether the name of an element can only be written in quotes.
bool needs_quotes(std::string_view element);

/// Makes a node, with room for the name as it is given, and appends it to a path.
inline constexpr OutputService<14, Status(Pool*, std::string_view name, int sequence,
                                          std::uint32_t flags, PathNode*& path)>
    yemaddp;

}  // namespace vyx
