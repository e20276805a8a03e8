// A file that is written beside its place and takes that place only when it is complete, so that
// a failure or a crash leaves the old file, or no file, and never half of one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/data/csv/file.h"

namespace vyx::host {

/// Writes all of a text, going on after interruptions. On failure errno says why.
bool write_all(int descriptor, std::string_view text);

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;

  /// Removes a file that was not committed.
  ~ReplacingFile();

  /// Makes the file beside `target`. It has the permissions of the file that it is to replace, or
  /// else those that the umask leaves of read and write for all. On failure errno says why.
  bool open(const std::filesystem::path& target);

  int descriptor() const { return file_.descriptor(); }

  /// Brings what was written to the disk and renames the file into its place.
  bool commit();

 private:
  File file_;
  std::filesystem::path target_;
  std::string temporary_;
};

}  // namespace vyx::host
