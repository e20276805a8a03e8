// The command handlers of the lists and of the simple dialogs.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// The command handler of the column, statistic and colour lists.
NextWindow cmdcols(Window& list, HandlerContext context);

/// The command handler of a dialog that has only to be closed once its edit handler is content.
NextWindow cmdcls(Window& window, HandlerContext context);

}  // namespace vyx::winmod
