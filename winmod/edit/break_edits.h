// The edit handler of the BREAK windows.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// On END it gives the break line the window's options, summary and colour, and closes the window.
/// A break line that is left with nothing to write is removed.
NextWindow edtsumm(Window& window, HandlerContext context);

}  // namespace vyx::winmod
