// Leads a report through its stages.
#include "host/report/engine/run.h"

#include <algorithm>

#include "host/report/engine/model.h"
#include "host/report/engine/rows.h"
#include "host/report/pages/text.h"
#include "hostif/display_text.h"
#include "hostif/services/main_module.h"

namespace vyx::report {
namespace {

// Carries a run from the resolved model to placed columns. begin resolves and plans the report,
// compiles its blocks and defines the summary; take_classes builds the table for one BY group and
// binds the program to it; lay_out then places the columns. Each stage reads what the earlier ones
// left in the run, so they must be called in that order. lay_out may be repeated for the same
// table, and goes through the rows again only when the number of series that ask for NOZERO has
// changed.
Result<std::string> by_value(int number, Observation observation) {
  constexpr int kNumberWidth = 16;
  const DataSet* data_set = report_block().data_set;
  const Variable& variable = *TRY(xvname(data_set, number));
  const VariableValues values = xvvalue(data_set, number);
  const std::string name = std::string{variable.name()} + '=';
  if (!variable.is_numeric()) return name + std::string{values.text(observation)};
  const VariableFormat format = TRY(repfget(variable));
  const int width = format.width > 0 ? format.width : kNumberWidth;
  return name + std::string{stripped(xpfs(values.number(observation), width, format.reference))};
}

Result<std::vector<std::string>> describe_by_group(const Run& run, int line_size) {
  std::string text;
  for (const ByVariable& by : run.plan.request.by) {
    (text += text.empty() ? "" : "  ") +=
        TRY(by_value(by.variable, run.table.index->by_observation()));
  }
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  text = printable(text);
  for (const WrappedLine& line : wrap(text, line_size)) lines.emplace_back(line.text);
  return lines;
}

/// NOZERO must know every value before the first page, so the rows are made once without pages.
Status find_zero_columns(Run& run, int line_size) {
  // The columns in which no value other than zero has been seen yet. The old flags are cleared in
  // the same loop, so an earlier pass leaves no answer behind, even when no column asks any more.
  std::vector<std::size_t> zero;
  for (std::size_t i = 0; i < run.table.columns.size(); ++i) {
    run.table.columns[i].all_zero = false;
    if (run.table.columns[i].series->look.nozero) zero.push_back(i);
  }
  if (zero.empty()) return Status::ok;

  // The program is restarted on both sides of this walk, so the pass that makes the pages does not
  // go on from where this one stopped.
  TRY(run.program.restart());
  const Rows rows{run.plan, run.table};
  Row row;
  Cursor cursor;
  std::int64_t rows_done = 0;
  for (rows.settle(cursor); !rows.at_end(cursor) && !zero.empty(); rows.advance(cursor)) {
    const int slot = rows.slot(cursor);
    rows.fill(cursor, row);
    TRY(run.program.run_row(row, slot, rows_done + 1, line_size));
    // A row without values is not counted, so the row after it is run under the same number.
    if (!row.has_values()) continue;
    ++rows_done;
    // Empty cells count as zero: a column with 0, empty, 0 stays in the list, while one with 0, 3
    // leaves it at the second row. Once the list is empty the walk ends early.
    std::erase_if(
        zero, [&](std::size_t i) { return !row.cells[i].is_empty() && row.cells[i].number != 0; });
  }
  for (const std::size_t i : zero) run.table.columns[i].all_zero = true;
  return run.program.restart();
}

}  // namespace

Result<int> Run::compile(ReportWindowData& report, Definition edited, BreakLine edited_break) {
  // Set first, so that each failing return below leaves a program without blocks; the real one
  // replaces it only at the end.
  program = Program::without_blocks(plan);
  const int errors = TRY(compile_blocks(report, plan, edited, edited_break));
  if (errors != 0) return {Status::already_reported, errors};

  // The variables that the blocks themselves give LINE statements are checked only now.
  Result<Program> made = Program::make(report, plan);
  if (failed(made)) return {made.status, edited_break ? kEditedBlockFailed : kBlockFailed};
  program = *std::move(made);
  return 0;
}

Status Run::begin(ReportWindowData& report, DataSet* data_set) {
  TRY(resolve_model(report, data_set));
  plan = TRY(Plan::make(report, data_set));
  // Only the status is kept here. Inside the windows a failure that has been reported lets the run
  // go on and marks a message as waiting; other failures end it.
  const Status compiled = compile(report).status;
  // The windows show the report without its blocks, so that they can be put right.
  if (compiled != Status::already_reported || !report_block().in_windows) TRY(compiled);
  if (failed(compiled)) report_block().message_waiting = true;
  return report.summary ? report.summary.as<Summary>().define(plan.request) : Status::ok;
}

Status Run::take_classes(const ReportWindowData& report) {
  table = TRY(Table::make(plan, *TRY(report.summary.as<Summary>().index()), report.columns));
  return program.bind(table, plan);
}

Status Run::lay_out(const ReportWindowData& report) {
  // Paging places the columns again and again; the rows are gone through only when they must be.
  const auto asks = [](const Series& series) { return series.look.nozero; };
  const auto asked = static_cast<std::size_t>(std::ranges::count_if(plan.series, asks));
  // A new table starts with a count of 0. With two asking series the first call walks the rows and
  // the next does not; going from two to none calls once more, which clears the flags.
  if (std::exchange(table.nozero_series, asked) != asked) {
    TRY(find_zero_columns(*this, report.line_size));
  }
  by_lines = TRY(describe_by_group(*this, report.line_size));
  layout = TRY(Layout::make(table, ReportSettings::of(report_block(), report)));
  return Status::ok;
}

}  // namespace vyx::report
