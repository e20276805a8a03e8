// Between a compute block and the editor of its COMPUTE window.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// The edit handler of the COMPUTE windows: `compute` fills the editor, and END takes its text.
NextWindow edtcomp(Window& window, HandlerContext context);

/// Puts the block of an editor window, if it has one, back as it was when the window opened.
Status restore_block(Window& window);

}  // namespace vyx::winmod
