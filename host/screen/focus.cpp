// Finding the stops of a window and moving among them.
#include "host/screen/focus.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "host/screen/geometry.h"

namespace vyx::host {
namespace {

using Stops = std::vector<Stop>;

bool takes_input(const Field& field) {
  return field.kind == FieldKind::entry || (field.kind == FieldKind::choice && !field.is_blank());
}

std::pair<int, int> reading_order(const Stop& stop) { return {stop.place.row, stop.place.column}; }

Stops stops_of(Pane& pane) {
  if (pane.kind == PaneKind::page) {
    if (pane.fields.empty()) return {};
    return {{&pane, {1, 1, pane.last_line(), pane.last_column()}}};
  }
  Stops stops;
  for (Field& field : pane.fields) {
    if (takes_input(field)) stops.push_back({&pane, area_of(field), &field});
  }
  for (const auto& control : pane.controls) {
    if (control->place.rows > 0) stops.push_back({&pane, control->place, nullptr, control.get()});
  }
  std::ranges::stable_sort(stops, {}, reading_order);
  return stops;
}

Stops in_tab_order(ScreenWindow& window) {
  Stops stops;
  for (Pane& pane : window.panes) std::ranges::copy(stops_of(pane), std::back_inserter(stops));
  std::ranges::stable_sort(stops, {}, [&](const Stop& stop) {
    return std::pair{stop.pane == &window.panes.back(), stop.pane->kind == PaneKind::list};
  });
  return stops;
}

bool holds_cursor(const Stop& stop) {
  if (stop.pane->kind == PaneKind::list) return stop.place.row == stop.pane->cursor.row;
  return stop.pane->kind == PaneKind::page || stop.place.contains(stop.pane->cursor);
}

bool has_focus(const Stop& stop) {
  return stop.pane == stop.pane->window->current_pane && holds_cursor(stop);
}

/// What Tab takes as one place.
const void* group_of(const Stop& stop) {
  if (stop.control) return &stop.control->group();
  return scrolls(*stop.pane) ? static_cast<const void*>(stop.pane) : stop.field;
}

/// Where Tab enters a stop's group: at the chosen radio button, or where a list was left.
const Stop& entrance(const Stops& stops, const Stop& member) {
  auto group = stops | std::views::filter(
                           [&](const Stop& stop) { return group_of(stop) == group_of(member); });
  const auto preferred = std::ranges::find_if(group, [](const Stop& stop) {
    return stop.control ? stop.control->state() != 0 : holds_cursor(stop);
  });
  return preferred != group.end() ? *preferred : group.front();
}

/// What takes the focus when the cursor is on no stop.
std::optional<Stop> successor(ScreenWindow& window) {
  if (Pane* pane = window.current_pane) {
    const Stops own = stops_of(*pane);
    const auto next = std::ranges::lower_bound(
        own, std::pair{pane->cursor.row, pane->cursor.column}, {}, reading_order);
    if (next != own.end()) return next->control ? entrance(own, *next) : *next;
    if (!own.empty()) return own.back();
  }
  const Stops all = in_tab_order(window);
  return all.empty() ? std::nullopt : std::optional{entrance(all, all.front())};
}

/// The part of a stop that can be seen, in the window.
Area seen_part(const Stop& stop) {
  return intersection(in_window(*stop.pane, stop.place), reach_of(*stop.pane));
}

/// The cells between two ranges; 0 when they overlap.
int gap(int first, int last, int other_first, int other_last) {
  return std::max({other_first - last, first - other_last, 0});
}

/// How far an area lies from another in an arrow's direction, counting a detour heavily; none when
/// it does not lie that way.
std::optional<int> distance(Area from, Area to, Key arrow) {
  const bool lies_that_way = arrow == Key::up     ? to.last_row() < from.row
                             : arrow == Key::down ? to.row > from.last_row()
                             : arrow == Key::left ? to.last_column() < from.column
                                                  : to.column > from.last_column();
  if (!lies_that_way || to.rows == 0 || to.columns == 0) return std::nullopt;
  const int rows = gap(from.row, from.last_row(), to.row, to.last_row());
  const int columns = gap(from.column, from.last_column(), to.column, to.last_column());
  // How many columns a row weighs. Up or down, a row ahead outweighs a column of detour; sideways,
  // a row of detour outweighs a long way along the line.
  constexpr int kRowWeightUpOrDown = 3, kRowWeightSideways = 30;
  const bool vertical = arrow == Key::up || arrow == Key::down;
  return rows * (vertical ? kRowWeightUpOrDown : kRowWeightSideways) + columns;
}

/// The next line of a list, which may have to scroll into view.
std::optional<Stop> neighbour_in_list(const Stop& from, Key arrow) {
  if (from.pane->kind != PaneKind::list) return std::nullopt;
  const Stops lines = stops_of(*from.pane);
  const auto line = std::ranges::find_if(lines, holds_cursor);
  if (arrow == Key::up && line != lines.begin()) return line[-1];
  if (arrow == Key::down && line + 1 != lines.end()) return line[1];
  return std::nullopt;
}

std::optional<Stop> nearest(ScreenWindow& window, const Stop& from, Key arrow) {
  std::optional<Stop> best;
  int shortest = std::numeric_limits<int>::max();
  for (const Stop& stop : in_tab_order(window)) {
    const std::optional<int> way = distance(seen_part(from), seen_part(stop), arrow);
    if (!way || *way >= shortest) continue;
    shortest = *way;
    best = stop;
  }
  return best;
}

template <class Test>
std::optional<Stop> first_of(const Stops& stops, Test test) {
  const auto found = std::ranges::find_if(stops, test);
  return found == stops.end() ? std::nullopt : std::optional{*found};
}

}  // namespace

std::optional<Stop> focused_stop(ScreenWindow& window) {
  return window.current_pane ? first_of(stops_of(*window.current_pane), holds_cursor)
                             : std::nullopt;
}

std::optional<Stop> stop_at(ScreenWindow& window, Position place) {
  return first_of(in_tab_order(window), [&](const Stop& stop) {
    return (stop.field || stop.control ? seen_part(stop) : view_of(*stop.pane)).contains(place);
  });
}

void focus_on(const Stop& stop) {
  Pane& pane = *stop.pane;
  pane.window->focus(pane);
  if (pane.kind == PaneKind::page) return confine_cursor(pane);
  pane.cursor = stop.place.corner();
  reveal_cursor(pane);
}

void settle_focus(ScreenWindow& window) {
  // A pane that was scrolled takes its cursor along; otherwise it is the cursor that has moved.
  for (Pane& pane : window.panes) {
    if (pane.origin != pane.painted_origin) confine_cursor(pane);
  }
  if (!focused_stop(window)) {
    if (const std::optional<Stop> stop = successor(window)) focus_on(*stop);
  }
  if (window.current_pane) reveal_cursor(*window.current_pane);
}

void focus_next(ScreenWindow& window, bool forward) {
  const Stops stops = in_tab_order(window);
  const std::size_t count = stops.size();
  const std::size_t here = std::ranges::find_if(stops, has_focus) - stops.begin();
  for (std::size_t step = 1; here < count && step < count; ++step) {
    const Stop& stop = stops[(forward ? here + step : here + count - step) % count];
    if (group_of(stop) != group_of(stops[here])) return focus_on(entrance(stops, stop));
  }
}

void focus_towards(ScreenWindow& window, Key arrow) {
  const std::optional<Stop> from = focused_stop(window);
  if (!from) return;
  std::optional<Stop> target = neighbour_in_list(*from, arrow);
  if (!target) target = nearest(window, *from, arrow);
  if (target) focus_on(*target);
}

}  // namespace vyx::host
