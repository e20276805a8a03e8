// Making and deleting the undo copies.
#include "winmod/env/undo.h"

namespace vyx::winmod {

Status make_undo_copies(ReportWindowData& report) {
  delete_undo_copies(report);
  if (report.columns) report.undo_columns = TRY(report.columns.copy(&report));
  if (report.break_lines) {
    // The break lines are copied into `undo_columns`, so the columns must be copied first.
    report.undo_break_lines = TRY(report.break_lines.copy(report.undo_columns));
  }
  return Status::ok;
}

void delete_undo_copies(ReportWindowData& report) {
  // Each field is emptied before its copy is destroyed, and break lines go before their columns.
  ignore(std::exchange(report.undo_break_lines, {}).destroy_with_items());
  ignore(std::exchange(report.undo_columns, {}).destroy_with_items());
}

}  // namespace vyx::winmod
