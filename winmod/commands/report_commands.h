// The commands of the REPORT window.
#pragma once

#include "hostif/services/window_module.h"

namespace vyx::winmod {

/// The REPORT window's command handler.
NextWindow cmdrept(Window& window, HandlerContext context);

/// Opens a data set as the report's input or output.
Status repopen(GlobalReportBlock& block, LibraryName library, RepopenMode use, MemberName member);

/// Goes to a page, and answers the number of the page that is then shown.
int repgoto(Window* report, int page);

/// Writes the report to an output data set, and answers whether it was written.
bool repsavs(Window* report, LibraryName& library, MemberName member);

}  // namespace vyx::winmod
