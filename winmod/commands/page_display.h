// The steps that running, refreshing and paging the report have in common.
#pragma once

#include "hostif/page_state.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {

/// Takes an old message off the screen. One that was just shown stays until the next time.
void age_message(Window& window);

/// The panel that is shown, or 0.
inline int shown_panel(const PageState& state) {
  return state.current_page ? state.current_page->panel : 0;
}

/// Paints that panel of the page just produced, or its last, and puts the cursor on a header.
Status show_panel(Window& window, int panel, bool keep_cursor);

/// Scrolls both panes to a column, if the line reaches it, and brings their cursors along.
void scroll_to_column(Window& window, int column);

/// Says so when the columns go on after the current page record.
void announce_further_columns(Window& window);

/// Has the main module produce a page under the present options: the same again, or with `turning`
/// that of the current page node. It starts over when the layout has changed. Answers whether there
/// is a page to be shown. With `placed` the columns stand as they were placed for the page before.
Result<bool> produce_page(Window& window, bool turning, bool placed = false);

}  // namespace vyx::winmod
