// Builds the BREAK window and shows in it the break line of a column, of the whole report, or of
// the box that REPORT LAYOUT has chosen.
#include "winmod/env/break_window.h"

#include "winmod/commands/attribute_commands.h"
#include "winmod/edit/break_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/view.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

/// The break line of a column, or of the report when the column is null; null when there is none.
Result<BreakLine> existing_break_line(Definition owner, Location location) {
  const BreakLineList lines = report_data().break_lines;
  if (!lines) return BreakLine{};
  if (owner)
    return lines.search_args(Method::is_owned_by, BreakLine::kIsOwnedBy, owner,
                             named(Attr::location, location));
  return lines.search_args(Method::is_this_rbreak, BreakLine::kLocation, location);
}

Status show_title(const Window& window, Definition owner, Location location) {
  const bool before = location == Location::before;
  std::string title;
  if (owner) {
    title = message_text(before ? Msg::title_before_column : Msg::title_after_column,
                         TRY(owner.name()));
  } else {
    title = message_text(before ? Msg::title_before_report : Msg::title_after_report);
  }
  caption(window, Label::break_heading).set_centred(title);
  return Status::ok;
}

/// The colour that the break has, else the one it would get: its column's, else the report's.
Result<Colour> colour_to_mark(BreakLine line, Definition owner) {
  if (line) return line.colour();
  if (owner) return owner.colour();
  return report_block().colour;
}

Status show_options(const Window& window, BreakLine line) {
  for (int i = 0; i < kLineOptions; ++i) {
    set_checked(window, kLineOptionBoxes[i], TRY(line.get_option(static_cast<LineOption>(i))));
  }
  set_checked(window, Label::summarize, TRY(line.summarize()));
  set_checked(window, Label::suppress, TRY(line.suppress()));
  return Status::ok;
}

/// Puts the state of the break line into the window.
Status brkset(Window& window) {
  Definition owner;
  Location location = location_of(window.id);
  BreakLine line;
  if (window.id == WindowId::layout_break) {
    const LayoutView* view = layout_view();
    line = view ? view->target_break_line() : BreakLine{};
    if (!line) return Status::ok;
    location = TRY(line.location());
    owner = TRY(line.owner()).as<Definition>();
  } else {
    owner = repwgdf(&report_window());
    data_of<BreakWindowData>(window).owner = owner;
    line = TRY(existing_break_line(owner, location));
  }
  TRY(show_title(window, owner, location));
  setcolor(pane(window, PaneName::colours), TRY(colour_to_mark(line, owner)));
  return line ? show_options(window, line) : Status::ok;
}

}  // namespace

Result<BreakLine> shown_break_line(const Window& window) {
  if (window.id == WindowId::layout_break) {
    const LayoutView* view = layout_view();
    return view ? view->target_break_line() : BreakLine{};
  }
  return existing_break_line(data_of<BreakWindowData>(window).owner, location_of(window.id));
}

/// The builder of the BREAK windows.
NextWindow getsumm(const Opening& opening) {
  const bool for_layout = opening.id == WindowId::layout_break;
  Window& window = *TRY(repwget(for_layout ? WindowId::break_after : opening.id));
  window.id = opening.id;
  window.edit_handler = edtsumm;
  window.command_handler = cmdattr;
  TRY(make_data<BreakWindowData>(window));
  set_pane_mark(window, PaneName::colours, mrkrad);
  colorlst(window.id, pane(window, PaneName::colours), window.host->background, Colour::white);
  TRY(brkset(window));
  focus(window, Label::overline);
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
