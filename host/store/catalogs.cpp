// The catalog services. An open member is held in memory: read as a whole when it is opened, and
// written as a whole when it is closed.
#include "hostif/services/catalogs.h"

#include "host/kernel/log.h"
#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/store/catalog_file.h"
#include "host/store/libraries.h"
#include "hostif/ascii.h"

namespace vyx {

// Serves catalogs, their members and their directories through handles allocated in the session's
// pool. A member opened for reading takes its records from the `CatalogFile` at once, and
// `read_record`, `note` and `point` then work on that copy. A member opened for writing collects
// records in memory, and the file changes only when `close_member` is told to keep them.
// `install_catalogs` ties these functions to the services that programs call.
struct Catalog {
  CatalogName name;
  CatalogMode mode;

  std::string title() const {
    const LibraryName& library = name.library.empty() ? kWorkLibrary : name.library;
    return upper_case(library.view()) + '.' + upper_case(trimmed(name.catalog.view()));
  }
};

// `next` is the index of the record to be read next, and equals the number of records at the end.
// Writing leaves it alone, since new records go to the back.
struct CatalogMember {
  Catalog catalog;  // a copy, so that the member may outlive the handle it was opened through
  host::MemberKey key;
  MemberMode mode;
  std::string description;
  std::vector<host::StoredRecord> records;
  std::size_t next = 0;
};

// The entries as they were when the directory was opened; later changes to the file do not show
// here.
struct CatalogDirectory {
  std::vector<DirectoryEntry> entries;
  std::size_t next = 0;
};

namespace host {
namespace {

// The profile catalog lives in the session rather than the pool, so every request gets the same
// address.
struct Profile {
  Catalog catalog{{kUserLibrary, "PROFILE"}, CatalogMode::write};
};

Catalog* profile_catalog() { return &session().part<Profile>().catalog; }

Result<CatalogFile> file_of(const Catalog& catalog) {
  const auto& [library, name] = catalog.name;
  return CatalogFile{
      TRY(session().part<Libraries>().file_of(library.view(), name.view(), kCatalogExtension))};
}

// Only reading requires the file to exist. For writing, a missing file is accepted here and made
// when the first member is kept.
Result<Catalog*> open_catalog(const CatalogName& name, CatalogMode mode) {
  const Catalog catalog{name, mode};
  const CatalogFile file = TRY(file_of(catalog));
  if (std::error_code error;
      mode == CatalogMode::read && !std::filesystem::exists(file.path, error) && !error) {
    return failure(Status::no_such_catalog, catalog.title());
  }
  return make_in<Catalog>(session().pool(), catalog);
}

Status close_catalog(Catalog* catalog) {
  // The profile catalog did not come from the pool and must not be freed into it; its address
  // tells it apart.
  if (catalog != profile_catalog()) session().pool().free(catalog);
  return Status::ok;
}

// Both parts go to upper case, so a member is found however the caller spells it. The null check
// comes first because callers dereference the catalog once this has succeeded.
Result<MemberKey> key_of(const MemberReference& reference) {
  if (!reference.catalog) return Status::bad_argument;
  const std::string_view name = trimmed(reference.name.view());
  if (!is_member_name(name)) return failure(Status::bad_member_name, name);
  return MemberKey{upper_case(reference.type.view()), upper_case(name)};
}

Result<std::vector<StoredRecord>> records_of(const Catalog& catalog, const MemberKey& key) {
  auto records = TRY(TRY(file_of(catalog)).records(key));
  if (!records) return failure(Status::no_such_member, catalog.title(), key.name, key.type);
  return std::move(*records);
}

// Reads the whole member and keeps only the status, so it fails for the same reasons as opening
// the member for reading.
Status find_member(const MemberReference& reference) {
  const MemberKey key = TRY(key_of(reference));
  return records_of(*reference.catalog, key).status;
}

Result<CatalogMember*> open_member(const MemberReference& reference, MemberMode mode,
                                   std::string_view description) {
  const MemberKey key = TRY(key_of(reference));
  CatalogMember member{*reference.catalog, key, mode, std::string{trimmed(description)}};
  // A catalog opened in either mode can be read from, but writing needs one opened for writing. An
  // existing member is not loaded for writing, because closing replaces it as a whole.
  if (mode == MemberMode::read) {
    member.records = TRY(records_of(member.catalog, key));
  } else if (member.catalog.mode != CatalogMode::write) {
    return failure(Status::wrong_open_mode, member.catalog.title());
  } else {
    // A failure here stops the program before it has written any records. `close_member` asks
    // again before it touches the file.
    TRY(session().part<Libraries>().prepare_to_write(member.catalog.name.library.view()));
  }
  return make_in<CatalogMember>(session().pool(), std::move(member));
}

Status close_member(CatalogMember* member, Closing closing) {
  // Frees the member on every way out, after the result is computed. When the write fails, the
  // collected records are gone too, so closing cannot be tried again.
  const Finally release{[&] { session().pool().free(member); }};
  if (!member || member->mode != MemberMode::write || closing != Closing::keep) return Status::ok;
  TRY(session().part<Libraries>().prepare_to_write(member->catalog.name.library.view()));
  return TRY(file_of(member->catalog)).replace(member->key, member->description, member->records);
}

Status require(const CatalogMember& member, MemberMode mode) {
  return member.mode == mode ? Status::ok
                             : failure(Status::wrong_open_mode, member.catalog.title());
}

Status write_record(CatalogMember* member, std::string_view record, RecordKind kind) {
  TRY(require(*member, MemberMode::write));
  member->records.push_back({kind, std::string{record}});
  return Status::ok;
}

Result<int> read_record(CatalogMember* member, std::span<char> buffer) {
  TRY(require(*member, MemberMode::read));
  // Tested before the index is used, which also covers a member without records.
  if (member->next == member->records.size()) return Status::end_of_member;
  const std::string& bytes = member->records[member->next].bytes;
  // Fails without advancing `next`, so the same record can be read again into a larger buffer.
  if (bytes.size() > buffer.size()) {
    return failure(Status::record_too_long, member->catalog.title() + '.' + member->key.name);
  }
  ++member->next;
  // Answers the length, because no terminator is added: a record of 5 bytes in a buffer of 80 sets
  // 5 characters and leaves the others alone.
  return static_cast<int>(bytes.copy(buffer.data(), buffer.size()));
}

Result<std::int64_t> note(CatalogMember* member) {
  TRY(require(*member, MemberMode::read));
  return static_cast<std::int64_t>(member->next);
}

Status point(CatalogMember* member, std::int64_t place) {
  TRY(require(*member, MemberMode::read));
  // The end is a valid place, since `note` can answer it. With 3 records, 0 to 3 are accepted, and
  // after 3 the next read gives `end_of_member`.
  if (place < 0 || place > std::ssize(member->records)) return Status::bad_argument;
  member->next = static_cast<std::size_t>(place);
  return Status::ok;
}

Result<CatalogDirectory*> open_directory(Catalog* catalog, MemberType type) {
  auto entries = TRY(TRY(file_of(*catalog)).directory(upper_case(type.view())));
  return make_in<CatalogDirectory>(session().pool(), std::move(entries));
}

Result<DirectoryEntry> read_directory(CatalogDirectory* directory) {
  if (directory->next == directory->entries.size()) return Status::end_of_directory;
  return directory->entries[directory->next++];
}

}  // namespace

void install_catalogs(Session& host) {
  host.provide(xlopen, open_catalog);
  host.provide(xlclose, close_catalog);
  host.provide(xlprofl, profile_catalog);
  host.provide(xlmfind, find_member);
  host.provide(xlmopen, open_member);
  host.provide(xlmclos, close_member);
  host.provide(xlmwrit, write_record);
  host.provide(xlmread, read_record);
  host.provide(xlmnote, note);
  host.provide(xlmpoin, point);
  host.provide(xldopen, open_directory);
  host.provide(xldread, read_directory);
  host.provide(xldclos, [](CatalogDirectory* directory) { session().pool().free(directory); });
}

}  // namespace host
}  // namespace vyx
