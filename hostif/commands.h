// The command codes: what a window is to do next.
#pragma once

#include <cstdint>

namespace vyx {

/// Codes from 1000 up are the host's: its own command words, and in REPORT LAYOUT its events.
enum class Command : std::int32_t {
  unknown = -1,
  none = 0,
  quit = 1,
  close = 2,
  break_ = 3,
  define = 4,
  run = 6,
  move = 11,
  print = 13,
  roptions = 16,
  add_below = 18,  // these four, and `add_within_stack`, have the values of their Placement
  add_above = 19,
  add_left = 20,
  add_right = 21,
  delete_ = 22,
  grow = 23,
  shrink = 24,
  rerun = 26,
  refresh = 30,
  rkeys = 31,
  redraw = 33,
  store = 34,
  load = 35,
  add_within_stack = 37,
  execute = 38,
  messages = 39,
  rbreak = 40,
  compute = 41,
  page = 42,
  page_back = 43,
  where = 44,
  prompt = 45,
  next_box = 46,
  previous_box = 47,
  profile = 48,
  source = 49,
  span = 50,
  contract = 51,
  expand = 52,
  show_example = 53,
  cursor = 54,  // the event only moved the cursor or marked something: no command handler runs
  clear = 55,
  defer = 56,
  double_click = 57,
  layout = 58,
  add = 59,
  explore = 60,
  open = 61,
  go_back = 64,

  help = 1002,
  show_owner = 1005,
  closed = 1023,
  control = 1028,
  exit = 3001,
  save = 3008,
  scroll_right = 3023,
  scroll_left = 3024,
  scroll_down = 3025,
  scroll_up = 3026,
  scroll_to_top = 3027,
  scroll_to_bottom = 3028,
  end = 3029,
  cancel = 3030,
  print_window = 3045,
  end_print = 3047,
  print_file = 3048,
  print_form = 3049,

  // What some codes mean in dialogs.
  apply = refresh,
  rotate = move,
  rebuild = load,
  fill = prompt,
  back = scroll_up,
};

constexpr bool is_scroll(Command code) {
  return code >= Command::scroll_right && code <= Command::scroll_to_bottom;
}

/// The number of the procedure's command set.
inline constexpr int kReportCommands = 393;

/// The host's own words have positions from here up, and a position is then the code.
inline constexpr int kFirstHostCommand = 1000;

}  // namespace vyx
