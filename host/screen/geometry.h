// Where windows and panes are. It is worked out anew each time, so that all follows a resize.
#pragma once

#include "host/screen/desktop.h"

namespace vyx::host {

/// A window on the screen, with its border and without.
Area outline(const ScreenWindow& window);
Area interior(const ScreenWindow& window);

/// The part of its window's interior in which a pane is seen.
Area view_of(const Pane& pane);

/// The same, but a form's fields and controls may reach beyond it, up to the window's edge.
Area reach_of(const Pane& pane);

/// Where something in a pane stands in the window, as the pane is scrolled now.
Area in_window(const Pane& pane, Area area);

inline Area area_of(const Field& field) {
  return {field.place.row, field.place.column, 1, field.width()};
}

inline bool scrolls(const Pane& pane) { return pane.kind != PaneKind::form; }

/// Scrolls a pane as little as will show its cursor.
void reveal_cursor(Pane& pane);

/// Moves a pane's cursor as little as will bring it into view.
void confine_cursor(Pane& pane);

}  // namespace vyx::host
