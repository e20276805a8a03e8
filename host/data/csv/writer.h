// Writes a CSV file beside its place, and renames it into that place when it is complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/store/replacing_file.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {

class CsvWriter {
 public:
  CsvWriter() = default;
  CsvWriter(const CsvWriter&) = delete;

  /// Messages call the file the data set `name`.
  Status open(const std::filesystem::path& path, std::string_view name);

  Status write_header(std::span<const OutputVariable> variables);
  Status write_row(std::span<const OutputValue> values);

  /// Fails, and leaves the earlier file, if any write has failed.
  Status commit();

  std::size_t variables() const { return variables_.size(); }
  std::int64_t rows() const { return rows_; }

 private:
  void append(std::string_view text);
  void append(double number, bool is_date);
  Status end_line();
  Status flush();
  Status check(bool succeeded);

  ReplacingFile file_;  // removed unless committed
  std::string name_;
  std::filesystem::path path_;
  int error_ = 0;  // of the first call that failed

  std::vector<OutputVariable> variables_;
  std::string pending_;
  std::int64_t rows_ = 0;
};

}  // namespace vyx::host
