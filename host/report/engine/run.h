// One run of a report. The printed pages, the output data set and the REPORT window all come from
// it.
#pragma once

#include "host/report/engine/program.h"
#include "host/report/pages/layout.h"

namespace vyx::report {

/// The stages, each made from those before it. A run stays where it was made.
struct Run {
  /// Resolves and plans the report, compiles its blocks, and defines its summary if it has one.
  Status begin(ReportWindowData& report, DataSet* data_set);

  /// Compiles the blocks into `program`. A failure comes with how bad the blocks' errors are, and
  /// leaves a program without blocks.
  Result<int> compile(ReportWindowData& report, Definition edited = {},
                      BreakLine edited_break = {});

  /// Takes the summary's present BY group.
  Status take_classes(const ReportWindowData& report);

  /// Places the columns as the report's options now say.
  Status lay_out(const ReportWindowData& report);

  bool has_classes() const { return table.index != nullptr; }

  Plan plan;
  Program program;
  Table table;
  Layout layout;
  std::vector<std::string> by_lines;  // that say which BY group this is
};

}  // namespace vyx::report
