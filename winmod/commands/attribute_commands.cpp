// What DEFINITION, BREAK and COMPUTED VAR do once their edit handlers have checked and applied
// them. The edit handlers tell this one by the REPORT window's code whether the report must be run
// again (`run`) or only shown again.
#include "winmod/commands/attribute_commands.h"

#include "hostif/services/boxes.h"
#include "winmod/commands/report_run.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/env/editor_windows.h"
#include "winmod/env/help.h"
#include "winmod/env/layout/view.h"
#include "winmod/env/messages.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

/// With the REPORT LAYOUT window open, DEFINITION changes the view and not the report: the view
/// takes the changed column and keeps it selected, and the report waits for the layout's own END.
NextWindow apply_to_layout(Window& window, HandlerContext context) {
  report_window().code = Command::none;
  Window* layout = repwpk(WindowId::layout);
  if (!layout) return &window;
  LayoutView& view = data_of<LayoutView>(*layout);
  const Definition column = view.selected_column();
  layout->code = Command::apply;
  with_code(go_on_with(layout->edit_handler(*layout, context)), Command::none);
  if (column) view.select_column(column);
  return &window;
}

/// Runs the report again or produces its page again, as the edit handler asked. After END a
/// deferred report only hears of a change that needs a run.
NextWindow update_report(Window* next, Command code, HandlerContext context) {
  if (next && next->id == WindowId::layout_definition) return apply_to_layout(*next, context);
  Window& shown = report_window();
  ReportWindowData& data = report_data();
  const bool needs_run = std::exchange(shown.code, Command::none) == Command::run;
  if (needs_run) {
    TRY(report(context, code == Command::end && data.deferred, data));
  } else if (code == Command::apply || !data.deferred) {
    TRY(refresh(shown));
  }
  return next;
}

bool adds_column(WindowId id) {
  return id == WindowId::computed_var || id == WindowId::layout_computed_var;
}

NextWindow end_window(Window& window, HandlerContext context) {
  const WindowId id = window.id;
  Window* next = repwcls(window);
  if (!adds_column(id)) report_block().new_column = {};
  if (id == WindowId::layout_definition) {
    report_window().code = Command::none;
    Window* layout = repwpk(WindowId::layout);
    return with_code(layout ? layout : &report_window(), Command::none);
  }
  if (adds_column(id)) return next;
  return update_report(next, Command::end, context);
}

/// The break line of REPORT LAYOUT's chosen break can only have a block once the layout has been
/// applied and the report has the break line.
NextWindow open_layout_break_block(Window& window) {
  const LayoutView* view = layout_view();
  const BreakLine line = view ? view->target_break_line() : BreakLine{};
  if (!line) return &window;
  if (TRY(view->is_pending(line))) {
    log_notice(Msg::break_is_pending);
    return &window;
  }
  const bool before = TRY(line.location()) == Location::before;
  return open_compute_window(before ? WindowId::compute_before : WindowId::compute_after, window);
}

/// A BREAK window's data begins with the column whose break it shows.
Definition break_owner(const Window& window) {
  return window.data ? data_of<Definition>(window) : Definition{};
}

NextWindow open_compute_editor(Window& window) {
  switch (window.id) {
    case WindowId::layout_break: return open_layout_break_block(window);
    case WindowId::break_after:
      return open_compute_window(WindowId::compute_after, window, break_owner(window));
    case WindowId::break_before:
      return open_compute_window(WindowId::compute_before, window, break_owner(window));
    case WindowId::layout_definition: {
      const LayoutView* view = layout_view();
      report_block().new_column = view ? view->selected_column() : Definition{};
      return open_compute_window(WindowId::compute_column, window);
    }
    case WindowId::definition:
      // The block is that of the column under the cursor, and not of one that was new before.
      report_block().new_column = {};
      return open_compute_window(WindowId::compute_column, window);
    default: return open_compute_window(WindowId::compute_column, window);
  }
}

/// A subset whose column is not among the undo copies goes, and so does its saved copy.
Status restore_subsets(ReportWindowData& data) {
  for (int i = 0; i < kSubsets; ++i) {
    Subset& subset = data.subsets[i];
    Subset& saved = data.saved_subsets[i];
    if (!subset.column) continue;
    const Definition old_column = subset.column;
    const Result<Definition> found = data.undo_columns.find_matching(old_column);
    if (failed(found) && found.status != Status::not_found) return found.status;
    const Definition match = failed(found) ? Definition{} : *found;
    if (!match) {
      subset = {};
      saved = {};
      continue;
    }
    subset.column = match;
    if (saved.column == old_column) saved.column = match;
  }
  return Status::ok;
}

/// Makes the undo copies the report, and copies them anew for the next CANCEL.
Status restore_undo_copies(ReportWindowData& data) {
  TRY(restore_subsets(data));
  TRY(std::exchange(data.break_lines, data.undo_break_lines).destroy_with_items());
  TRY(std::exchange(data.columns, data.undo_columns).destroy_with_items());
  data.undo_columns = {};
  data.undo_break_lines = {};
  return make_undo_copies(data);
}

/// A column that COMPUTED VAR has half made goes with the columns that the undo copies replace,
/// and is only taken out by itself when nothing is put back. For the other windows the new column
/// item only named the column whose block was edited.
NextWindow cancel_window(Window& window, HandlerContext context) {
  const bool was_adding = adds_column(window.id);
  Window* next = repwcls(window);
  ReportWindowData& data = report_data();
  if (Window* layout = repwpk(WindowId::layout); layout || !data.undo_columns) {
    if (was_adding) TRY(remove_new_column());
    report_block().new_column = {};
    return layout ? with_code(layout, Command::none) : next;
  }
  report_block().new_column = {};
  data.hand_over = {};
  TRY(restore_undo_copies(data));
  repcboxs(report_window().boxes);
  TRY(report(context, false, data));
  return next;
}

}  // namespace

NextWindow cmdattr(Window& window, HandlerContext context) {
  switch (const Command code = std::exchange(window.code, Command::none)) {
    case Command::none: return &window;
    case Command::apply: return update_report(&window, code, context);
    case Command::compute: return open_compute_editor(window);
    case Command::help: return give_help(window);
    case Command::end: return end_window(window, context);
    case Command::cancel: return cancel_window(window, context);
    default: return refuse(window);
  }
}

}  // namespace vyx::winmod
