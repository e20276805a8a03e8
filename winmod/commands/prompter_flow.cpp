// Where each answer of the PROMPTER leads: from the number of observations to the columns, then
// for each column its usage, statistic, look and break, and at the end back to the REPORT window.
#include "winmod/commands/prompter_flow.h"

#include "classlib/frame/text.h"
#include "winmod/commands/report_run.h"
#include "winmod/edit/prompter_edits.h"
#include "winmod/env/column_lists.h"
#include "winmod/env/dialog.h"
#include "winmod/env/help.h"
#include "winmod/env/marks.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

using enum WindowId;

constexpr std::int64_t kAllObservations = -1;
constexpr Position kListPlace{3, 60};

Result<Usage> usage_of_column() {
  const Definition column = prompted_column();
  return column ? column.usage() : Usage::unset;
}

Window& show_report() {
  Window& report = report_window();
  show_once(report);
  report.code = Command::none;
  return report;
}

NextWindow rerun(HandlerContext context) { return winmod::report(context, false, report_data()); }

/// A page that asks about a column fills itself from it; without one the walk is over.
NextWindow open_page(WindowId id, HandlerContext context) {
  if (id != prompt_observations && id != prompt_advice && !prompted_column()) id = prompt_finish;
  Window& page = *repwnew(id, report_block().data_set);
  link_window(page);
  if (id == prompt_observations) return &page;
  return poke_edit(page, Command::fill, context);
}

/// Leaves the PROMPTER for the REPORT window, whose report then uses every observation.
NextWindow finish(Window& page, HandlerContext context) {
  report_block().observation_limit = kAllObservations;
  repwcls(page);
  TRY(rerun(context));
  return &show_report();
}

/// The REPORT window's cursor goes to the first header of the column that is asked about next.
Status point_at(Definition column) {
  const HeaderList headers = TRY(column.headers());
  if (!headers || TRY(headers.num_items()) == 0) return Status::ok;
  const Header first = TRY(headers.item_at(1));
  Window& report = report_window();
  for (const ReportBox* box = report.boxes; box; box = box->next) {
    if (header_of(box) == first) {
      report.cursor = header_pane(report).cursor = {box->row, box->column};
      break;
    }
  }
  return Status::ok;
}

NextWindow next_column(HandlerContext context) {
  ReportWindowData& data = report_data();
  data.prompter_items = data.prompter_items ? data.prompter_items->next : nullptr;
  TRY(rerun(context));
  if (const Definition column = prompted_column()) TRY(point_at(column));
  show_report();
  return open_page(prompt_usage, context);
}

// END.

/// Shows the answer in the report, then asks the next question.
NextWindow then_ask(WindowId next, HandlerContext context) {
  TRY(rerun(context));
  show_report();
  return open_page(next, context);
}

/// A statistic or a COMPUTED column ends the PROMPTER, even with further columns waiting.
NextWindow after_format(Window& page, HandlerContext context) {
  switch (TRY(usage_of_column())) {
    case Usage::statistic: return finish(page, context);
    case Usage::computed: {
      if (Window* computed = repwpk(computed_var)) repwcls(*computed);
      const bool deferred = report_data().deferred;
      TRY(winmod::report(context, deferred, report_data()));
      return finish(page, context);
    }
    case Usage::group:
    case Usage::order: return then_ask(prompt_break, context);
    default: return next_column(context);
  }
}

NextWindow go_on(Window& page, HandlerContext context) {
  if (report_block().logged_error) return with_code(&page, Command::none);
  switch (page.id) {
    case prompt_observations:
    case prompt_restart:
      repwcls(page);
      return repwstk(data_columns, report_block().data_set, kListPlace, nullptr);
    case prompt_usage: {
      const bool analysed = TRY(usage_of_column()) == Usage::analysis;
      return then_ask(analysed ? prompt_statistic : prompt_format, context);
    }
    case prompt_statistic: return then_ask(prompt_format, context);
    case prompt_format: return after_format(page, context);
    case prompt_break:
      if (choice_number(page) == 1) return then_ask(prompt_break_options, context);
      return next_column(context);
    case prompt_break_options: return next_column(context);
    case prompt_finish: return finish(page, context);
    default: return then_ask(page.id, context);
  }
}

// BACK. It never reruns the report.

/// The STATISTICS list takes the statistic back, as one still to be chosen.
NextWindow back_to_statistics(Window& page, HandlerContext context) {
  Window* statistics = repwpk(WindowId::statistics);
  if (!statistics) return with_code(&page, Command::none);
  ReportWindowData& data = report_data();
  const Definition column = prompted_column();
  TRY(data.columns.remove_item(column));
  const std::string name{TRY(column.name())};
  for (Field& line : pane(*statistics, PaneName::list).fields) {
    if (!shown_item(line).empty() && same_name(shown_item(line), name)) {
      set_marked(line, true);
      break;
    }
  }
  data.hand_over = {};
  TRY(open_page(prompt_pick_again, context));
  return statistics;
}

NextWindow back_from_format(Window& page, HandlerContext context) {
  switch (TRY(usage_of_column())) {
    case Usage::analysis: return open_page(prompt_statistic, context);
    case Usage::statistic: return back_to_statistics(page, context);
    case Usage::computed: repwcls(page); return open_window(computed_var);
    default: return open_page(prompt_usage, context);
  }
}

/// The break that page 507 made goes again.
NextWindow back_from_break_options(HandlerContext context) {
  const BreakLineList lines = report_data().break_lines;
  const Result<BreakLine> found =
      lines.search_args(Method::is_owned_by, BreakLine::kIsOwnedBy, prompted_column(),
                        named(Attr::location, Location::after));
  if (*found) {
    if (const Status status = lines.delete_subtotal(*found); failed(status)) {
      log_error(status);
      return nullptr;
    }
  }
  Window* page = TRY(open_page(prompt_break, context));
  if (failed(found)) log_error(found.status);
  return page;
}

NextWindow go_back(Window& page, HandlerContext context) {
  switch (page.id) {
    case prompt_usage: {
      // On the first column it stays there.
      AddedItem*& node = report_data().prompter_items;
      if (node && node->previous) node = node->previous;
      return open_page(prompt_usage, context);
    }
    case prompt_statistic: return open_page(prompt_usage, context);
    case prompt_format: return back_from_format(page, context);
    case prompt_break: return open_page(prompt_format, context);
    case prompt_break_options: {
      Window* previous = TRY(back_from_break_options(context));
      return previous ? previous : with_code(&page, Command::none);
    }
    default: return open_page(page.id, context);
  }
}

// The other commands.

NextWindow show_answer(Window& page, HandlerContext context) {
  if (report_block().logged_error) return with_code(&page, Command::none);
  TRY(rerun(context));
  show_report();
  page.code = Command::none;
  show_once(page);
  if (page.id == prompt_observations) return &page;
  return open_page(page.id, context);
}

NextWindow leave(Window& page, HandlerContext context) {
  for (const WindowId list : {data_columns, WindowId::statistics}) {
    if (Window* open = repwpk(list)) repwcls(*open);
  }
  ReportWindowData& data = report_data();
  data.hand_over = {};
  data.prompter_items = nullptr;
  return finish(page, context);
}

}  // namespace

NextWindow cmdprom(Window& page, HandlerContext context) {
  switch (page.code) {
    case Command::none: return &page;
    case Command::help: return give_help(page);
    case Command::apply: return show_answer(page, context);
    case Command::back: return go_back(page, context);
    case Command::end: return go_on(page, context);
    case Command::cancel: return leave(page, context);
    default: return refuse(page);
  }
}

}  // namespace vyx::winmod
