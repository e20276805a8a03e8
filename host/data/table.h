// The contents of an input data set: its columns, and which of its observations are shown.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/data/column.h"

namespace vyx::host {

class CsvReader;

class Table {
 public:
  Status load(const std::filesystem::path& path, std::string_view name);

  /// Columns are numbered from 1; `find` answers 0 for a name that none has.
  int column_count() const { return static_cast<int>(columns_.size()); }
  const Column& column(int number) const { return columns_[number - 1]; }
  int find(std::string_view name) const;

  Status filter(const RowFilter& passes);
  void limit(std::size_t observations) { limit_ = observations; }

  /// The observations that pass the filter and the limit.
  std::size_t shown_count() const;
  Observation shown(std::size_t position) const {
    return passed_ ? (*passed_)[position] : static_cast<Observation>(position);
  }

 private:
  Status make_columns(const CsvReader& reader);
  Status read_observations(CsvReader& reader);
  Status read_misread_fields(CsvReader& reader);

  std::deque<Column> columns_;
  std::unordered_map<std::string, int> numbers_by_name_;
  std::size_t observations_ = 0;
  std::optional<std::vector<Observation>> passed_;
  std::size_t limit_ = 0;
};

}  // namespace vyx::host
