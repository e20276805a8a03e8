// Output documents as the stand-in keeps them: in memory, until they are deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "hostif/services/stream_entries.h"

namespace vyx::host {

/// Texts, each kept once, at an address and under an index that never change.
class StringTable {
 public:
  struct Entry : OutputText {
    std::int32_t index;
  };

  const Entry* enter(std::string_view text);

  /// Null for an index that no text has.
  const Entry* at(std::int32_t index) const;

 private:
  std::map<std::string, Entry, std::less<>> by_text_;
  std::vector<const Entry*> by_index_;
};

/// A stream, which is an entry of another unless it is the root.
struct HostStream : DocumentStream {
  static HostStream& of(DocumentStream* stream) { return *static_cast<HostStream*>(stream); }

  /// This stream for 0, else the entry of that number at any depth; null when there is none.
  HostStream* find(std::int32_t wanted);

  std::string name;
  EntryKind kind = EntryKind::directory;
  std::int32_t number = 0;
  EntryAttributes attributes;
  int times_open = 0;
  std::string values;
  std::list<HostStream> entries;  // in the order of their numbers
};

struct HostDocument : Document {
  static HostDocument& of(Document* document) { return *static_cast<HostDocument*>(document); }

  StringTable strings;
  HostStream top;
  std::int32_t last_entry_number = 0;
};

}  // namespace vyx::host
