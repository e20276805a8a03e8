// Builds the small windows in which something is picked: a colour, a statistic, or a radio button.
#include "winmod/commands/list_commands.h"
#include "winmod/edit/list_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marking.h"

namespace vyx::winmod {
namespace {

// The lists share their handlers and menu. They differ in the pane that holds the lines and in the
// function that marks them.
void make_list(Window& window, PaneName lines, PaneMark* mark) {
  window.edit_handler = edtcols;
  window.command_handler = cmdcols;
  set_pane_mark(window, lines, mark);
  attach_menu(window, Menu::list);
}

// The window must have at least one button, since the cursor is put on the first without a check.
// repwget has filled `buttons` by then.
void make_choice(Window& window, Handler* edit_handler) {
  window.edit_handler = edit_handler;
  window.command_handler = cmdcls;
  focus_control(window.buttons.front().control);
}

Label direction_of(Command adding) {
  switch (adding) {
    case Command::add_below: return Label::below;
    case Command::add_above: return Label::above;
    case Command::add_left: return Label::to_the_left;
    case Command::add_right: return Label::to_the_right;
    default: return Label::none;
  }
}

/// The first line of ADDING says where the new item will go.
Status describe_place(const Window& adding) {
  // The direction comes from the command code still held in the REPORT window's record, not from
  // the ADDING window. Without a column there, the line stays as the tables made it.
  Window& report = report_window();
  const Definition column = repwgdf(&report);
  if (!column) return Status::ok;
  std::string place = "..." + std::string{label_text(direction_of(report.code))};
  // The name follows the direction after a blank, as in "..." + direction + " " + name. A left
  // bracket gets the direction alone.
  if (!column.is_left_bracket()) (place += ' ') += TRY(column.name());
  set_entry(adding, Label::window_adding, place);
  return Status::ok;
}

}  // namespace

/// The builder of the selection lists.
NextWindow getsel(const Opening& opening) {
  Window& window = *TRY(repwget(opening.id));
  switch (opening.id) {
    case WindowId::colours:
      make_list(window, PaneName::colours, mrkrad);
      colorlst(window.id, pane(window, PaneName::colours), window.host->background, Colour::none);
      break;
    case WindowId::statistics: make_list(window, PaneName::list, mrkordr); break;
    case WindowId::pick_statistic: make_list(window, PaneName::list, mrkrad); break;
    case WindowId::adding_stacked:
    case WindowId::adding_beside:
      make_choice(window, edtadd);
      TRY(describe_place(window));
      break;
    case WindowId::location: make_choice(window, edtloc); break;
    // Window ids without a case of their own end up here as button windows, so a new kind of list
    // needs its own case above.
    default: make_choice(window, edtordr); break;
  }
  // Reached by each case that did not fail. A failed `describe_place` returns before the window is
  // placed.
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
