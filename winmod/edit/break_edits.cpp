// Takes the options, summary and colour of the BREAK window into its break line.
#include "winmod/edit/break_edits.h"

#include "winmod/env/break_window.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/view.h"

namespace vyx::winmod {
namespace {

/// The break line that END is to change. That of a column or of the report is made when it is new.
Result<BreakLine> break_line_to_change(const Window& window) {
  if (window.id == WindowId::layout_break) return shown_break_line(window);
  const Definition owner = data_of<BreakWindowData>(window).owner;
  return TRY(report_data().break_lines.get_subtotal(location_of(window.id), owner)).line;
}

/// Answers whether any of the line options is set.
Result<bool> take_options(const Window& window, BreakLine line) {
  bool any = false;
  for (int i = 0; i < kLineOptions; ++i) {
    const bool on = is_checked(window, kLineOptionBoxes[i]);
    TRY(line.set_option(static_cast<LineOption>(i), on));
    any |= on;
  }
  return any;
}

/// A break that writes nothing, sums nothing and computes nothing goes.
Status remove_break_line(const Window& window, BreakLine line) {
  TRY(report_data().break_lines.remove_item(line));
  LayoutView* view = layout_view();
  const bool for_layout = window.id == WindowId::layout_break && view;
  if (for_layout && view->pending_breaks) TRY(view->pending_breaks.remove_item(line));
  TRY(line.destroy());
  if (for_layout) TRY(poke(*repwpk(WindowId::layout), Command::redraw));
  return Status::ok;
}

Status take_controls(const Window& window, BreakLine line) {
  if (const Colour colour = marked_colour(pane(window, PaneName::colours));
      colour != Colour::none) {
    TRY(line.set_colour(colour));
  }
  const bool has_options = TRY(take_options(window, line));
  TRY(line.set_summarize(is_checked(window, Label::summarize)));
  if (!has_options && !TRY(line.summarize()) && !TRY(line.has_compute())) {
    return remove_break_line(window, line);
  }
  return line.set_suppress(is_checked(window, Label::suppress));
}

}  // namespace

NextWindow edtsumm(Window& window, HandlerContext) {
  if (window.code != Command::end) return &window;
  if (const BreakLine line = TRY(break_line_to_change(window))) TRY(take_controls(window, line));
  Window* next = repwcls(window);
  return with_code(next, next && next->id == WindowId::report ? Command::run : Command::none);
}

}  // namespace vyx::winmod
