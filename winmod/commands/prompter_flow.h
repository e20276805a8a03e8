// The PROMPTER's page flow: which page follows which, and the walk through the chosen columns.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// The command handler of every page of the PROMPTER.
NextWindow cmdprom(Window& page, HandlerContext context);

}  // namespace vyx::winmod
