// The commands of the REPORT window that act on the column under the cursor. Each is a branch of
// `cmdrept`, which has cleared the window's code, and answers the window to go on with.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/services/command_line.h"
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

/// An ADD code that the user gives with a MOVE or a SPAN pending: the column under the cursor is
/// where the moved column goes, or where the spanning header ends.
NextWindow finish_move(Window& window, Command code, HandlerContext context);
NextWindow finish_span(Window& window, HandlerContext context);

/// The four ADD codes: they complete a pending MOVE or SPAN, or else add something.
NextWindow add_to_report(Window& window, Command code, HandlerContext context);

/// `repheader`: gives the column under the cursor an empty header line, below or above those that
/// it has. Answers whether it could; if not, a message says why.
Result<bool> repheader(Window& window, Command code);

/// CGROW and CSHRINK.
NextWindow change_width(Window& window, Command code);

NextWindow contract_column(Window& window, HandlerContext context);
NextWindow expand_column(Window& window, HandlerContext context);

/// Takes the boxes of a page that show a piece of one of the column's headers away from it.
void release_boxes(Window& window, Definition column);

/// Whether a token is this word, of which only the first eight characters count: "STATISTI" is
/// STATISTICS too.
bool is_word(const CommandToken& token, std::string_view word);

}  // namespace winmod
}  // namespace vyx
