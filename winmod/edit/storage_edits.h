// The edit handlers of SAVE DEFINITION and LOAD REPORT.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Checks the names that SAVE DEFINITION was given and writes them, with the description, into the
/// report's store request. A name that is wrong or missing is logged and clears the code.
NextWindow edtstor(Window& window, HandlerContext context);

/// Keeps LOAD REPORT's lists in step with what was chosen in them: a library lists its catalogs,
/// and a catalog its stored reports.
NextWindow edtload(Window& window, HandlerContext context);

}  // namespace vyx::winmod
