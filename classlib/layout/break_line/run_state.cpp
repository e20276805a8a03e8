// What a break line keeps for the main module while a report runs.
#include "classlib/layout/break_line/break_line_data.h"

namespace vyx::classlib::break_line {

Status data(BreakCall call) {
  if (!call.setting()) {
    return call.answer(0, Item{.type = Type::handle, .pointer = call.self.row}, Attr::data);
  }
  // The old row must go first, because free_data judges it by the old row_size. That call leaves
  // row_size at 0, which marks the new row as one that the break line does not own and will not
  // free.
  TRY(receiver(call).free_data());
  call.self.row = call.undeclared_at<char*>(0);
  return Status::ok;
}

Status allocate_data(BreakCall call) {
  Data& line = call.self;
  // A size of 0 or less becomes 1, so a row that is missing or not owned, with its row_size of 0,
  // does not pass for one that is large enough. A row of 80 is kept for a request of 60 and
  // replaced for one of 100; its contents are not carried over.
  const int size = std::max(call.at<0>(BreakLine::kAllocateData), 1);
  if (line.row_size >= size) return Status::ok;
  TRY(receiver(call).free_data());
  line.row = TRY(call.pool().make<char>(size));
  line.row_size = size;
  return Status::ok;
}

Status free_data(BreakCall call) {
  Data& line = call.self;
  if (line.row_size > 0) call.pool().free(line.row, line.row_size);
  line.row = nullptr;
  line.row_size = 0;
  return Status::ok;
}

Status set_data(BreakCall call) {
  const auto [size, row] = call.positional(BreakLine::kSetData);
  const BreakLine line = receiver(call);
  return call.self.line_count ? line.set_data(row) : line.allocate_data(size);
}

Status set_subnum(BreakCall call) {
  call.self.subnumber = call.at<0>(BreakLine::kSetSubnum);
  return call.answer(0, call.self.subnumber + 1);
}

Status set_num_levels(BreakCall call) {
  const AttachedCell* first = call.self.cells;
  // Without a first cell that has a record there is no level key to count by, and levels keeps its
  // old value.
  if (!first || !first->record) return Status::ok;
  const auto [summary, request] = call.positional(BreakLine::kSetNumLevels);
  call.self.levels = TRY(summary.ask<std::int64_t>(
      Method::count_levels, request, first->record->level_key, named(Attr::level_count, answer)));
  return Status::ok;
}

Status export_to_row(BreakCall call) {
  const Data& line = call.self;
  BreakRow& row = *call.at<0>(BreakLine::kExportToRow);
  row.colour = line.colour;
  row.location = static_cast<std::int16_t>(line.location);
  row.line_count = line.line_count;
  // The row gets a duplicate and not the line's own style object. When the line has no style, the
  // row's field is left untouched.
  if (line.lines_style) row.lines_style = TRY(line.lines_style.dup());
  row.ol = line.has(LineOption::ol);
  row.dol = line.has(LineOption::dol);
  row.ul = line.has(LineOption::ul);
  row.dul = line.has(LineOption::dul);
  row.skip = line.has(LineOption::skip);
  return Status::ok;
}

Status reset_done(BreakCall call) {
  call.self.summary_done = call.self.compute_done = false;
  return Status::ok;
}

Status delete_xlist(BreakCall call) {
  while (AttachedCell* cell = call.self.cells) {
    // The head moves on before the cell is freed, so the list does not point at freed memory.
    call.self.cells = cell->next;
    call.pool().free(cell);
  }
  return Status::ok;
}

}  // namespace vyx::classlib::break_line
