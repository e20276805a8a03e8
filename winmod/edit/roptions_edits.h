// The report-wide options of the ROPTIONS window: how they are shown, checked and applied.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Fills ROPTIONS from the report's options and the open catalog.
void show_report_options(const Window& window);

/// The edit handler of ROPTIONS. It keeps what passes its checks, and closes the window only when
/// everything has passed; the report then runs again or is shown again, as the changes need.
NextWindow edtropt(Window& window, HandlerContext context);

}  // namespace vyx::winmod
