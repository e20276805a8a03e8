// Marking the line of a list, or the column of the report, that the cursor is on.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Runs the mark function of the current pane, or else that of the window.
void repwmrk(Window& window, Event event);

/// Marks or unmarks a line, and keeps the marked lines on top in the order of their marking.
void mrkordr(Pane& list, Event event);

/// Marks a line and unmarks all others.
void mrkrad(Pane& list, Event event);

/// Marks or unmarks a line that has its star at its end.
void mrkset(Pane& list, Event event);

/// The first marked line of a list from `start` on, or null.
Field* repgmrk(Pane& list, const Field* start = nullptr);

/// The REPORT window's mark function: it saves the cursor and highlights the column under it.
void mrkcols(Window& window, Event event);

/// Selects the boxes of the owner's column and deselects all others.
void dtxtsel(BoxOwner* owner, Window* report);

}  // namespace vyx::winmod
