// What the main module keeps for the length of a procedure.
#pragma once

#include <optional>
#include <vector>

#include "host/report/engine/run.h"
#include "host/report/window/display.h"

namespace vyx::report {

struct State {
  /// BY, FREQ and WEIGHT, which belong to the procedure and not to the report definition.
  SummaryRequest statements;
  bool repeat_id_columns = true;
  bool windows_open = false;

  /// Holds the messages that were queued while there was no block.
  ReportWindowData early;

  ExpressionTree tree;  // of the global report block's stack list
  std::optional<Run> run;
  Display display;
};

inline State& state() { return *static_cast<State*>(report_block().main_module_state); }

}  // namespace vyx::report
