// A report without windows: all its pages are printed, one BY group after another.
#pragma once

#include "host/report/engine/run.h"
#include "hostif/page_state.h"

namespace vyx::report {

/// Prints a run that has begun, and writes its rows into the output data set if one is open.
/// Nothing is printed when an error is found on the way. Answers whether there was a row.
Result<bool> print_report(Run& run, ReportWindowData& report, PrintFile& file);

}  // namespace vyx::report
