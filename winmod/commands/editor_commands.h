// The command handler of the COMPUTE and SOURCE windows.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

NextWindow cmdcomp(Window& window, HandlerContext context);

}  // namespace vyx::winmod
