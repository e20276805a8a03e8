// One thing that happens at the terminal: a key, a use of the mouse, a resize, or its end.
#pragma once

#include <string>

#include "hostif/screen.h"

namespace vyx::host {

// clang-format off
enum class Key {
  character,
  enter, tab, back_tab, backspace, delete_,
  up, down, left, right, home, end,
  command_line,  // Ctrl-X
  erase_line,    // Ctrl-U

  // The keys that can be given commands.
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, escape, page_up, page_down,

  // The mouse. The second press of a double click arrives as `double_click`.
  press, double_click, drag, release, wheel_up, wheel_down,

  resize,
  closed,
};
// clang-format on

struct Input {
  bool is_mouse() const { return key >= Key::press && key <= Key::wheel_down; }
  bool is_click() const { return key == Key::press || key == Key::double_click; }
  bool is_arrow() const { return key >= Key::up && key <= Key::right; }
  bool is_space() const { return key == Key::character && text == " "; }

  /// Space, Enter or a click: what marks, toggles and presses.
  bool activates() const { return is_space() || key == Key::enter || is_click(); }

  /// The same input, with the mouse's place counted from the corner of an area.
  Input within(Area area) const {
    return {key, text, {place.row - area.row + 1, place.column - area.column + 1}};
  }

  Key key;
  std::string text = {};  // of a character, in UTF-8
  Position place = {};    // of the mouse
};

/// How many lines a turn of the mouse's wheel scrolls.
inline constexpr int kWheelLines = 3;

}  // namespace vyx::host
