// REPORT= and OUTREPT=.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::report {

/// Loads the stored report, with its options, into a report that has nothing yet.
Status load_report(ReportWindowData& report, const StoreRequest& name);

/// Notes each stored column and break line that the statements laid over the report replace: a
/// DEFINE replaces a column's whole definition, a COMPUTE its compute block, and the BREAK and
/// COMPUTE statements of a place the whole break line there.
Status tell_replacements(const ReportWindowData& report, DefinitionList defines,
                         BreakLineList break_lines);

/// Fails when the report could not be stored under that name for want of its library.
Status check_catalog(const StoreRequest& name);

/// Stores the report, and says what the entry cannot hold. `extras` are such things that only the
/// REPORT statement knows of.
Status store_report(ReportWindowData& report, const StoreRequest& name,
                    std::vector<std::string_view> extras);

}  // namespace vyx::report
