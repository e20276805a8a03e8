// The focus, and the places among which it moves.
#pragma once

#include <optional>

#include "host/screen/control.h"
#include "host/screen/desktop.h"

namespace vyx::host {

/// A place that takes input: a field, a control, or with neither a whole page pane.
struct Stop {
  Pane* pane;
  Area place;  // in the pane
  Field* field = nullptr;
  Control* control = nullptr;
};

/// The stop that has the focus, and the one at a place in the window.
std::optional<Stop> focused_stop(ScreenWindow& window);
std::optional<Stop> stop_at(ScreenWindow& window, Position place);

void focus_on(const Stop& stop);

/// Makes sure, after the window's owner has changed it, that the focus is on a stop and in view.
void settle_focus(ScreenWindow& window);

/// Tab and Shift-Tab: entries and switches come first, then lists, then the last pane.
void focus_next(ScreenWindow& window, bool forward);

/// An arrow: moves to the nearest stop in its direction, if there is one.
void focus_towards(ScreenWindow& window, Key arrow);

}  // namespace vyx::host
