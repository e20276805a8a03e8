// The edit handlers of the lists, and of the windows that ask what is to be added and where.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// The edit handler of the lists: it makes columns, break lines or line elements of the marked
/// lines. COLORS and the single-choice STATISTICS write theirs into the entry that stands at the
/// saved `cursor` of the window that opened them.
NextWindow edtcols(Window& list, HandlerContext context);

/// The edit handler of the pick lists ORDER, JUSTIFY and DATA TYPE.
NextWindow edtordr(Window& window, HandlerContext context);

/// The edit handler of ADDING.
NextWindow edtadd(Window& window, HandlerContext context);

/// The edit handler of LOCATION, whose data pointer is the column to break on, or null.
NextWindow edtloc(Window& window, HandlerContext context);

}  // namespace vyx::winmod
