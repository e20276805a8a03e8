// Marking the line of a list, or the column of the report, that the cursor is on.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Runs the mark function of the current pane, or else that of the window.
void repwmrk(Window& window, Event event);

/// Selects the boxes of the owner's column and deselects all others.
void dtxtsel(BoxOwner* owner, Window* report);

}  // namespace vyx::winmod
