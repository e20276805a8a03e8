// ADD_LEFT, ADD_RIGHT, ADD_ABOVE and ADD_BELOW: they put down a column that MOVE picked up, end a
// SPAN, or open the window in which the user chooses what to add beside the column under the
// cursor.
#include "winmod/commands/column_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/cursor.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

/// DATA COLUMNS stands at the right of the frame, beside the empty report.
constexpr Position kDataColumnsPlace{1, 65};

bool is_stacking(Command code) { return code == Command::add_below || code == Command::add_above; }

/// Opens a window that adds at the column under the cursor. The REPORT window keeps the ADD code,
/// by which that window knows where to add.
Window* open_adding(Window& window, WindowId id, Command code) {
  window.code = code;
  Window* opened = repwstk(id, report_block().data_set, {}, &window);
  if (opened == &window) window.code = Command::none;
  return opened;
}

NextWindow add_header(Window& window, Command code) {
  window.code = Command::none;
  if (!TRY(repheader(window, code))) return &window;
  return refresh(window);
}

}  // namespace

NextWindow add_to_report(Window& window, Command code, HandlerContext context) {
  const GlobalReportBlock& block = report_block();
  if (block.pending_moves) return finish_move(window, code, context);
  if (block.pending_span) return finish_span(window, context);

  const ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.columns) {
    window.code = Command::add_right;
    return repwstk(WindowId::data_columns, block.data_set, kDataColumnsPlace, nullptr);
  }
  if (!repwgdf(&window)) {
    show_message(window, Msg::no_column_to_add_to);
    return &window;
  }

  const CommandToken& word = argument();
  if (word.kind != CommandToken::word) {
    return open_adding(
        window, is_stacking(code) ? WindowId::adding_stacked : WindowId::adding_beside, code);
  }
  if (is_word(word, "VAR")) return open_adding(window, WindowId::data_columns, code);
  if (is_word(word, "COMPUTED")) return open_adding(window, WindowId::computed_var, code);
  if (is_word(word, "STATISTI")) return open_adding(window, WindowId::statistics, code);
  if (is_word(word, "HEADER")) return add_header(window, code);
  return &window;
}

Result<bool> repheader(Window& window, Command code) {
  const Definition column = column_of(box_at_cursor(window));
  if (!column) {
    show_message(window, Msg::no_header_at_cursor);
    return false;
  }
  if (TRY(column.usage()) == Usage::across) {
    show_message(window, Msg::across_has_no_header_lines);
    return false;
  }
  // The list holds the lowest line first: a line goes under the others at its head.
  const Status added = column.add_text("", /*append=*/code != Command::add_below);
  if (failed(added)) fatal_error(added);
  return true;
}

}  // namespace vyx::winmod
