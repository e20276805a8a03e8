// Pull-down menus. In a PMENU entry a line that begins in column 1 is the title of a menu, and an
// indented line "text = command" is one of its items. A command that ends with "..." is put on the
// command line for the user to complete.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/screen/picture.h"

namespace vyx::host {

struct MenuItem {
  std::string text;
  std::string command;
  bool is_complete = true;
};

struct PullDown {
  std::string title;
  std::vector<MenuItem> items;
};

/// Draws the titles on the top line of the screen.
void paint_menu_bar(const Surface& screen, std::span<const PullDown> menus,
                    const PullDown* open = nullptr);

/// The menu whose title covers a column of that line.
std::optional<std::size_t> menu_at(std::span<const PullDown> menus, int column);

/// Opens a menu, and answers the item that the user chooses from it or from its neighbours.
std::optional<MenuItem> choose_from_menus(std::span<const PullDown> menus, std::size_t first);

}  // namespace vyx::host
