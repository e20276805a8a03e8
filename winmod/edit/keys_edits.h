// The edit handler of RKEYS, the strip of keys that stand for commands of the REPORT window.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Runs the command of the chosen key in the REPORT window, and stays in RKEYS unless that command
/// opens another window.
NextWindow edtcmd(Window& window, HandlerContext context);

}  // namespace vyx::winmod
