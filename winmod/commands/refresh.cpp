// Produces a page under the options and widths as they now are, without running the report again.
#include <algorithm>

#include "winmod/commands/page_display.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/header_texts.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

/// When one of these changes, the pages produced so far have the wrong rows or numbers.
struct PageShape {
  int line_size, page_size, lines, row_width, panels_across;

  bool operator==(const PageShape&) const = default;
};

PageShape shape_of(const ReportWindowData& data) {
  const ColumnBlock* last = data.column_blocks;
  while (last && last->next) last = last->next;
  const ReportSettings& options = data.page_state->options;
  return {options.line_size, options.page_size, data.lines_per_page, data.row_width,
          last ? last->panel : 0};
}

/// How many sets of the columns fit side by side.
int panels_that_fit(const ReportWindowData& data) {
  int width = -1;
  for (const ColumnBlock* block = data.column_blocks; block; block = block->next) {
    if (block->panel_break || block->start_column >= data.line_size) {
      width = -1;
    } else if (!block->fixed) {
      width = block->start_column - 1 + block->spacing;
    }
  }
  if (width < 0 || data.panel_space + width <= 0) return 1;
  return std::clamp((data.line_size - width) / (data.panel_space + width) + 1, 1, data.panels);
}

/// The page state takes every option, with the host's sizes and CENTER as they now are.
Status take_options(ReportWindowData& data) {
  PageState& state = *data.page_state;
  data.line_size = TRY(xoptigt("LINESIZE"));
  data.page_size = TRY(xoptigt("PAGESIZE"));
  data.center = TRY(xoptbgt("CENTER"));
  const int line_size_before = state.options.line_size;
  state.options = ReportSettings::of(report_block(), data);
  if (line_size_before != data.line_size && data.panels > 1) {
    state.panel_count = panels_that_fit(data);
  }
  return Status::ok;
}

/// Sets the lines per display page, and answers whether they hold a row. If not, that is logged.
bool measure_page(ReportWindowData& data) {
  if (data.line_mode < 0) {
    data.lines_per_page = 1;
    return true;
  }
  const int body = body_lines(data);
  if (body < std::max(data.header_multiplier, 0)) {
    log_error(Msg::no_room_for_rows);
    return false;
  }
  data.lines_per_page = display_lines(data, body);
  return true;
}

Status check_break_heights(const ReportWindowData& data) {
  GlobalReportBlock& block = report_block();
  const int lines = data.lines_per_page / std::max(data.page_state->panel_count, 1);
  if (!block.logged_error && TRY(data.break_lines.search_args(Method::linecnt_exceeds,
                                                              BreakLine::kLinecntExceeds, lines))) {
    log_error(Msg::break_taller_than_page);
    block.message_waiting = true;
  }
  return Status::ok;
}

Status renew_row_buffer(ReportWindowData& data) {
  if (!data.page_pool) return Status::ok;
  data.page_pool->free(data.row_buffer, data.row_buffer_size);
  data.row_buffer_size =
      std::int64_t{data.row_width} * std::max(data.page_size, data.lines_per_page);
  if (data.row_buffer_size > 0)
    data.row_buffer = TRY(data.page_pool->make<char>(data.row_buffer_size));
  return data.break_lines.apply_args(Method::set_data, BreakLine::kSetData, data.row_width,
                                     data.row_buffer);
}

}  // namespace

Result<bool> produce_page(Window& window, bool turning, bool placed) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  if (block.compute_pending) return false;
  xppage(block.log);
  age_message(window);
  TRY(repwtxt(data));

  const PageShape before = shape_of(data);
  bool turned = false;
  TRY(take_options(data));
  repcboxs(window.boxes);
  if (!data.deferred && !placed) data.column_blocks = repblks(block.log, data);
  if (!measure_page(data)) return false;
  data.row_width = assign_buffer_offsets(data.column_blocks);
  TRY(check_break_heights(data));
  if (shape_of(data) != before) {
    TRY(renew_row_buffer(data));
    data.page_counter = 0;
  } else if (turning) {
    data.page_counter = data.current_counter - 1;
    turned = true;
  }

  if (!data.row_buffer) {
    trpzctl(block.log, window.boxes, *data.page_state);
    return data.page_state->first_page != nullptr;
  }
  // Turning to the first page takes it from where it begins, as any other, and keeps the pages
  // that have been produced after it.
  const bool restart = data.page_counter == 0 && !turned;
  if (restart) block.compute_pending = repcomp(block.log, {}, {});
  if (block.compute_pending) return false;
  reppage(block.log, data, restart, /*advance=*/turning || restart);
  return !block.logged_error && data.page_state->first_page;
}

NextWindow refresh(Window& window) {
  if (report_block().compute_pending) return &window;
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.columns || TRY(data.columns.num_items()) == 0) {
    return poke_command(window, Command::clear);
  }
  Pane& body = body_pane(window);
  const Position origin = body.origin;
  const int panel = shown_panel(*data.page_state);
  if (TRY(produce_page(window, /*turning=*/false))) {
    TRY(show_panel(window, panel, /*keep_cursor=*/true));
    body.origin.row = std::min(origin.row, body.last_line());
    scroll_to_column(window, origin.column);
  } else if (report_block().logged_error || report_block().compute_pending) {
    return &window;
  }
  TRY(updateLayoutAndFocus());
  return with_code(&window, Command::none);
}

}  // namespace vyx::winmod
