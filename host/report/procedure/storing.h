// REPORT= and OUTREPT=.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::report {

/// Loads the stored report, with its options, into a report that has nothing yet.
Status load_report(ReportWindowData& report, const StoreRequest& name);

/// Fails when the report could not be stored under that name for want of its library.
Status check_catalog(const StoreRequest& name);

/// Stores the report, and says what the entry cannot hold. `extras` are such things that only the
/// REPORT statement knows of.
Status store_report(ReportWindowData& report, const StoreRequest& name,
                    std::vector<std::string_view> extras);

}  // namespace vyx::report
