// The contents of an input data set: its columns, and which of its observations are shown.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/data/column.h"
#include "host/data/csv/reader.h"
#include "host/data/named_in_text.h"
#include "host/data/tallies.h"

namespace vyx::host {

class Table {
 public:
  /// Reads the whole file, so that every fault in it is found here, but keeps the values only of
  /// the columns that `wanted` names. The others are read when one of them is asked for. When
  /// `groups` and the first observations make a report of groups alone likely, the wanted columns
  /// are only tallied, by the texts of those that hold texts, and read again when asked for.
  Status load(const std::filesystem::path& path, std::string_view name, const NamedInText& wanted,
              const GroupsInText& groups);
  ~Table();

  /// Columns are numbered from 1; `find` answers 0 for a name that none has. A column that is not
  /// read yet has only its name and number.
  int column_count() const { return static_cast<int>(columns_.size()); }
  const Column& column(int number) const { return columns_[number - 1]; }
  int find(std::string_view name) const;

  /// Describes a column, or reads its values, and with them those of every other column that has
  /// none yet, in one pass over the file.
  Status describe(int number);
  Status read(int number);

  /// Reads the values of the columns that were only tallied.
  Status keep_values();

  /// The tallies of the pass that found the types of the columns, if it made them; they hold
  /// every observation of the file.
  const Tallies* tallies() const { return tallies_ ? &*tallies_ : nullptr; }

  /// Whether the observations shown are all those of the file, in its order.
  bool shows_all() const { return !passed_ && limit_ == 0; }

  Status filter(const RowFilter& passes);
  void limit(std::size_t observations) { limit_ = observations; }

  /// The observations that pass the filter and the limit.
  std::size_t shown_count() const;
  Observation shown(std::size_t position) const {
    return passed_ ? (*passed_)[position] : static_cast<Observation>(position);
  }

 private:
  Status make_columns(const CsvReader& reader);
  Status read_columns(std::span<Column* const> columns);
  Status read_rest(bool tallied);
  Result<std::size_t> read_observations(std::span<Column* const> columns,
                                        const GroupsInText* groups = nullptr);
  bool start_tallies(std::span<Column* const> columns, const GroupsInText& groups);
  Result<std::size_t> tally_observations();
  Status read_misread_fields(std::span<Column* const> columns);

  std::unique_ptr<CsvReader> reader_;  // while some columns are not read
  Status late_failure_ = Status::ok;   // of the pass that was to read them
  std::deque<Column> columns_;
  std::unordered_map<std::string, int> numbers_by_name_;
  std::size_t observations_ = 0;
  std::optional<Tallies> tallies_;
  std::optional<std::vector<Observation>> passed_;
  std::size_t limit_ = 0;
};

}  // namespace vyx::host
