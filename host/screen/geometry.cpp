// Fitting windows into the work area, and panes into windows.
#include "host/screen/geometry.h"

#include "host/screen/control.h"

namespace vyx::host {
namespace {

// A border and a blank column on each side. The right one is given up when the screen is narrow.
constexpr int kSideColumns = 2;

/// The row at which the last pane is seen. In a window that was cut it moves up until its controls
/// are in view, since those are the buttons.
int row_of_last_pane(const HostWindow& window, int rows) {
  const Pane& last = window.panes.back();
  int needed = 0;
  for (const auto& control : last.controls) needed = std::max(needed, control->place.last_row());
  if (needed == 0 || window.panes.size() == 1) return last.place.row;
  return limited(last.place.row, 1, rows - needed + 1);
}

}  // namespace

Area outline(const ScreenWindow& window) {
  Area room = desktop().work_area();
  if (window.is_frame) {
    room.rows = std::max(room.rows - window.rows_spared, 0);
    return room;
  }
  const Area wanted = inside(room, window.wanted);
  const int rows = std::min(wanted.rows + 2, room.rows);
  const int columns = std::min(wanted.columns + 2 * kSideColumns, room.columns);
  return {limited(wanted.row, room.row, room.last_row() - rows + 1),
          limited(wanted.column, room.column, room.last_column() - columns + 1), rows, columns};
}

Area interior(const ScreenWindow& window) {
  const Area outer = outline(window);
  if (window.is_frame) return outer;
  return {outer.row + 1, outer.column + kSideColumns, std::max(outer.rows - 2, 0),
          limited(window.wanted.columns, 0, outer.columns - kSideColumns - 1)};
}

Area view_of(const Pane& pane) {
  const ScreenWindow& window = screen_window(pane.window);
  const Area inner = interior(window);
  Area room{1, 1, inner.rows, inner.columns};
  Area view = pane.place;
  const bool is_last = &pane == &window.panes.back();
  const int last_row = row_of_last_pane(window, room.rows);
  if (is_last) view.row = last_row;
  if (!is_last && last_row < window.panes.back().place.row) room.rows = last_row - 1;
  if (is_last && (window.is_frame || view.rows == 0)) view.rows = room.rows;
  if (window.is_frame) view.columns = room.columns;
  return intersection(view, room);
}

Area reach_of(const Pane& pane) {
  Area view = view_of(pane);
  if (!scrolls(pane)) view.columns = interior(screen_window(pane.window)).columns - view.column + 1;
  return view;
}

Area in_window(const Pane& pane, Area area) {
  area.row -= pane.origin.row - 1;
  area.column -= pane.origin.column - 1;
  return inside(view_of(pane), area);
}

void reveal_cursor(Pane& pane) {
  if (!scrolls(pane)) return;
  const Area view = view_of(pane);
  pane.origin.row = std::max(revealing(pane.cursor.row, pane.origin.row, view.rows), 1);
  if (pane.kind == PaneKind::page) {
    pane.origin.column =
        std::max(revealing(pane.cursor.column, pane.origin.column, view.columns), 1);
  }
  if (!pane.window->is_frame) return;
  for (Pane& other : pane.window->panes) other.origin.column = pane.origin.column;
}

void confine_cursor(Pane& pane) {
  if (!scrolls(pane)) return;
  const Area view = view_of(pane);
  const auto [top, left] = pane.origin;
  pane.cursor = {limited(pane.cursor.row, top, std::min(top + view.rows - 1, pane.last_line())),
                 limited(pane.cursor.column, left, left + view.columns - 1)};
}

}  // namespace vyx::host
