// Leads the main module through a run of the report, and shows the first page.
#include "winmod/commands/report_run.h"

#include <algorithm>

#include "hostif/summary.h"
#include "winmod/commands/page_display.h"
#include "winmod/env/header_texts.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

/// EXPLORE has one of these codes while it is the window that asked for the run.
bool is_running_report(const Window& explore) {
  return explore.code == Command::run || explore.code == Command::expand;
}

/// The lists of EXPLORE show the values of the classes, which a run finds anew.
Status renew_explore_lists() {
  const Window* explore = repwpk(WindowId::explore);
  if (!explore || !is_running_report(*explore)) return Status::ok;
  const Command code = explore->code;
  with_code(TRY(poke_edit(*repwnew(WindowId::explore), Command::explore)), code);
  return Status::ok;
}

Status renew_summary(ReportWindowData& data) {
  const GlobalReportBlock& block = report_block();
  TRY(std::exchange(data.summary, {}).destroy());
  const auto summary = TRY(block.stat_manager.make<Summary>());
  data.summary = summary;
  return summary.set_data_set(block.data_set);
}

/// Tells the summary which values EXPLORE has hidden, and answers whether there are any.
Result<bool> exclude_hidden_values(Summary summary, std::span<Subset> subsets) {
  bool any = false;
  for (Subset& subset : subsets) {
    if (!subset.column || TRY(subset.column.contracted())) continue;
    const std::int64_t index = TRY(subset.column.class_index());
    if (index < 0) continue;  // the column has been given a usage without classes
    TRY(summary.exclude(index + 1, std::span{subset.values, std::size_t(subset.count)}));
    any |= subset.count > 0;
    if (subset.count == 0) subset.column = {};
  }
  return any;
}

Status summarize(ReportWindowData& data) {
  const auto summary = data.summary.as<Summary>();
  TRY(summary.run());
  if (TRY(exclude_hidden_values(summary, data.subsets))) {
    TRY(summary.rewind());
    TRY(summary.run());
  }
  data.row_total = static_cast<std::int64_t>(TRY(summary.index())->observation_count());
  if (data.row_total > 0) return Status::ok;
  return for_each(report_block().stacks, [](Stack stack) { return stack.set_error(true); });
}

/// Takes the report as far as its first page. After a logged error there is none.
Status produce_report(Window& window, DataSet* data_set) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  xppage(block.log);
  repcboxs(window.boxes);
  repstrt(block.log, data, data_set);
  TRY(renew_summary(data));
  reprept(block.log, data, data_set, /*run=*/true);
  data.row_total = 0;
  if (!data.columns || TRY(data.columns.num_items()) == 0 || block.logged_error) return Status::ok;

  TRY(summarize(data));
  if (failed(gclsinfo(data))) return Status::ok;
  data.layout_link = 0;
  replayo(block, data);
  TRY(renew_explore_lists());
  reppage(block.log, data, /*restart=*/true, /*advance=*/true);
  return Status::ok;
}

Status run_and_show(Window& window, ReportWindowData& data, DataSet* data_set) {
  const GlobalReportBlock& block = report_block();
  if (!block.compute_pending) TRY(repwtxt(data));
  age_message(window);
  const int panel = shown_panel(*data.page_state);
  const int first_column = header_pane(window).origin.column;

  if (const Status status = produce_report(window, data_set); failed(status)) log_error(status);
  if (!data.page_state->first_page) return poke_command(window, Command::clear).status;
  if (block.logged_error || data.lines_per_page < 1) return Status::ok;
  TRY(show_panel(window, panel, /*keep_cursor=*/panel != 0));
  scroll_to_column(window, first_column);
  announce_further_columns(window);
  if (data.row_total == 0) flash_message(window, Msg::no_rows_to_show);
  return Status::ok;
}

}  // namespace

NextWindow report(HandlerContext context, bool deferred, ReportWindowData& data) {
  DataSet* data_set = context ? *context : report_block().data_set;
  Window& window = *repwstk(WindowId::report, data_set, {1, 1}, nullptr);

  if (!deferred) TRY(run_and_show(window, data, data_set));
  TRY(updateLayoutAndFocus());
  return with_code(&window, Command::none);
}

Status updateLayoutAndFocus() {
  Window* layout = repwpk(WindowId::layout);
  if (layout && layout->code != Command::run && layout->code != Command::cancel) {
    TRY(poke(*layout, Command::rebuild));
  }
  const Window* explore = repwpk(WindowId::explore);
  if (explore && !is_running_report(*explore)) repwnew(WindowId::explore);
  return Status::ok;
}

}  // namespace vyx::winmod
