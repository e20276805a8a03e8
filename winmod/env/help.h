// Help: the procedure's own on each window, and the user's on single items.
#pragma once

#include <string_view>

#include "hostif/window.h"

namespace vyx::winmod {

/// Builds the help index and opens the help catalog.
Status repwhin();

/// Shows the user's help on an item when there is an item and an open catalog, and otherwise the
/// help on the window. Answers whether help was shown; if not, the reason is logged.
bool repwhlp(Window& window, std::string_view item = {});

/// What a command handler does on HELP: `case Command::help: return give_help(window);`
inline Window* give_help(Window& window, std::string_view item = {}) {
  repwhlp(window, item);
  window.code = Command::none;
  return &window;
}

}  // namespace vyx::winmod
