// The third stage: with the classes of one BY group known, the stacks become the report's columns.
#pragma once

#include <span>
#include <vector>

#include "host/report/engine/plan.h"

namespace vyx::report {

struct Column {
  const Series* series = nullptr;
  std::vector<ClassPick> across;       // from the top
  std::span<const ClassValue> values;  // of a class value
  MeasureId measure{};                 // of a statistic
  bool all_zero = false;               // known only when NOZERO asks
};

struct Table {
  /// Walks the stack list, which goes back over the stacks of an ACROSS column for each value.
  static Result<Table> make(const Plan& plan, SummaryIndex& index, DefinitionList definitions);

  /// An ACROSS value as its header shows it.
  std::string_view label(ClassPick pick) const;

  SummaryIndex* index = nullptr;
  std::vector<ClassVariable> class_records;  // the plan's, with the numbers of values
  std::vector<Column> columns;
  std::size_t nozero_series = 0;  // for which `all_zero` was last worked out
};

}  // namespace vyx::report
