// Shows a produced page, with the cursor and the view where the user expects them.
#include "winmod/commands/page_display.h"

#include <algorithm>

#include "winmod/commands/page_painter.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

// Takes the first box in the list at or below the last header row. With its column at 5 and the
// header scrolled to 20, the cursor goes to 20 and so stays in view.
Position first_header(const Window& window) {
  const int row = last_header_row(window);
  const ReportBox* box = window.boxes;
  while (box && box->row < row) box = box->next;
  return {row, std::max(box ? box->column : 1, header_pane(window).origin.column)};
}

}  // namespace

void age_message(Window& window) {
  GlobalReportBlock& block = report_block();
  // A waiting message costs this call only its flag; the next call wipes the line.
  if (std::exchange(block.message_waiting, false)) return;
  block.message_line = {};
  repmsgb(&window);
}

Window* repos(ReportWindowData& data, bool keep) {
  Window& window = report_window();
  Pane& header = header_pane(window);
  Pane& body = body_pane(window);
  if (!data.page_state->options.headed()) {
    window.host->focus(body);
    body.cursor.row = 1;
    return &window;
  }
  if (!keep) window.cursor = first_header(window);
  // A kept cursor may come from a page with taller headers, hence the clamp.
  window.cursor.row = std::clamp(window.cursor.row, 1, std::max(header.last_line(), 1));
  window.cursor.column = std::max(window.cursor.column, 1);
  window.host->focus(header);
  header.cursor = window.cursor;
  body.cursor.column = window.cursor.column;
  if (!report_block().logged_error) repwmrk(window, Event::none);
  return &window;
}

Status show_panel(Window& window, int panel, bool keep_cursor) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  state.page_number = data.page_list ? data.page_list->page_number : 1;
  // first_page must not be null. Starting at page 7 with panels 1, 2 and 3, asking for panel 3
  // passes two records and numbers the page 9.
  PageRecord* page = state.first_page;
  for (; page->next_page && page->panel < panel; page = page->next_page) ++state.page_number;
  TRY(zrepwat(*page, window));
  repos(data, keep_cursor);
  return Status::ok;
}

void scroll_to_column(Window& window, int column) {
  const int line_size = data_of<ReportWindowData>(window).line_size;
  for (Pane& pane : window.host->panes) {
    // A column past the line size leaves the origin alone. With line size 80 and column 41, a
    // cursor at 10 moves to 41, and one at 60 stays.
    if (column <= line_size) pane.origin.column = column;
    if (pane.cursor.column < pane.origin.column || pane.cursor.column > line_size) {
      pane.cursor.column = pane.origin.column;
    }
  }
}

void announce_further_columns(Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  const PageRecord* page = data.page_state->current_page;
  if (!data.wrap && page && first_of_row(*page).next_page) {
    flash_message(window, Msg::more_columns_follow);
  }
}

}  // namespace vyx::winmod
