// ADDING and LOCATION: each gives way to the window in which the chosen thing is done.
#include "winmod/commands/column_commands.h"
#include "winmod/edit/list_edits.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

bool makes_no_choice(Command code) { return code == Command::cursor || code == Command::help; }

// A choice without a window of its own, such as `add_header_line`, falls to the default and leads
// back to REPORT.
WindowId window_for(Label choice) {
  switch (choice) {
    case Label::add_variable: return WindowId::data_columns;
    case Label::add_statistic: return WindowId::statistics;
    case Label::add_computed: return WindowId::computed_var;
    case Label::after: return WindowId::break_after;
    case Label::before: return WindowId::break_before;
    default: return WindowId::report;
  }
}

// The choice and the corner are read before `repwcls` closes the window that holds them; the next
// window is then placed at that corner.
Window* give_way(Window& window, Command code = Command::none) {
  const WindowId next = window_for(choice(window));
  const Position place = wuxwinf(window.host).place.corner();
  repwcls(window);
  return with_code(repwstk(next, report_block().data_set, place, nullptr), code);
}

}  // namespace

NextWindow edtadd(Window& window, HandlerContext) {
  if (makes_no_choice(window.code)) return &window;
  Window& report = report_window();
  report_block().edit_state = 0;
  // `repheader` runs only for the header line choice, and before ADDING closes, so a failure
  // returns from here with ADDING still open. When it answers true, REPORT gets `redraw`;
  // otherwise the next window gets `none`.
  const bool has_new_line =
      choice(window) == Label::add_header_line && TRY(repheader(report, report.code));
  Window* next = give_way(window, has_new_line ? Command::redraw : Command::none);
  report_data().hand_over = repwgdf(&report);
  return next;
}

NextWindow edtloc(Window& window, HandlerContext) {
  return makes_no_choice(window.code) ? &window : give_way(window);
}

}  // namespace vyx::winmod
