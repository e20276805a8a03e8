// The command codes: what a window is to do next.
#pragma once

#include <cstdint>

#include "hostif/codes.h"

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
  add_below = static_cast<std::int32_t>(Placement::below),  // the adding commands carry
  add_above = static_cast<std::int32_t>(Placement::above),  // their Placement as their code
  add_left = static_cast<std::int32_t>(Placement::left),
  add_right = static_cast<std::int32_t>(Placement::right),
  delete_ = 22,
  grow = 23,
  shrink = 24,
  rerun = 26,
  refresh = 30,
  rkeys = 31,
  redraw = 33,
  store = 34,
  load = 35,
  add_within_stack = static_cast<std::int32_t>(Placement::within_stack),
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
  add = static_cast<std::int32_t>(Placement::after),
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

/// The adding command that puts a column at a placement, and back.
constexpr Command command_of(Placement placement) { return static_cast<Command>(placement); }
constexpr Placement placement_of(Command adding) { return static_cast<Placement>(adding); }

// The command set fixes these codes, whatever becomes of the placements.
static_assert(Command::add_below == Command{18} && Command::add_above == Command{19} &&
              Command::add_left == Command{20} && Command::add_right == Command{21} &&
              Command::add_within_stack == Command{37} && Command::add == Command{59});
static_assert(command_of(Placement::unset) == Command::none);

constexpr bool is_scroll(Command code) {
  return code >= Command::scroll_right && code <= Command::scroll_to_bottom;
}

/// The number of the procedure's command set.
inline constexpr int kReportCommands = 393;

/// The host's own words have positions from here up, and a position is then the code.
inline constexpr int kFirstHostCommand = 1000;

}  // namespace vyx
