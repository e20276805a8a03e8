// Writes the rows of a report into a data set.
#pragma once

#include <map>

#include "host/report/engine/row.h"
#include "host/report/engine/table.h"

namespace vyx::report {

class Output {
 public:
  /// Makes room for the columns of a BY group, whose ACROSS values may differ from those before.
  void add_columns(const Table& table);

  /// Declares the variables: the BY variables, the columns and _BREAK_.
  Status begin(DataSet* data_set, const Plan& plan);

  /// The rows that follow are those of this table.
  void select(const Table& table, const Plan& plan);

  Status write(const Row& row);

 private:
  /// A column's stack and its ACROSS values.
  using Key = std::pair<const Series*, std::vector<std::string>>;
  static Key key_of(const Column& column, const Table& table);

  std::vector<Key> columns_;
  DataSet* data_set_ = nullptr;
  std::vector<std::size_t> places_;  // among the values, of each column of the table
  std::vector<bool> is_text_;        // likewise
  std::vector<OutputValue> values_;
};

}  // namespace vyx::report
