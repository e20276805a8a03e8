// Runs the summary, and pages through its BY groups.
#include "host/report/procedure/batch.h"

#include <algorithm>

#include "host/report/engine/output.h"
#include "host/report/pages/printer.h"

namespace vyx::report {
namespace {

// Takes the BY groups through selection, layout and paging. begin_output has to come before print,
// because print_group hands rows to the output only when it exists by then.
class Batch {
 public:
  Batch(Run& run, ReportWindowData& report, SummaryIndex& index)
      : run_(run), report_(report), index_(index) {}

  /// The output has the columns of all BY groups together.
  Status begin_output(DataSet* data_set) {
    // Only classes that are not row classes can make the columns differ from one BY group to the
    // next. Without them the first group's columns stand for all, and the loop ends after it.
    const bool has_across = run_.plan.request.classes.size() > run_.plan.request.row_classes.size();
    output_.emplace();
    for (std::size_t group = 0; group < index_.by_group_count(); ++group) {
      TRY(select(group));
      output_->add_columns(run_.table);
      if (!has_across) break;
    }
    return output_->begin(data_set, run_.plan);
  }

  Result<bool> print(PrintFile& file) {
    bool has_rows = false;
    std::size_t left_out = 0;
    for (std::size_t group = 0; group < index_.by_group_count(); ++group) {
      TRY(select(group));
      // Counted before the empty groups are skipped, so that the message also covers what was left
      // out of those.
      left_out += index_.left_out();
      if (index_.group_count() == 0) continue;
      has_rows = true;
      TRY(print_group(file));
    }
    if (left_out > 0) log_message(Msg::observations_left_out, left_out);
    if (has_rows && !has_printed_) log_message(Msg::no_printed_column);
    return has_rows;
  }

 private:
  Status select(std::size_t group) {
    // Both tests are needed: `selected_` starts at 0, so group 0 matches before any classes have
    // been taken into the run.
    if (group == selected_ && run_.has_classes()) return Status::ok;
    if (std::exchange(selected_, group) != group) TRY(index_.select_by_group(group));
    return run_.take_classes(report_);
  }

  Status print_group(PrintFile& file) {
    TRY(run_.lay_out(report_));
    Pager::RowSink sink;
    if (output_) {
      output_->select(run_.table, run_.plan);
      sink = [this](const Row& row) { return output_->write(row); };
    }
    Pager pager{run_, sink};
    TRY(pager.check_room());
    // print_page raises the number before it uses it, so BYPAGENO=5 is kept as 4 and each group's
    // first sheet is numbered 5. Without the option the numbers run on from group to group.
    if (const int first = report_block().by_page_number; first > 0) page_number_ = first - 1;
    has_printed_ |= !run_.layout.sheets.empty();
    for (PageStart start = pager.first(); !pager.at_end(start);) {
      TRY(pager.produce(start, page_));
      TRY(print_page(page_, run_.layout, file, page_number_));
    }
    return Status::ok;
  }

  Run& run_;
  ReportWindowData& report_;
  SummaryIndex& index_;
  std::size_t selected_ = 0;
  std::optional<Output> output_;
  Page page_;
  int page_number_ = 0;
  bool has_printed_ = false;
};

}  // namespace

Result<bool> print_report(Run& run, ReportWindowData& report, PrintFile& file) {
  const auto summary = report.summary.as<Summary>();
  TRY(summary.run());
  SummaryIndex& index = *TRY(summary.index());
  Batch batch{run, report, index};
  if (DataSet* output = report_block().output_data_set) TRY(batch.begin_output(output));

  // After the first page, only a compute block or the columns of a later BY group can be at fault.
  if (!run.program.has_blocks() && index.by_group_count() <= 1) return batch.print(file);
  Spool spool;
  // When printing fails, the return comes before the release, and the pages held so far never
  // reach `file`.
  const bool has_rows = TRY(batch.print(spool));
  TRY(spool.release(file));
  return has_rows;
}

}  // namespace vyx::report
