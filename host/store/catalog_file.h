// A catalog on disk: one SQLite file. Every call is one transaction on a connection of its own, so
// nothing stays locked between calls, and a program that finds the file locked waits its turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hostif/services/catalogs.h"

namespace vyx::host {

struct StoredRecord {
  RecordKind kind;
  std::string bytes;
};

/// Both in upper case.
struct MemberKey {
  std::string type;
  std::string name;
};

/// A file that is not there reads as an empty catalog. Only `replace` makes it.
struct CatalogFile {
  std::filesystem::path path;

  Result<std::vector<DirectoryEntry>> directory(const std::string& type) const;

  /// Nothing when there is no such member.
  Result<std::optional<std::vector<StoredRecord>>> records(const MemberKey& key) const;

  Status replace(const MemberKey& key, std::string_view description,
                 const std::vector<StoredRecord>& records) const;
};

}  // namespace vyx::host
