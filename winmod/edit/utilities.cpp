// The routines that the edit handlers share.
#include "winmod/edit/utilities.h"

#include <algorithm>

#include "hostif/model/header.h"
#include "hostif/report_box.h"
#include "winmod/env/marks.h"

namespace vyx::winmod {

// Gives the edit handlers a handler that does nothing, a reader of marked lines, and upkeep for
// boxes, break lines and subsets. The routines keep no state of their own and work on the pane,
// list or report handed to them. repfsel takes off the mark it finds, so a repeated call moves on
// to the next marked line.
NextWindow edtvoid(Window& window, HandlerContext) { return &window; }

SelectedLine repfsel(Pane& pane) {
  const auto line = std::ranges::find_if(pane.fields, is_marked);
  if (line == pane.fields.end()) return {};
  set_marked(*line, false);
  return {static_cast<int>(line - pane.fields.begin()) + 1, &*line};
}

void prohibit_dup_box_owner(ReportBox* first, ReportBox& box) {
  while (first && first->owner != box.owner) first = first->next;
  // Two boxes without an owner also match each other, so the owner is tested before it is used.
  if (!first || !box.owner) return;
  // The header is reached through the owner, so this must come before the owner is cleared.
  if (box.dependent) ignore(box.owner->object.as<Header>().rem_dep_box(&box));
  box.owner = nullptr;
}

Result<bool> break_needs(const ReportWindowData& report, Definition column) {
  if (!report.break_lines) return false;
  const int id_number = TRY(column.id_number());
  if (!TRY(report.break_lines.search_args(Method::matches_idnum, BreakLine::kMatchesIdnum,
                                          id_number)))
    return false;
  return !TRY(report.columns.search_args(Method::is_matching_group, Definition::kOther, column));
}

void reset_hidden_levels(Pool& pool, ReportWindowData& report) {
  for (Subset& subset : report.subsets) pool.free(subset.values, std::exchange(subset.count, 0));
}

}  // namespace vyx::winmod
