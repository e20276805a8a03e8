// The command handler of the windows that change a column or a break line: DEFINITION, BREAK and
// COMPUTED VAR.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Brings the report up to date after a change, opens the COMPUTE window, and closes the window
/// on END and CANCEL. CANCEL also puts the report back as it was when the change began.
NextWindow cmdattr(Window& window, HandlerContext context);

}  // namespace vyx::winmod
