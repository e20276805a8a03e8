// CGROW and CSHRINK: the column whose header the cursor is on grows or shrinks by one, within what
// its header and the line can take.
#include "hostif/display_text.h"
#include "winmod/commands/column_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

bool has_wide_character(std::string_view text) {
  while (!text.empty()) {
    const Glyph glyph = first_glyph(text);
    if (glyph.columns > 1) return true;
    text.remove_prefix(glyph.bytes);
  }
  return false;
}

/// The row of the lowest headers, where every column of the page has a box.
int lowest_header_row(const Window& window) {
  const ReportBox* last = window.boxes;
  while (last && last->next) last = last->next;
  return last ? last->row : window.cursor.row;
}

bool is_marked_at(const Field& line, int column) {
  const int index = column - line.place.column;
  if (index < 0 || index >= line.width()) return false;
  return (line.attributes()[index] & report_block().mark_mask) != 0;
}

/// The box of the column to resize; null when there is none, which has been said where it matters.
ReportBox* box_to_resize(Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  const int row = lowest_header_row(window);
  ReportBox* box = zrepbox(row, window.cursor.column, window.boxes);
  if (data.no_header) return box;
  const Field* line = box ? header_pane(window).field_on(row) : nullptr;
  if (!line) {
    show_message(window, Msg::no_column_to_resize);
    return nullptr;
  }
  // The user chooses a column by marking it. One that is not marked is resized all the same.
  if (!is_marked_at(*line, box->column)) show_message(window, Msg::no_column_to_resize);
  return box;
}

/// Keeps a width within its bounds, and answers whether it had to.
Result<bool> bound_width(Window& window, Definition column, int width, std::string_view header) {
  const int line_size = data_of<ReportWindowData>(window).page_state->options.line_size;
  const int narrowest = has_wide_character(header) ? 2 : 1;
  if (width < narrowest) {
    TRY(column.set_width(narrowest));
    if (narrowest == 1) show_message(window, Msg::narrowest_width);
    if (narrowest == 2) show_message(window, Msg::narrowest_wide_width, narrowest);
    return true;
  }
  if (width > line_size) {
    TRY(column.set_width(line_size));
    show_message(window, Msg::widest_width, line_size);
    return true;
  }
  return false;
}

}  // namespace

NextWindow change_width(Window& window, Command code) {
  const ReportBox* box = box_to_resize(window);
  const Header header = header_of(box);
  if (const Definition column = column_of(box); header && column) {
    const int width = TRY(column.width()) + (code == Command::grow ? 1 : -1);
    TRY(column.set_width(width));
    if (TRY(bound_width(window, column, width, TRY(header.text())))) return &window;
  } else if (!box) {
    return &window;
  }
  return data_of<ReportWindowData>(window).deferred ? &window : refresh(window);
}

}  // namespace vyx::winmod
