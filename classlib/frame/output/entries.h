// The entries of document streams, the document manager, and what else a document's keeper needs.
// The class library exports these routines.
#pragma once

#include <span>
#include <string_view>

#include "hostif/services/formats.h"
#include "hostif/services/stream_entries.h"

namespace vyx::classlib {

/// Where a user format was found and, on request, what it is.
struct ResolvedFormat {
  bool wants_definition = false;
  LibraryName library;
  MemberType type;
  Pool* pool = nullptr;  // holds the definition, and is the caller's to delete
  std::span<FormatRange> definition;
};

extern "C" {

/// The one document manager, which is made when it is first asked for.
Status docgdm(Task* task, Object* manager);

/// Ends the document manager.
void cleanup();

/// Finds a user format in the libraries other than WORK; fails with `no_such_format`.
Status resolve_fmt(std::string_view name, ResolvedFormat* result);

/// Sets a string to `length` characters: those of `text`, or without one the next of a record.
Status docsstr(ManagedString* field, const char* text, StreamRecord* record, int length,
               Pool* pool);

/// Count the uses of an entry, which goes with its last. One given only by key is not counted.
Status docincr(DocumentStream* store, const EntryAddress& entry);
Status docdecr(DocumentStream* store, const EntryAddress& entry);

/// Sets one key slot, counted from 0.
Status docpky(DocumentStream* store, const EntryAddress& entry, int index, std::int32_t value);

/// Sets every key slot whose value is not 0 to that value less 1.
Status docpkys(DocumentStream* store, const EntryAddress& entry,
               std::span<const std::int32_t, kKeySlots> values);

/// Reads one key slot: `slot` holds its index before, and its value after.
Status docgky(DocumentStream* store, const EntryAddress& entry, std::int32_t* slot);
Status docgkys(DocumentStream* store, const EntryAddress& entry,
               std::span<std::int32_t, kKeySlots> values);

/// What the user is told that an entry is.
void doctype(Task* task, const StreamEntry& entry, std::string_view* text);

/// Adds the sizes of the data entries of a stream, at any depth, to `size`.
Status docgsz(DocumentStream* stream, double* size);
}

}  // namespace vyx::classlib
