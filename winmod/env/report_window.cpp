// Builds the REPORT window, which frames all others: empty, or with a column for each variable.
#include <algorithm>
#include <ranges>

#include "hostif/display_text.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/display_values.h"
#include "winmod/commands/report_commands.h"
#include "winmod/edit/report_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

// On a screen of more than so many rows, dialogs leave the top of the report in view.
constexpr int kSmallScreenRows = 24;
constexpr int kLowDialogRow = 5;

// Logs the status and then ends the program, so callers need no return of their own after it.
[[noreturn]] void give_up(Status status) {
  xprrlog(report_block().log, status);
  fatal_exit(ExitCode::no_resources);
}

// Gives 0 both when key windows are switched off in the block and when none is open, so getrept
// can subtract the result without a check.
int rows_of_keys_window() {
  const Window* keys = report_block().no_keys_window ? nullptr : repwpk(WindowId::rkeys);
  return keys ? wuxwinf(keys->host).place.rows : 0;
}

// The row is used without a null check, so the environment's window table must hold a REPORT row
// before this runs. A slot of `kHostColour` is replaced by the host's own text colour.
Colour report_colour() {
  const Colour chosen = window_row(WindowId::report)->colours.text;
  return chosen == kHostColour ? static_cast<Colour>(xucpp()->text) : chosen;
}

Status make_report_data(Window& window) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = *TRY(make_data<ReportWindowData>(window));
  TRY(repstin(data));
  data.page_state = trpzini(block.log);
  // `trpzini` reports failure by a null pointer, which becomes a status here so that getrept can
  // log it and give up.
  if (!data.page_state) return Status::no_memory;
  data.page_state->mark_mask = block.mark_mask;
  // The colour is kept twice, in the page state and in the block, and both are set in this one
  // step so that they start out equal.
  data.page_state->colour = block.colour = report_colour();
  // These two point into the host window's first pane, so repwget must have built the panes before
  // the data is made.
  data.header_pane = &header_pane(window);
  data.header_fields = &data.header_pane->fields;
  return Status::ok;
}

/// The width that a heading needs when it is broken at its split characters, or else at its blanks.
int heading_width(std::string_view heading, char split) {
  // With the split character `/`, "Net/Amount" is measured as 3 and 6 and needs 6. "Unit price"
  // has no `/`, so it is broken at the blank and needs 5.
  const char separator = heading.find(split) == std::string_view::npos ? ' ' : split;
  int width = 0;
  for (const auto part : std::views::split(heading, separator)) {
    width = std::max(width, display_width({part.begin(), part.end()}));
  }
  // An empty heading, or one made up of separators alone, leaves 0 here. The whole text is then
  // measured instead, so "//" gives 2.
  return width > 0 ? width : display_width(heading);
}

// The heading can widen a column but not narrow it: a format width of 8 under a heading whose
// longest part is 11 gives 11. A format without a positive width counts with the block's default
// column width.
int column_width(const Variable& variable, const VariableFormat& format) {
  const GlobalReportBlock& block = report_block();
  const std::string_view heading = variable.label().empty() ? variable.name() : variable.label();
  return std::max(format.width > 0 ? format.width : block.column_width,
                  heading_width(heading, block.split));
}

Status add_variable(ReportWindowData& data, const Variable& variable, const VariableFormat& format,
                    int width) {
  const Definition column = TRY(data.columns.add_new(
      variable.name(), named(Attr::usage, Usage::display), named(Attr::placement, Placement::right),
      named(Attr::new_spacing, data.spacing)));
  // Numeric variables become analysis columns with the sum as their statistic. The others keep the
  // display usage that they were created with.
  if (variable.is_numeric()) {
    TRY(column.set_usage(Usage::analysis));
    TRY(column.set_statistic(Statistic::sum));
  }
  TRY(column.set_length(width));
  TRY(column.set_width(width));
  TRY(column.set_decimals(format.decimals));
  TRY(column.set_format_reference(format.reference));
  return column.set_format(format.name.view());
}

/// Adds a column for each variable until the line is full, and says so if it becomes full.
Status add_variables(ReportWindowData& data, const DataSet* data_set) {
  const GlobalReportBlock& block = report_block();
  // A list that is there already is kept, and the new columns are added to it.
  if (!data.columns) data.columns = TRY(block.manager.make<DefinitionList>());
  const int line_size = TRY(xoptigt("LINESIZE"));
  const int count = xoinfo(data_set).variables;
  int added = 0, used = 0;
  for (int number = 1; number <= count; ++number) {
    const Result<const Variable*> described = xvname(data_set, number);
    // A dropped variable is passed over without a message. Other failures to describe a variable,
    // or to find its format, are logged, and the loop goes on with the next one.
    if (masked(described.status) == Status::variable_dropped) continue;
    if (failed(described)) {
      log_notice(described.status);
      continue;
    }
    const Variable& variable = **described;
    const Result<VariableFormat> format = repfget(variable);
    if (failed(format)) {
      log_message(Msg::format_not_found, variable.format(), variable.name());
      continue;
    }
    const int width = column_width(variable, *format);
    // `used` includes the spacing after each column. With a line size of 34, widths of 10 and a
    // spacing of 2, the third column still fits (24 + 10 = 34) and the fourth does not (36 + 10 =
    // 46). The first column is taken even if it is wider than the line, and with `wrap` there is
    // no limit.
    if (added > 0 && used + width > line_size && !block.wrap) {
      log_notice(Msg::variables_left_out, added, count);
      break;
    }
    TRY(add_variable(data, variable, *format, width));
    ++added;
    used += width + block.spacing;
  }
  return Status::ok;
}

}  // namespace

/// Builds the REPORT window.
NextWindow getrept(const Opening&) {
  GlobalReportBlock& block = report_block();
  Window& window = *TRY(repwget(WindowId::report));
  block.frame = window.host;
  window.host->is_frame = true;
  // A failure here ends the program, whereas a failure of repwget above goes back to the caller.
  if (const Status status = make_report_data(window); failed(status)) give_up(status);
  window.edit_handler = edtrept;
  window.command_handler = cmdrept;
  window.mark = mrkcols;
  attach_menu(window, Menu::report);

  Area area = wuxwaws(window.host);
  // The choice is made from the full area, before the keys window takes its rows: 25 rows give
  // dialog row 5, and 24 give row 1.
  block.dialog_row = area.rows > kSmallScreenRows ? kLowDialogRow : 1;
  area.rows -= rows_of_keys_window();
  xuszwnd(window.host, area);
  window.host->no_wait = false;
  return &window;
}

/// Builds the REPORT window with the report that a user sees before defining one.
NextWindow getintro(const Opening& opening) {
  Window& window = *TRY(getrept(opening));
  if (!opening.data_set) return &window;
  ReportWindowData& data = data_of<ReportWindowData>(window);

  // Logged messages are queued with the prepared block.
  ReportWindowData*& prepared = report_block().prepared;
  // Puts the earlier pointer back on return, whether or not the next line replaced it. `before` is
  // captured by value, so it keeps the old pointer.
  Finally restore{[&prepared, before = prepared] { prepared = before; }};
  if (!prepared) prepared = &data;
  if (const Status status = add_variables(data, opening.data_set); failed(status)) give_up(status);
  return &window;
}

}  // namespace vyx::winmod
