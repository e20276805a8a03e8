// The tables of a catalog file and the statements on them.
#include "host/store/catalog_file.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "host/kernel/log.h"
#include "hostif/object.h"

namespace vyx::host {
namespace {

// Reads and replaces the members of a catalog in SQLite, with a new connection and transaction for
// each call. The three `CatalogFile` methods build a `Transaction`, call `begin` before other
// statements, and pass their SQL to `query` or `run`, which bind the parameters. When `begin`
// answers false the file has no tables yet: the two readers return an empty result, and `replace`
// creates the tables. A failure leaves through TRY, and closing the connection then discards what
// was not committed.
constexpr int kPatienceMilliseconds = 60'000;

constexpr std::int64_t kApplicationId = 0x56595843;  // "VYXC"
// A member has its row in `members` even when it has no records. `place` counts a member's records
// from 0, which keeps their order.
constexpr const char* kSchema = R"(
  CREATE TABLE members (type TEXT, name TEXT, description TEXT NOT NULL,
                        PRIMARY KEY (type, name)) WITHOUT ROWID;
  CREATE TABLE records (type TEXT, name TEXT, place INTEGER, kind INTEGER NOT NULL,
                        bytes BLOB NOT NULL, PRIMARY KEY (type, name, place)) WITHOUT ROWID;
)";

// Sets record contents apart from text, so that overload resolution binds them as a blob.
struct Blob {
  std::string_view bytes;
};

// The row that `sqlite3_step` last reached. What `bytes` answers points into SQLite's memory and
// lasts only until the next step, so a `take` has to copy what it keeps.
class Row {
 public:
  explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string_view bytes(int column) const {
    const auto* start = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return {start, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
  }

 private:
  sqlite3_stmt* statement_;
};

// SQLite takes a null address for NULL, which an empty text is not.
const char* address_of(std::string_view text) { return text.empty() ? "" : text.data(); }

int bind_value(sqlite3_stmt* statement, int place, std::int64_t value) {
  return sqlite3_bind_int64(statement, place, value);
}
// SQLITE_STATIC means that SQLite makes no copy. The text has to stay where it is until the
// statement is finalized, which `query` does before it returns to the owner of the arguments.
int bind_value(sqlite3_stmt* statement, int place, std::string_view text) {
  return sqlite3_bind_text64(statement, place, address_of(text), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}
int bind_value(sqlite3_stmt* statement, int place, Blob blob) {
  return sqlite3_bind_blob64(statement, place, address_of(blob.bytes), blob.bytes.size(),
                             SQLITE_STATIC);
}

/// A connection with one transaction, which is rolled back unless it is committed.
class Transaction {
 public:
  Transaction(const std::filesystem::path& path, bool writing) : path_(path), writing_(writing) {}

  /// Answers whether the file has its tables; one that was only just made has not.
  Result<bool> begin() {
    std::error_code error;
    // An absolute path, because SQLite gives a meaning of its own to some relative ones.
    const std::filesystem::path file = std::filesystem::absolute(path_, error);
    // `exists` answers false when it fails too, so `error` is consulted before the file counts as
    // absent.
    if (!writing_ && !std::filesystem::exists(file, error) && !error) return false;
    if (error) return refused(error.message());

    // A reader asks for write access too, which it needs to undo the work of a writer that crashed.
    const int flags = SQLITE_OPEN_READWRITE | (writing_ ? SQLITE_OPEN_CREATE : 0);
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    // SQLite can give a handle even when opening fails. It is owned before the code is checked, so
    // that it gets closed and `checked` can take the message from it.
    connection_.reset(opened);
    TRY(checked(code));
    sqlite3_busy_timeout(opened, kPatienceMilliseconds);
    // The file may be anyone's; nothing in it gets to run.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // IMMEDIATE takes the write lock at once, so two writers cannot both find the file empty and
    // both create the tables. The timeout is already set, because this statement may have to wait.
    TRY(script(writing_ ? "BEGIN IMMEDIATE" : "BEGIN"));

    const std::int64_t id = TRY(number("PRAGMA application_id"));
    if (id == kApplicationId) return true;
    // A database that never set an id has 0 as well, so only one without a schema counts as new.
    // Id 0 with a table in it is refused.
    if (id == 0 && TRY(number("SELECT count(*) FROM sqlite_schema")) == 0) return false;
    return refused("the file is not a catalog");
  }

  Status script(const char* statements) {
    return checked(sqlite3_exec(connection_.get(), statements, nullptr, nullptr, nullptr));
  }

  /// Runs a statement with its parameters, and hands each row to `take`.
  template <class Take>
  Status query(const char* text, Take take, const auto&... parameters) {
    sqlite3_stmt* statement = nullptr;
    TRY(checked(sqlite3_prepare_v2(connection_.get(), text, -1, &statement, nullptr)));
    // Runs after the return value is computed, so `checked` still finds the message of the failed
    // step. A statement left unfinalized would keep `sqlite3_close` from closing the connection.
    const Finally finalize{[&] { sqlite3_finalize(statement); }};
    [[maybe_unused]] int place = 0;
    // The braces fix the order from left to right, so three parameters get places 1, 2 and 3;
    // SQLite counts from 1. The leading SQLITE_OK gives the list an element when there are no
    // parameters.
    for (const int code : {SQLITE_OK, bind_value(statement, ++place, parameters)...})
      TRY(checked(code));
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) take(Row{statement});
    return code == SQLITE_DONE ? Status::ok : checked(code);
  }

  Status run(const char* text, const auto&... parameters) {
    return query(
        text, [](Row) {}, parameters...);
  }

 private:
  Result<std::int64_t> number(const char* text) {
    std::int64_t value = 0;
    TRY(query(text, [&](Row row) { value = row.integer(0); }));
    return value;
  }

  Status checked(int code) const {
    if (code == SQLITE_OK) return Status::ok;
    if (code == SQLITE_NOTADB) return refused("the file is not a catalog");
    // When the file cannot be opened, the system's reason is preferred; 0 means there is none, and
    // SQLite's own message is used.
    const int system_error = code == SQLITE_CANTOPEN ? sqlite3_system_errno(connection_.get()) : 0;
    return refused(system_error ? std::strerror(system_error) : sqlite3_errmsg(connection_.get()));
  }

  Status refused(std::string_view reason) const {
    return failure(Status::catalog_failed, path_.native(), writing_ ? "written" : "read", reason);
  }

  // A reference, so the `CatalogFile` has to outlive the transaction.
  const std::filesystem::path& path_;
  bool writing_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_{nullptr, sqlite3_close};
};

}  // namespace

Result<std::vector<DirectoryEntry>> CatalogFile::directory(const std::string& type) const {
  std::vector<DirectoryEntry> entries;
  Transaction reading{path, false};
  if (!TRY(reading.begin())) return entries;
  const auto take = [&](Row row) { entries.push_back({row.bytes(0), row.bytes(1)}); };
  TRY(reading.query("SELECT name, description FROM members WHERE type = ? ORDER BY name", take,
                    std::string_view{type}));
  return entries;
}

Result<std::optional<std::vector<StoredRecord>>> CatalogFile::records(const MemberKey& key) const {
  const std::string_view type = key.type, name = key.name;
  std::optional<std::vector<StoredRecord>> found;
  Transaction reading{path, false};
  if (!TRY(reading.begin())) return found;
  // Tells a member without records, which gives an empty vector, from a missing one, which gives
  // no vector.
  const auto exists = [&](Row) { found.emplace(); };
  TRY(reading.query("SELECT 1 FROM members WHERE type = ? AND name = ?", exists, type, name));
  if (!found) return found;
  const auto take = [&](Row row) {
    found->push_back({static_cast<RecordKind>(row.integer(0)), std::string{row.bytes(1)}});
  };
  TRY(reading.query("SELECT kind, bytes FROM records WHERE type = ? AND name = ? ORDER BY place",
                    take, type, name));
  return found;
}

Status CatalogFile::replace(const MemberKey& key, std::string_view description,
                            const std::vector<StoredRecord>& records) const {
  const std::string_view type = key.type, name = key.name;
  Transaction writing{path, true};
  if (!TRY(writing.begin())) {
    TRY(writing.script(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()));
    TRY(writing.script(kSchema));
  }
  TRY(writing.run("REPLACE INTO members VALUES (?, ?, ?)", type, name, description));
  // Without this the new records would collide with the old ones at the same places, and a shorter
  // member would keep the old tail.
  TRY(writing.run("DELETE FROM records WHERE type = ? AND name = ?", type, name));
  std::int64_t place = 0;
  for (const StoredRecord& record : records) {
    TRY(writing.run("INSERT INTO records VALUES (?, ?, ?, ?, ?)", type, name, place++,
                    static_cast<std::int64_t>(record.kind), Blob{record.bytes}));
  }
  return writing.script("COMMIT");
}

}  // namespace vyx::host
