// The edit handler of the REPORT window.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

NextWindow edtrept(Window& window, HandlerContext context);

}  // namespace vyx::winmod
