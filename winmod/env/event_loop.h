// The event loop, which turns what the user does into command codes and runs the handlers.
#pragma once

#include "hostif/services/command_line.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Runs until the user quits, which it answers, or the terminal is closed.
bool repevnt(Window* first);

/// The code of a word by its position in the command list; `unknown` for one that is not there.
Command command_at(int position);

/// A window whose row says `kEventsAsCodes` (REPORT LAYOUT) is handed its events as its codes:
/// Enter is no command, the closed terminal quits, and the pointer's events are codes of their
/// own, which no command word gives.
constexpr Command command_of(Event event) { return static_cast<Command>(event); }
constexpr Event event_of(Command code) { return static_cast<Event>(code); }

static_assert(command_of(Event::enter) == Command::none);
static_assert(command_of(Event::closed) == Command::closed);
static_assert([] {
  using enum Event;
  for (const Event pointer : {pointer_released, press, double_click, drag, second_double_click,
                              second_press, second_drag, third_press, third_drag}) {
    const Command code = command_of(pointer);
    const bool is_taken = code == Command::closed || code == Command::control;
    if (code <= Command::show_owner || code >= Command::exit || is_taken) return false;
  }
  return true;
}());

/// A token after the word of the current command, counted from 0: `argument().is("BEFORE")`.
inline const CommandToken& argument(std::size_t index = 0) { return xncgtok().argument(index); }

}  // namespace vyx::winmod
