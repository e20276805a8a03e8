// The REPORT window's edit handler: a click completes a pending MOVE or SPAN, and DELETE takes the
// column, the header line or the spanning header under the cursor out of the report.
#include "winmod/edit/report_edits.h"

#include <algorithm>
#include <string>

#include "winmod/commands/column_commands.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/manager.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

/// EXPLORE lists the columns' values, and so has to hear of a column that has gone.
Status tell_explore(HandlerContext context) {
  Window* explore = repwpk(WindowId::explore);
  return explore ? poke_edit(*explore, Command::delete_, context).status : Status::ok;
}

/// Takes the boxes that show a header away from it. The cursor is left on the last of them.
void release_header_boxes(Window& window, Header header) {
  for (ReportBox* box = window.boxes; box; box = box->next) {
    if (header_of(box) != header) continue;
    window.cursor = {box->row, box->column};
    if (box->dependent) ignore(header.rem_dep_box(box));
    box->owner = nullptr;
  }
}

/// The box above or below that shows another piece of the same header text.
ReportBox* other_piece(const Window& window, const ReportBox& piece) {
  const Header header = header_of(&piece);
  for (ReportBox* box = window.boxes; box; box = box->next) {
    const bool is_adjacent = box->row == piece.row - 1 || box->row == piece.row + 1;
    if (box != &piece && is_adjacent && box->column == piece.column && header_of(box) == header) {
      return box;
    }
  }
  return nullptr;
}

/// Leaves the piece out of its header's text, which the page then reads back from the others.
void delete_piece(Window& window, ReportBox& piece, ReportBox& other) {
  if (piece.dependent) ignore(header_of(&piece).rem_dep_box(&piece));
  piece.owner = nullptr;
  if (Field* line = header_pane(window).field_on(other.row)) line->modified = true;
  show_message(window, Msg::header_line_removed, piece.row);
  window.cursor = {other.row, other.column};
  window.code = Command::redraw;
}

/// The column goes with its break lines, unless it is the last that the report prints.
Status delete_column(Window& window, Definition column, HandlerContext context) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  report_block().edit_state = 0;
  const std::string name{TRY(column.name())};
  const Status pruned = data.columns.prune(column, data.break_lines, data.current_item);
  if (pruned == Status::last_printable) show_message(window, Msg::last_column_stays, name);
  if (pruned != Status::ok) return failed(pruned) ? pruned : Status::ok;
  TRY(tell_explore(context));
  show_message(window, Msg::column_removed, name);
  release_boxes(window, column);
  update_subsets(data, column, {});
  return column.destroy();
}

/// A spanning header that is its group's only one takes the brackets of the group along.
Status delete_spanning_header(Window& window, Definition group, Header header,
                              HandlerContext context) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  release_header_boxes(window, header);
  TRY(TRY(group.headers()).remove_at(1));
  TRY(header.destroy());
  if (TRY(deleteBrackets(data, group, context))) {
    show_message(window, Msg::spanning_header_removed);
  } else {
    show_message(window, Msg::header_line_removed, window.cursor.row);
  }
  reprept(block.log, data, context ? *context : block.data_set, /*run=*/false);
  TRY(block.stacks.ncol());
  window.code = Command::run;
  return Status::ok;
}

Status delete_header(Window& window, Definition owner, Header header, HandlerContext context) {
  const HeaderList headers = TRY(owner.headers());
  const int count = TRY(headers.num_items());
  const int position = TRY(headers.index_of(header));
  if (position < 1) return Status::ok;
  if (count == 1) {
    if (TRY(owner.usage()) == Usage::bracket) {
      return delete_spanning_header(window, owner, header, context);
    }
    return delete_column(window, owner, context);
  }
  const int row = window.cursor.row;
  release_header_boxes(window, header);
  TRY(headers.remove_at(position));
  TRY(header.destroy());
  show_message(window, Msg::header_line_removed, row);
  window.code = Command::run;
  return Status::ok;
}

Status delete_at_cursor(Window& window, HandlerContext context) {
  ReportBox* box = box_at_cursor(window);
  if (!box) {
    show_message(window, Msg::no_header_at_cursor);
    window.code = Command::none;
    return Status::ok;
  }
  const Header header = header_of(box);
  if (!header || !column_of(box) || TRY(header.text()).empty()) {
    show_message(window, Msg::no_text_to_delete);
    window.code = Command::none;
    return Status::ok;
  }

  const bool on_headers = window.cursor.row <= header_pane(window).last_line();
  if (ReportBox* other = other_piece(window, *box); other && on_headers) {
    delete_piece(window, *box, *other);
    return Status::ok;
  }
  const Definition owner = column_of(box);
  if (on_headers) return delete_header(window, owner, header, context);
  if (TRY(owner.usage()) != Usage::bracket) return delete_column(window, owner, context);
  release_boxes(window, owner);
  ignore(TRY(deleteBrackets(data_of<ReportWindowData>(window), owner, context)));
  return Status::ok;
}

/// A group can lose its brackets when nothing is stacked on it or under it.
Result<bool> can_lose_brackets(Iterator<Definition> after_group, Definition group) {
  if (TRY(group.mark()) != Mark::beside) return false;
  return TRY(after_group.at_end()) || TRY(TRY(after_group.current()).mark()) == Mark::beside;
}

}  // namespace

NextWindow edtrept(Window& window, HandlerContext context) {
  const GlobalReportBlock& block = report_block();
  if (window.code == Command::cursor) {
    if (block.pending_moves) {
      window.code = command_of(block.pending_move);
    } else if (block.pending_span) {
      window.code = Command::add_above;
    }
    return &window;
  }
  if (window.code != Command::delete_ || block.pending_moves || block.pending_span) return &window;

  ReportWindowData& data = data_of<ReportWindowData>(window);
  TRY(make_undo_copies(data));
  TRY(delete_at_cursor(window, context));
  // The header rows above the lowest may be gone once the report has run again.
  if (window.code != Command::redraw && window.code != Command::none) {
    window.cursor.row = std::max(window.cursor.row, header_pane(window).last_line());
  }
  if (data.deferred) {
    window.host->focus(header_pane(window));
    repwmrk(window, Event::none);
  }
  if (!data.columns || TRY(data.columns.num_items()) == 0) window.code = Command::clear;
  return &window;
}

Result<bool> deleteBrackets(ReportWindowData& data, Definition group, HandlerContext context) {
  if (!group || !group.is_left_bracket()) return false;
  const DefinitionList columns = data.columns;
  const int position = TRY(columns.index_of(group));
  if (position < 1) return false;
  const auto items = TRY(columns.new_iterator());
  const Status placed = items.position(position);
  if (masked(placed) == Status::index_out_of_range) return false;
  TRY(placed);

  Definition closing;
  for (int depth = 1; depth > 0;) {
    TRY(items.next());
    if (TRY(items.at_end())) return false;
    closing = TRY(items.current());
    if (closing.is_right_bracket()) --depth;
    if (closing.is_left_bracket()) ++depth;
  }
  TRY(items.next());
  if (!TRY(can_lose_brackets(items, group))) return false;

  for (const Definition bracket : {closing, group}) {
    TRY(columns.prune(bracket, data.break_lines, data.current_item));
    TRY(bracket.destroy());
  }
  TRY(tell_explore(context));
  return true;
}

void gethdr(Definition column, Field& field) {
  std::string text(static_cast<std::size_t>(field.width()), ' ');
  const Result<int> length = column.export_headers(text, report_block().split);
  if (failed(length)) fatal_error(length.status);
  field.set_text(std::string_view{text}.substr(0, static_cast<std::size_t>(*length)));
}

int getlen(const Field& field, int& first, int& last) {
  const std::string& text = field.text();
  const auto is_padding = [](char c) { return c == ' ' || c == '_'; };
  const auto end = std::ranges::find_if_not(text.rbegin(), text.rend(), is_padding);
  if (end == text.rend()) {
    first = last = 0;
    return 0;
  }
  last = static_cast<int>(text.rend() - end) - 1;
  first = 0;
  while (first < last && text[static_cast<std::size_t>(first)] == '_') ++first;
  return last - first + 1;
}

}  // namespace vyx::winmod
