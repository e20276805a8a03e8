// Making report columns of what was marked in DATA COLUMNS and STATISTICS.
#pragma once

#include <string_view>

#include "hostif/report_blocks.h"

namespace vyx::winmod {

/// Adds columns one after the other: the first at the given place, each further one to the right
/// of the one before it. The answer is null when there was no place for a column.
class ColumnAdder {
 public:
  ColumnAdder(ReportWindowData& report, Placement placement, Definition anchor)
      : report_(report), placement_(placement), anchor_(anchor) {}

  Result<Definition> add_variable(const DataSet* data_set, std::string_view name);

  /// `listed_name` is the statistic as STATISTICS shows it.
  Result<Definition> add_statistic(std::string_view listed_name);

  /// Where the next column would go.
  Placement placement() const { return placement_; }

 private:
  Result<Definition> add(std::string_view name);
  Status give_usage(Definition column, const Variable& variable) const;

  ReportWindowData& report_;
  Placement placement_;
  Definition anchor_;
};

}  // namespace vyx::winmod
