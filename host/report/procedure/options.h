// The options of the REPORT statement.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/statement_area.h"

namespace vyx::report {

/// Puts the options that were given into the global report block, its output template and the
/// host's options, over those of a stored report. BY, FREQ and WEIGHT go into the procedure's
/// state.
Status apply_options(const StatementArea& area, int spacing);

/// The stored report that REPORT= or OUTREPT= names.
Result<StoreRequest> stored_report(const StoredReportName& name, std::string_view option);

}  // namespace vyx::report
