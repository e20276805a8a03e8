// The commands of the PROFILE window.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// The command handler of PROFILE: END writes the profile and closes the window, unless the
/// profile cannot be written; CANCEL only closes it.
NextWindow cmdprof(Window& window, HandlerContext context);

}  // namespace vyx::winmod
