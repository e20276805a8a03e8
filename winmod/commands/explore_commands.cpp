// Leaving EXPLORE: END keeps what its edit handler applied, and CANCEL takes the report back to
// what it was when EXPLORE was opened.
#include "hostif/services/boxes.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/explore_window.h"
#include "winmod/env/help.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

/// The undo copies, made when EXPLORE was opened, become the report again, and the subsets go
/// back to their saved copies. A subset whose column the copies lack goes.
NextWindow cancel(Window& explore, HandlerContext context) {
  Window* next = repwcls(explore);
  ReportWindowData& data = report_data();
  for (int level = 0; level < kLevels; ++level) {
    drop_subsets(std::span{&data.subsets[level], 1});
    data.subsets[level] = std::exchange(data.saved_subsets[level], {});
  }
  convertSubsets(data.subsets, data.undo_columns);

  TRY(std::exchange(data.columns, {}).destroy_with_items());
  TRY(std::exchange(data.break_lines, {}).destroy_with_items());
  data.columns = std::exchange(data.undo_columns, {});
  data.break_lines = std::exchange(data.undo_break_lines, {});
  TRY(make_undo_copies(data));

  repcboxs(report_window().boxes);
  TRY(report(context, false, data));
  return next;
}

}  // namespace

NextWindow cmdfocu(Window& explore, HandlerContext context) {
  switch (explore.code) {
    case Command::none: return &explore;
    case Command::help: return give_help(explore);
    case Command::end: return repwcls(explore);
    case Command::cancel: return cancel(explore, context);
    default: return with_code(&explore, Command::none);
  }
}

}  // namespace vyx::winmod
