// Moving the cursor, and what is under it in the REPORT window.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Moves the cursor to the next line, or to the next or previous field or report box.
void repwloc(Window& window, Event event);

/// Saves the REPORT window's cursor in its record. The rows of the body count on from the headers'.
void save_cursor(Window& report);

/// The column under the REPORT window's cursor, if there is one.
Definition repwgdf(Window* report);

}  // namespace vyx::winmod
