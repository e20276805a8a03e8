// The event loop, which turns what the user does into command codes and runs the handlers.
#pragma once

#include "hostif/services/command_line.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Runs until the user quits, which it answers, or the terminal is closed.
bool repevnt(Window* first);

/// The code of a word by its position in the command list; `unknown` for one that is not there.
Command command_at(int position);

/// A token after the word of the current command, counted from 0: `argument().is("BEFORE")`.
inline const CommandToken& argument(std::size_t index = 0) { return xncgtok().argument(index); }

}  // namespace vyx::winmod
