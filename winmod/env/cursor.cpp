// Moves the cursor from field to field in a dialog, and from box to box in the REPORT window.
#include "winmod/env/cursor.h"

#include <algorithm>
#include <vector>

#include "hostif/added_item.h"
#include "winmod/env/manager.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

// Dialogs.

struct Spot {
  // Both point into the host window's own panes, so a spot holds only while no pane or field is
  // added or removed. The spots are gathered afresh for each move.
  Pane* pane;
  Field* field;

  // Adding the pane's row makes fields of different panes comparable: row 2 in a pane at row 5
  // gives 7. The sum serves only for comparing.
  int line() const { return pane->place.row + field->place.row; }
};
using Spots = std::vector<Spot>;

Spots spots_of(HostWindow& host) {
  Spots spots;
  for (Pane& pane : host.panes) {
    for (Field& field : pane.fields) spots.push_back({&pane, &field});
  }
  return spots;
}

bool takes_input(const Spot& spot) { return !spot.field->is_label(); }

// When the current field is not among the spots, the search range is empty and the first spot is
// the answer, so current is not dereferenced. The list must not be empty.
const Spot* next_line(const Spots& spots, Spots::const_iterator current) {
  const auto below = std::find_if(current, spots.end(),
                                  [&](const Spot& spot) { return spot.line() > current->line(); });
  return below == spots.end() ? &spots.front() : &*below;
}

const Spot* next_field(const Spots& spots, Spots::const_iterator from) {
  const auto found = std::find_if(from, spots.end(), takes_input);
  return found == spots.end() ? &spots.front() : &*found;
}

const Spot* previous_field(const Spots& spots, Spots::const_iterator current) {
  // A reverse iterator refers to the element before its base, so the search begins in front of the
  // current spot: from index 3 it looks at 2 first. From the end it begins with the last spot.
  auto found = std::find_if(std::reverse_iterator{current}, spots.rend(), takes_input);
  // Nothing in front takes input, so the search wraps round from the last spot. It can still fail
  // when the window has only labels, hence the null below.
  if (found == spots.rend()) found = std::find_if(spots.rbegin(), spots.rend(), takes_input);
  return found == spots.rend() ? nullptr : &*found;
}

void move_among_fields(HostWindow& host, Event event) {
  const Spots spots = spots_of(host);
  if (spots.empty()) return;
  const auto current = std::ranges::find(spots, host.current_field(), &Spot::field);
  const Spot* target = nullptr;
  if (event == Event::previous_field) {
    target = previous_field(spots, current);
  } else if (event == Event::next_field) {
    const auto pane_start = std::ranges::find(spots, host.current_pane, &Spot::pane);
    // If the cursor is on no field, the search starts with the first field of the current pane;
    // stepping on from the end iterator would not be valid.
    target = next_field(spots, current == spots.end() ? pane_start : current + 1);
  } else {
    target = next_line(spots, current);
  }
  if (target) host.focus(*target->pane, *target->field);
}

// The REPORT window. Its boxes are in reading order.

const ReportBox* first_box_after(Position place, const ReportBox* box) {
  // Pairs compare by row and then by column. For the place row 2, column 10, a box on row 2 that
  // ends in column 8 is passed over, and one that ends in column 10 is taken.
  while (box && std::pair{box->row, box->end_column} < std::pair{place.row, place.column}) {
    box = box->next;
  }
  return box;
}

/// The box before another on its row, or with null the last on that row.
const ReportBox* box_before(const ReportBox* other, const ReportBox& first) {
  const ReportBox* box = &first;
  while (box->next && box->next != other && box->next->row == first.row) box = box->next;
  return box;
}

void step_body_line(Pane& body, int step) {
  // At least one line is assumed, so that the remainder below does not divide by zero.
  const int lines = std::max(body.last_line(), 1);
  // The row is counted from 0 for the remainder and from 1 again afterwards. With 10 lines, a step
  // of -1 from row 1 gives (0 - 1 + 10) % 10 + 1 = 10, and a step of 1 from row 10 gives 1.
  body.cursor.row = (body.cursor.row - 1 + step + lines) % lines + 1;
}

/// The neighbour of a box on its row. Beyond either end the body goes on in the neighbouring line.
const ReportBox* neighbour(const ReportBox& box, bool forward, Window& window) {
  const bool in_body = window.host->current_pane == &body_pane(window);
  // The box must belong to the window's list; the search then stops at that box at the latest and
  // does not end in null.
  const ReportBox& first = *first_box_after({box.row, 0}, window.boxes);
  if (forward) {
    if (box.next && box.next->row == box.row) return box.next;
    if (in_body) step_body_line(body_pane(window), 1);
    return &first;
  }
  if (&box != &first) return box_before(&box, first);
  // In the headers the first box of a row has nowhere to go back to, so the cursor stays on it.
  if (!in_body) return &box;
  step_body_line(body_pane(window), -1);
  return box_before(nullptr, first);
}

void move_among_boxes(Window& window, bool forward) {
  // The window's cursor is read below and has to follow the current pane first.
  save_cursor(window);
  const ReportBox* target = box_at_cursor(window);
  if (target) {
    target = neighbour(*target, forward, window);
  } else if (forward) {
    // Body rows count on past the headers, so the row is held to the last header row before a box
    // is sought.
    const int row = std::min(window.cursor.row, last_header_row(window));
    target = first_box_after({row, window.cursor.column}, window.boxes);
  }
  if (!target) return;
  window.cursor = header_pane(window).cursor = {target->row, target->column};
  // Only the column is set, because step_body_line has already moved the row where that was
  // needed.
  body_pane(window).cursor.column = target->column;
}

}  // namespace

void repwloc(Window& window, Event event) {
  if (!window.host->current_pane || window.id == WindowId::profile) return;
  const bool is_tab = event == Event::next_field || event == Event::previous_field;
  if (window.id == WindowId::report) {
    if (is_tab) move_among_boxes(window, event == Event::next_field);
  } else if (is_tab || window.id != WindowId::rkeys) {
    move_among_fields(*window.host, event);
  }
}

void save_cursor(Window& report) {
  Pane& header = header_pane(report);
  const Pane& body = body_pane(report);
  if (report.host->current_pane != &body) {
    report.cursor = header.cursor;
    return;
  }
  // With three header lines, body row 5 is saved as row 8, while the header pane's cursor waits on
  // row 3 in the same column.
  report.cursor = {header.last_line() + body.cursor.row, body.cursor.column};
  header.cursor = {header.last_line(), body.cursor.column};
}

Definition repwgdf(Window* report) {
  // A current item takes precedence over whatever box the cursor is on.
  const AddedItem* item = data_of<ReportWindowData>(*report).current_item;
  return item ? item->object<Definition>() : column_of(box_at_cursor(*report));
}

}  // namespace vyx::winmod
