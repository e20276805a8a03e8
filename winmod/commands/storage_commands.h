// The command handler of SAVE DEFINITION and LOAD REPORT.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// END stores the report under the name that SAVE DEFINITION was given, or loads the report that
/// LOAD REPORT has chosen in its place. Either window stays open when that fails.
NextWindow cmdstor(Window& window, HandlerContext context);

}  // namespace vyx::winmod
