// The commands of the REPORT window that act on the column under the cursor. Each is a branch of
// `cmdrept`, which has cleared the window's code, and answers the window to go on with.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx {

/// A column that MOVE has picked up, in the environment pool.
struct MoveNode {
  MoveNode* next = nullptr;
  Definition column;
};

namespace winmod {

/// BREAK, RBREAK and DEFINE open their windows.
NextWindow break_on_column(Window& window);
NextWindow break_on_report(Window& window);
NextWindow define_column(Window& window, HandlerContext context);

/// MOVE and SPAN only note their column; one of the ADD codes completes them.
NextWindow start_move(Window& window);
NextWindow start_span(Window& window);

/// Gives up a pending MOVE.
void drop_pending_moves();

/// The four ADD codes: they complete a pending MOVE or SPAN, or else add something.
NextWindow add_to_report(Window& window, Command code);

/// Gives the column under the cursor an empty header line, below or above those that it has.
/// Answers whether it could; if not, a message says why.
Result<bool> add_header_line(Window& window, Command code);

/// CGROW and CSHRINK.
NextWindow change_width(Window& window, Command code);

NextWindow contract_column(Window& window);
NextWindow expand_column(Window& window);

}  // namespace winmod
}  // namespace vyx
