// SPAN: a header over several columns. The user names the first column, then the last; the range
// between them is put in brackets, and the brackets get a header for the user to type over.
#include "winmod/commands/column_commands.h"
#include "winmod/commands/page_display.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

/// Brackets the columns from `first` to `last`, and answers the left bracket; none when the range
/// cannot take a header, which has been shown or logged.
Result<Definition> bracket_range(Window& window, Definition first, Definition last) {
  const DefinitionList columns = data_of<ReportWindowData>(window).columns;
  const Result<Bounds> bounds = columns.find_bounds(last, first, &window);
  if (failed(bounds)) log_error(bounds.status);
  if (!bounds.value.left || !bounds.value.right) return Definition{};
  const Result<Bounds> group = columns.create_group(bounds.value);
  if (failed(group)) log_error(group.status);
  return group.value.left;
}

/// The spanning header that the group starts with, which is the user's to fill.
Result<Header> give_header(Definition group, Definition first) {
  TRY(group.add_text(" "));
  TRY(group.set_colour(TRY(first.colour())));
  if (!group.has_headers()) return Header{};
  return TRY(group.headers()).item_at(1);
}

void put_cursor_on(Window& window, Header header) {
  for (const ReportBox* box = window.boxes; box; box = box->next) {
    if (!header || header_of(box) != header) continue;
    window.cursor = {box->row, box->column};
    return;
  }
}

}  // namespace

NextWindow start_span(Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  if (data.no_header || data.named) return &window;
  const Definition column = repwgdf(&window);
  if (!column) flash_message(window, Msg::no_column_to_span);
  report_block().pending_span = column;
  return &window;
}

NextWindow finish_span(Window& window, HandlerContext context) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const Definition first = std::exchange(block.pending_span, {});
  const Definition last = repwgdf(&window);
  if (!last) {
    show_message(window, Msg::no_column_to_span_to);
    return &window;
  }
  const Definition group = TRY(bracket_range(window, first, last));
  if (!group) return &window;
  const Header header = TRY(give_header(group, first));

  reprept(block.log, data, context ? *context : block.data_set, /*run=*/false);
  TRY(block.stacks.ncol());
  Window& shown = *TRY(report(context, /*deferred=*/false, data));
  if (block.logged_error) return &shown;
  put_cursor_on(shown, header);
  return repos(data, /*keep=*/true);
}

}  // namespace vyx::winmod
