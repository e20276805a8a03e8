// Painting a produced page into the REPORT window.
#pragma once

#include "hostif/page_state.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Makes a page record the current one, paints it and makes the window's boxes anew.
Status zrepwat(PageRecord& page, Window& window);

/// Blanks every line of the window and scrolls its panes back to their start.
void blank_display(HostWindow& host);

}  // namespace vyx::winmod
