// The first stage of a run: the model is tied to the data set, checked and crossed.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::report {

/// Gives every column its variable, usage, format, width, header and id number, attaches the break
/// lines, and makes the stack list. While the windows have control, a column with a fault is only
/// marked, together with its stacks, so that it stays on the page to be put right.
Status resolve_model(ReportWindowData& report, DataSet* data_set);

/// The width of a column's format. The column's length does not tell it when LENGTH= was given too.
int format_width_of(Definition column);

/// Deletes the stack list.
Status drop_stacks();

/// Adds a column for every variable to the report's empty definition list.
Status populate_columns(ReportWindowData& report, DataSet* data_set);

}  // namespace vyx::report
