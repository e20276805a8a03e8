// The mark functions of the lists and of the REPORT window.
#include "winmod/env/marking.h"

#include <algorithm>

#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/marks.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

using Line = std::deque<Field>::iterator;

constexpr int kItemWidth = 40;

bool is_enter(Event event) { return event == Event::enter || event == Event::enter_after_typing; }

bool has_item(const Field& line) { return !trimmed(line.text(kItemColumn, kItemWidth)).empty(); }

bool is_highlighted(const Field& line) {
  return line.width() > 0 && line.attributes().front() & kReverse;
}

/// The line that an event is about, or the end. After Enter the cursor has already left it.
Line chosen_line(Pane& list, Event event) {
  const Line end = list.fields.end();
  const Line current =
      std::ranges::find(list.fields, list.current_field(), [](Field& line) { return &line; });
  if (current == end || event == Event::select) return current;
  if (!is_enter(event)) return end;
  return current == list.fields.begin() ? end - 1 : current - 1;
}

/// Unlike `set_marked`, this leaves alone a text that stands in the place of the star.
void mark_line(Field& line, bool on) {
  set_marked(line.attributes(), on);
  if (line.text().starts_with(on ? ' ' : '*')) line.put(1, on ? "*" : " ");
}

/// Moves a line to just below the other marked lines at the top, and answers its new place.
Line move_below_marked(Pane& list, const Line& line) {
  Line place = std::ranges::find_if_not(list.fields, is_highlighted);
  if (line < place) {
    std::rotate(line, line + 1, place--);
  } else {
    std::rotate(place, line, line + 1);
  }
  int row = 0;
  for (Field& each : list.fields) each.place.row = ++row;
  return place;
}

void clear_marks(Pane& pane) {
  for (Field& line : pane.fields) set_marked(line.attributes(), false);
}

/// Selects the boxes of a column, which may be null.
void select_column(Definition column, Window& window) {
  const PageState& state = *data_of<ReportWindowData>(window).page_state;
  for (ReportBox* box = window.boxes; box; box = box->next) {
    if (column && column_of(box) == column) {
      boxsel(*box, &header_pane(window), state);
    } else {
      boxdsel(*box, &header_pane(window), state);
    }
  }
}

/// Highlights what stands below a box, on the lines of the body that have columns.
void highlight_below(const ReportBox& box, Window& window) {
  Pane& body = body_pane(window);
  Line line = body.fields.begin();
  for (auto* run = data_of<ReportWindowData>(window).summary_lines; run; run = run->next) {
    for (int count = run->line_count; count > 0 && line != body.fields.end(); --count, ++line) {
      if (run->kind == LineKind::text) continue;
      if (report_block().highlight_cell && line->place.row != body.cursor.row) continue;
      set_marked(line->attributes(box.column, box.end_column), true);
    }
  }
}

}  // namespace

void repwmrk(Window& window, Event event) {
  Pane* current = window.host->current_pane;
  if (!current) return;
  if (std::ranges::none_of(window.pane_marks, [](PaneMark* mark) { return mark != nullptr; })) {
    if (window.mark) window.mark(window, event);
    return;
  }
  auto mark = window.pane_marks.begin();
  for (Pane& pane : window.host->panes) {
    if (mark == window.pane_marks.end()) return;
    if (&pane == current && *mark) (*mark)(pane, event);
    ++mark;
  }
}

void mrkordr(Pane& list, Event event) {
  if (is_enter(event) && list.cursor.row == 1) return;
  const Line chosen = chosen_line(list, event);
  if (chosen == list.fields.end() || !has_item(*chosen)) return;
  Field& line = *move_below_marked(list, chosen);
  mark_line(line, !is_highlighted(line));
  line.modified = true;
  // The cursor goes along, so that the line stays in view; after Enter it is on the next line, as
  // the Enter had left it.
  const int next_row = line.place.row + (is_enter(event) ? 1 : 0);
  list.cursor.row = std::min(next_row, static_cast<int>(list.fields.size()));
}

void mrkrad(Pane& list, Event event) {
  const Line chosen = chosen_line(list, event);
  if (chosen == list.fields.end() || !has_item(*chosen)) return;
  for (Field& line : list.fields) {
    if (!has_item(line)) continue;
    mark_line(line, &line == &*chosen);
    line.modified = true;
  }
}

void mrkset(Pane& list, Event event) {
  const Line line = chosen_line(list, event);
  if (line == list.fields.end() || line->text().starts_with(' ')) return;
  const bool on = !is_highlighted(*line);
  set_marked(line->attributes(), on);
  line->put(line->width(), on ? "*" : " ");
  line->modified = true;
}

Field* repgmrk(Pane& list, const Field* start) {
  bool started = start == nullptr;
  for (Field& line : list.fields) {
    started |= &line == start;
    if (started && is_highlighted(line)) return &line;
  }
  return nullptr;
}

void mrkcols(Window& window, Event event) {
  if (event == Event::redrawn || !window.boxes) return;
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  const bool in_body = window.host->current_pane == &body_pane(window);

  // A row that is wrapped has several columns in the same place.
  if (in_body && data.wrap) {
    if (event == Event::select || event == Event::enter_after_typing) {
      log_notice(Msg::mark_header_when_wrapped);
    }
    return;
  }
  save_cursor(window);
  clear_marks(header_pane(window));
  clear_marks(body_pane(window));
  const ReportBox* box = box_at_cursor(window);
  if (!box) return;
  if (!data.no_header) select_column(column_of(box), window);
  if (in_body && box->owner) highlight_below(*box, window);
}

void dtxtsel(BoxOwner* owner, Window* report) { select_column(column_of(owner), *report); }

}  // namespace vyx::winmod
