// Choosing the colours of a group of windows in COLORS, and the two windows in which that is done.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Gives every window of the group that is chosen in the colour-group window the colours marked in
/// the six lists of the colour-lists window: in the window tables, in the open windows and, for the
/// REPORT window's text, in the report's columns and break lines. A list without a mark leaves its
/// colour as it was.
void repwprf(Window& lists, Window& groups);

}  // namespace vyx::winmod
