// The entries of a document stream (vector 383): named streams within it, and their attributes.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "hostif/services/documents.h"

namespace vyx {

enum class EntryKind : std::int16_t {
  unknown = 0,
  link = 1,
  output = 2,
  directory = 4,  // a stream that is there for its own entries
  data = 16,
};

/// What more is known of an entry. The bits from `kTable` on say what kind of output it is.
enum EntryFlag : std::uint32_t {
  kPageBreak = 0x2,
  kNote = 0x8,
  kLink = 0x100,
  kTable = 0x1000,
  kGraph = 0x2000,
  kReport = 0x4000,
  kEquation = 0x8000,
  kCrosstab = 0x10000,
  kText = 0x20000,
  kBatchText = 0x40000,
  kTree = 0x80000,
  kTabulation = 0x100000,
  kImage = 0x200000,
  kOutputKinds = 0xFFF000,
};

inline constexpr std::size_t kEntryNameLength = 64;
inline constexpr int kKeySlots = 16;

/// An entry as a directory shows it.
struct StreamEntry {
  EntryKind kind = EntryKind::unknown;
  std::int16_t name_length = 0;
  std::uint32_t flags = 0;
  std::int32_t number = 0;  // from 1, and no other entry of the document has it
  double size = 0;          // of its values, in bytes
  std::int32_t reserved[3] = {};
  std::array<char, kEntryNameLength> name_area{};

  std::string_view name() const {
    return {name_area.data(), static_cast<std::size_t>(name_length)};
  }
};
static_assert(offsetof(StreamEntry, number) == 8 && offsetof(StreamEntry, name_area) == 36);

struct EntryAttributes {
  std::uint32_t flags = 0;
  std::int32_t uses = 1;
  std::int32_t reserved[12] = {};
  std::array<std::int32_t, kKeySlots> keys{};
};
static_assert(sizeof(EntryAttributes) == 120 && offsetof(EntryAttributes, keys) == 56);

/// Picks an entry by its name, its number, or both.
struct EntryAddress {
  std::string_view key;
  std::int32_t directory = 0;  // the number of the entry that holds it; 0 for the stream itself
  std::int32_t number = 0;
};

/// Makes an entry and opens it. It takes the place of one of the same name.
inline constexpr StreamService<1, Result<DocumentStream*>(DocumentStream*, std::string_view name,
                                                          EntryKind)>
    xysmake;

/// Opens an entry; `nothing_found` when there is none.
inline constexpr StreamService<2, Result<DocumentStream*>(DocumentStream*, const EntryAddress&)>
    xysopen;
inline constexpr StreamService<3, void(DocumentStream*)> xysclos;

/// Deletes an entry with all that is in it, none of which may be open.
inline constexpr StreamService<4, Status(DocumentStream*, const EntryAddress&)> xysdel;

/// Reads and replaces the attributes of an entry.
inline constexpr StreamService<5, Result<EntryAttributes>(DocumentStream*, const EntryAddress&)>
    xysinfo;
inline constexpr StreamService<6,
                               Status(DocumentStream*, const EntryAddress&, const EntryAttributes&)>
    xysattu;

/// The selector of `xysread` that reads the directory.
inline constexpr std::string_view kDirectory = "D";

/// Moves `entry` on to the next one, starting from a fresh one; `no_more_entries` after the last.
inline constexpr StreamService<8, Status(DocumentStream*, std::string_view selector, StreamEntry&)>
    xysread;

struct CloseStream {
  void operator()(DocumentStream* stream) const { xysclos(stream); }
};
using OpenStream = std::unique_ptr<DocumentStream, CloseStream>;

}  // namespace vyx
