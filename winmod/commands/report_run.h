// Running the report and showing it, with which every change to the report ends. The routines
// answer the REPORT window; a report that cannot be run has logged why.
#pragma once

#include "winmod/env/manager.h"

namespace vyx::winmod {

/// Runs the report anew and shows its first page. With `deferred` it only renews the windows that
/// depend on it. A null context stands for the current data set.
NextWindow report(HandlerContext context, bool deferred, ReportWindowData& data);

/// `report` after a change, which DEFER ON puts off, and `report` that nothing puts off.
inline NextWindow rerun_report() { return report(nullptr, report_data().deferred, report_data()); }
inline NextWindow run_report_now() { return report(nullptr, false, report_data()); }

/// Produces the shown page again, after a change to the look of the report alone.
NextWindow refresh(Window& window);

/// Puts the cursor on a header after a page was painted: the first, or with `keep` where it was.
Window* repos(ReportWindowData& data, bool keep);

/// Brings REPORT LAYOUT and EXPLORE up to date, where they are open.
Status updateLayoutAndFocus();

}  // namespace vyx::winmod
