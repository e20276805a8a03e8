// The entries of document streams: making, finding, listing and deleting them.
#include "hostif/services/stream_entries.h"

#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/store/documents.h"

namespace vyx::host {
namespace {

// Keeps entries as child streams in their parent's list and hands callers pointers into it.
// Opening, deleting and the attribute calls share one lookup, which yields the owning directory
// and the position in its list. Making and opening an entry raise its use count, closing lowers
// it, and deletion is refused while the entry or one nested in it is open.
struct Place {
  HostStream* directory = nullptr;
  std::list<HostStream>::iterator entry;
};

Result<Place> locate(DocumentStream* stream, const EntryAddress& address) {
  HostStream* directory = HostStream::of(stream).find(address.directory);
  // With no key and no number, both tests below would pass for the first entry, so such an address
  // is refused.
  if (!directory || (address.key.empty() && address.number == 0)) return Status::not_found;
  const auto entry = std::ranges::find_if(directory->entries, [&](const HostStream& candidate) {
    return (address.key.empty() || candidate.name == address.key) &&
           (address.number == 0 || candidate.number == address.number);
  });
  if (entry == directory->entries.end()) return Status::not_found;
  return Place{directory, entry};
}

bool in_use(const HostStream& stream) {
  // Erasing an entry destroys its nested entries too, so an open one at any depth counts.
  return stream.times_open > 0 || std::ranges::any_of(stream.entries, in_use);
}

Status delete_entry(DocumentStream* stream, const EntryAddress& address) {
  const Place place = TRY(locate(stream, address));
  if (in_use(*place.entry)) return Status::entry_in_use;
  place.directory->entries.erase(place.entry);
  return Status::ok;
}

Result<DocumentStream*> make_entry(DocumentStream* stream, std::string_view name, EntryKind kind) {
  if (!stream || name.empty() || name.size() > kEntryNameLength) return Status::bad_argument;
  // An existing entry of that name is deleted first, which delete_entry refuses while it is open.
  if (!failed(locate(stream, {name}))) TRY(delete_entry(stream, {name}));
  // A std::list never moves its elements, so the returned pointer survives later additions and
  // deletions of other entries.
  HostStream& entry = HostStream::of(stream).entries.emplace_back();
  entry.document = stream->document;
  entry.name = name;
  entry.kind = kind;
  // The counter belongs to the document and only rises here; with appending, this keeps each list
  // in the ascending order that read_directory's binary search needs.
  entry.number = ++HostDocument::of(stream->document).last_entry_number;
  entry.times_open = 1;
  return &entry;
}

Result<DocumentStream*> open_entry(DocumentStream* stream, const EntryAddress& address) {
  const Result<Place> place = locate(stream, address);
  if (failed(place)) return Status::nothing_found;
  ++place.value.entry->times_open;
  return &*place.value.entry;
}

Result<EntryAttributes> attributes_of(DocumentStream* stream, const EntryAddress& address) {
  return TRY(locate(stream, address)).entry->attributes;
}

Status update_attributes(DocumentStream* stream, const EntryAddress& address,
                         const EntryAttributes& attributes) {
  TRY(locate(stream, address)).entry->attributes = attributes;
  return Status::ok;
}

Status read_directory(DocumentStream* stream, std::string_view selector, StreamEntry& entry) {
  if (!stream || selector != kDirectory) return Status::bad_argument;
  const auto& entries = HostStream::of(stream).entries;
  // The number passed in is where the last call stopped: with entries 3, 5 and 9, passing 5 gives
  // 9, and passing 9 gives no_more_entries with the record untouched.
  const auto next = std::ranges::upper_bound(entries, entry.number, {}, &HostStream::number);
  if (next == entries.end()) return Status::no_more_entries;
  entry = {.kind = next->kind,
           .flags = next->attributes.flags,
           .number = next->number,
           .size = static_cast<double>(next->values.size())};
  // No terminator is copied, so the length marks where the name ends.
  entry.name_length =
      static_cast<std::int16_t>(next->name.copy(entry.name_area.data(), kEntryNameLength));
  return Status::ok;
}

}  // namespace

void install_stream_entries(Session& host) {
  host.provide(xysmake, make_entry);
  host.provide(xysopen, open_entry);
  host.provide(xysclos, [](DocumentStream* stream) { --HostStream::of(stream).times_open; });
  host.provide(xysdel, delete_entry);
  host.provide(xysinfo, attributes_of);
  host.provide(xysattu, update_attributes);
  host.provide(xysread, read_directory);
}

}  // namespace vyx::host
