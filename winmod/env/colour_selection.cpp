// The colours of a group of windows: six lists, one for each coloured part, and the group's choice.
#include "winmod/env/colour_selection.h"

#include <algorithm>
#include <array>

#include "hostif/page_state.h"
#include "winmod/commands/list_commands.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/builders.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marking.h"

namespace vyx::winmod {
namespace {

/// The groups in the order of the radio buttons of the colour-group window.
constexpr std::array kGroups = {
    ColourGroup::adding,        ColourGroup::break_,     ColourGroup::computed_var,
    ColourGroup::data_columns,  ColourGroup::definition, ColourGroup::formats,
    ColourGroup::location,      ColourGroup::messages,   ColourGroup::profile,
    ColourGroup::prompter,      ColourGroup::report,     ColourGroup::rkeys,
    ColourGroup::load_report,   ColourGroup::roptions,   ColourGroup::save_definition,
    ColourGroup::pick_statistic};

/// The six lists name the parts in this order.
constexpr std::array kParts = {&ColourSlots::background, &ColourSlots::command,
                               &ColourSlots::banner,     &ColourSlots::message,
                               &ColourSlots::border,     &ColourSlots::text};

ColourGroup chosen_group(const Window& groups) {
  const int number = choice_number(groups);
  return number >= 1 && number <= std::ssize(kGroups) ? kGroups[number - 1] : ColourGroup::none;
}

/// Of each part, the colour marked in its list, or none.
std::array<Colour, kParts.size()> chosen_colours(const Window& lists) {
  std::array<Colour, kParts.size()> chosen{};
  std::size_t part = 0;
  for (const Pane& list : lists.host->panes) {
    if (list.name == static_cast<int>(PaneName::colours) && part < chosen.size()) {
      chosen[part++] = marked_colour(list);
    }
  }
  return chosen;
}

bool is_set(Colour colour) { return colour != kHostColour && colour != Colour::none; }

/// The report's own columns and break lines that have its text colour take the new one.
Status recolour_report(Window& report, Colour colour) {
  GlobalReportBlock& block = report_block();
  auto& data = data_of<ReportWindowData>(report);
  const Colour earlier = std::exchange(block.colour, colour);
  if (data.page_state) data.page_state->colour = colour;
  if (earlier == colour) return Status::ok;
  if (data.columns)
    TRY(data.columns.apply_args(Method::change_color, Definition::kChangeColor, earlier, colour));
  if (data.break_lines)
    TRY(data.break_lines.apply_args(Method::change_color, BreakLine::kChangeColor, earlier,
                                    colour));
  return Status::ok;
}

/// The host keeps its own colours when a slot leaves them to it.
Status recolour(Window& window, const ColourSlots& slots) {
  HostWindow& host = *window.host;
  if (is_set(slots.background)) host.background = slots.background;
  if (is_set(slots.border)) wuxsmcc(&host, ColourClass::border, slots.border);
  if (is_set(slots.banner)) {
    host.banner_colour = slots.banner;
    wuxsmcc(&host, ColourClass::message, slots.banner);
  }
  if (is_set(slots.command)) host.command_colour = slots.command;
  if (window.id == WindowId::report && is_set(slots.text)) TRY(recolour_report(window, slots.text));
  return Status::ok;
}

// The two windows.

/// END in the colour lists applies them to the group that the colour-group window has chosen.
NextWindow edtclrs(Window& window, HandlerContext) {
  if (window.code != Command::end) return &window;
  if (Window* groups = repwpk(WindowId::colour_groups)) repwprf(window, *groups);
  return &window;
}

void fill_lists(Window& window) {
  const Window* groups = repwpk(WindowId::colour_groups);
  const ColourGroup group = groups ? chosen_group(*groups) : ColourGroup::none;
  const auto rows = window_rows();
  const auto found = std::ranges::find(rows, group, &WindowRow::group);
  const WindowRow* row = group != ColourGroup::none && found != rows.end() ? &*found : nullptr;
  std::size_t part = 0;
  for (Pane& list : window.host->panes) {
    if (list.name != static_cast<int>(PaneName::colours)) continue;
    colorlst(window.id, list, window.host->background, window.host->banner_colour);
    if (row && part < kParts.size()) setcolor(list, row->colours.*kParts[part]);
    ++part;
  }
}

}  // namespace

void repwprf(Window& lists, Window& groups) {
  const ColourGroup group = chosen_group(groups);
  const auto chosen = chosen_colours(lists);
  for (WindowRow& row : window_rows()) {
    if (row.group != group) continue;
    for (std::size_t part = 0; part < kParts.size(); ++part) {
      if (chosen[part] != Colour::none) row.colours.*kParts[part] = chosen[part];
    }
  }
  for (Window* window = report_block().open_windows; window; window = window->next) {
    const WindowRow* row = window_row(window->id);
    if (!row || row->group != group || !window->host) continue;
    if (const Status status = recolour(*window, row->colours); failed(status)) {
      xprrlog(report_block().log, status);
    }
  }
}

/// The builder of the two windows in which colours are chosen. Nothing in the environment opens
/// them.
NextWindow getclrs(const Opening& opening) {
  Window& window = *TRY(repwget(opening.id));
  window.command_handler = cmdcls;
  if (opening.id == WindowId::colour_lists) {
    window.edit_handler = edtclrs;
    set_pane_mark(window, PaneName::colours, mrkrad);
    fill_lists(window);
  } else {
    window.edit_handler = edtvoid;
  }
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
