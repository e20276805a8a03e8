// The boxes of REPORT LAYOUT: snapping them to the rows and columns, the boxes of the break lines
// and their LINE elements, and the boxes that the user deletes.
#include <vector>

#include "hostif/services/boxes.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

constexpr int kNarrowestElement = 44;

void push(ReportBox*& list, ReportBox& box) { box.next = std::exchange(list, &box); }

bool unlink(ReportBox*& list, const ReportBox& box) {
  for (ReportBox** link = &list; *link; link = &(*link)->next) {
    if (*link == &box) {
      *link = box.next;
      return true;
    }
  }
  return false;
}

/// The object that a box stands for: a column, a break line or a line element.
const void* object_of(const ReportBox& box) {
  return box.owner->element ? static_cast<const void*>(box.owner->element)
                            : static_cast<const void*>(box.owner->object.raw());
}

void forget_object(ReportBox& box) {
  box.owner->element = nullptr;
  box.owner->object = {};
}

/// How far a box moves to the nearest line of a grid of that pitch, given how far it is from one.
int snapped(int offset, int pitch) {
  if (offset < 0 || offset >= pitch) offset %= pitch;
  return offset < pitch / 2 ? -offset : pitch - offset;
}

/// The first row of the column grid at or below a point.
int grid_row_from(const LayoutView& view, int y) {
  const int first = view.frame.row + view.title_height;
  const int pitch = row_pitch(view);
  if (y <= first) return first;
  return first + (y - first + pitch - 1) / pitch * pitch;
}

/// A new summary box below the one before, on the grid, so that its elements snap where they
/// are drawn: its top edge one title height above a row of the grid.
Result<ReportBox*> new_summary_box(LayoutView& view, int below, BreakLine line) {
  ReportBox* box = repgbox(&box_pool());
  if (!box) return Status::no_memory;
  box->row = grid_row_from(view, below + row_pitch(view) + view.title_height) - view.title_height;
  box->column = 2;
  box->end_row = box->row + view.title_height + 2 * row_pitch(view);
  box->end_column = view.frame.end_column;
  box->owner->object = line;
  push(view.summary_boxes, *box);
  return box;
}

bool is_printed(const LineElement& element) {
  using enum ElementKind;
  return element.kind == string || element.kind == varying || element.kind == numeric ||
         element.kind == character;
}

int element_width(const LayoutView& view, const LineElement& element) {
  const std::string_view text =
      element.kind == ElementKind::string ? element.string() : element.name.view();
  return wugtxsz(view.area, text).width;
}

/// One row of line boxes for each LINE statement, the first statement in the upper row. The
/// break line keeps its statements last first.
Result<int> make_line_boxes(LayoutView& view, BreakLine line, int top, int& count) {
  std::vector<const LineRecord*> statements;
  for (const LineRecord* record = TRY(line.lines()); record; record = record->next) {
    statements.push_back(record);
  }
  int y = top;
  for (auto statement = statements.rbegin(); statement != statements.rend(); ++statement) {
    int x = view.column_gap + 2;
    for (LineElement* element = (*statement)->elements; element; element = element->next) {
      if (!is_printed(*element)) continue;
      ReportBox* box = repgbox(&box_pool());
      if (!box) return Status::no_memory;
      box->column = x;
      box->end_column = x + std::max(kNarrowestElement, element_width(view, *element)) + 8;
      box->row = y;
      box->end_row = y + view.box_height - 1;
      box->owner->element = element;
      push(view.line_boxes, *box);
      ++count;
      x = box->end_column + view.column_gap;
    }
    y += row_pitch(view);
  }
  return static_cast<int>(statements.size());
}

/// An object is held by one deleted box at most, so that END deletes it once.
void check_deleted(LayoutView& view, ReportBox& box) {
  const void* object = object_of(box);
  if (!object) return;
  for (const ReportBox* held = view.deleted_boxes; held; held = held->next) {
    if (object_of(*held) == object) return forget_object(box);
  }
}

void set_aside(LayoutView& view, ReportBox& box, DeletedKind kind) {
  box.row = kind;
  box.column = box.end_row = box.end_column = 0;
  push(view.deleted_boxes, box);
}

bool lies_inside(const ReportBox& inner, const ReportBox& outer) {
  return inner.row > outer.row && inner.end_row < outer.end_row;
}

void free_line_boxes_inside(LayoutView& view, const ReportBox& summary) {
  for (ReportBox** link = &view.line_boxes; *link;) {
    ReportBox* box = *link;
    if (lies_inside(*box, summary)) {
      *link = box->next;
      repdbox(&box_pool(), box);
    } else {
      link = &box->next;
    }
  }
}

/// A break line made in this window goes at once; one of the report's waits for END or CANCEL.
Status delete_target_summary(LayoutView& view) {
  ReportBox& summary = *view.target;
  free_line_boxes_inside(view, summary);
  unlink(view.summary_boxes, summary);
  const BreakLine line = summary.owner->object.as<BreakLine>();
  if (line && view.pending_breaks) {
    const int position = TRY(view.pending_breaks.index_of(line));
    if (position >= 1) {
      TRY(view.pending_breaks.remove_at(position));
      TRY(line.destroy());
      forget_object(summary);
    }
  }
  check_deleted(view, summary);
  erase_box(view, summary);
  set_aside(view, summary, object_of(summary) ? kSummaryBox : kColumnBox);
  view.target_columns();
  yugorgn(view.area, 0, 0);
  return Status::ok;
}

/// The break lines of a deleted column go with it.
Result<bool> set_aside_breaks_of(LayoutView& view, Object column) {
  bool removed = false;
  for (ReportBox** link = &view.summary_boxes; *link;) {
    ReportBox* summary = *link;
    const BreakLine line = summary->owner->object.as<BreakLine>();
    if (line && TRY(line.owner()) == column) {
      *link = summary->next;
      free_line_boxes_inside(view, *summary);
      if (view.target == summary) view.target_columns();
      check_deleted(view, *summary);
      set_aside(view, *summary, kSummaryBox);
      removed = true;
    } else {
      link = &summary->next;
    }
  }
  return removed;
}

}  // namespace

int row_pitch(const LayoutView& view) { return view.box_height + view.row_gap; }
int column_pitch(const LayoutView& view) { return view.box_width + view.column_gap; }

int count_boxes(const ReportBox* list) {
  int count = 0;
  for (; list; list = list->next) ++count;
  return count;
}

void free_boxes(ReportBox*& list) {
  if (list) repdboxs(&box_pool(), std::exchange(list, nullptr));
}

ReportBox* box_at(ReportBox* list, GraphicsPoint point) { return zrepbox(point.y, point.x, list); }

Status make_room_for_selection(LayoutView& view, int boxes) {
  view.selection_count = 0;
  if (view.selection_capacity > boxes) return Status::ok;
  if (view.selection) box_pool().free(view.selection, view.selection_capacity);
  view.selection = nullptr;
  view.selection_capacity = 0;
  view.selection = TRY(box_pool().make<ReportBox*>(boxes + 1));
  view.selection_capacity = boxes + 1;
  return Status::ok;
}

void erase_box(const LayoutView& view, const ReportBox& box) {
  const GraphicsState state = yugstat(view.area);
  yugsclr(view.area, state.background);
  yugrect(view.area, box.column, box.row, box.end_column - box.column + 1,
          box.end_row - box.row + 1, true);
  yugsclr(view.area, state.colour);
}

void snap_box(const LayoutView& view, ReportBox& box) {
  const ReportBox& area = view.target ? *view.target : view.frame;
  const int rows = snapped(box.row - view.title_height - area.row, row_pitch(view));
  box.row += rows;
  box.end_row += rows;
  if (&area != &view.frame) return;

  const int pitch = column_pitch(view);
  const int columns = snapped(box.column - view.frame.column - view.column_gap, pitch);
  box.column += columns;
  box.end_column += columns;
  const int width = box.end_column - box.column + 1;
  if (width < view.box_width) {
    box.end_column = box.column + view.box_width - 1;
  } else if (const int rest = (width - view.box_width) % pitch; rest > 0) {
    box.end_column += pitch - rest;
  }
}

void boxupdt(ReportBox& box, GraphicsPoint top_left, GraphicsPoint bottom_right,
             const LayoutView& view) {
  erase_box(view, box);
  box.column = top_left.x;
  box.row = top_left.y;
  box.end_column = bottom_right.x;
  box.end_row = bottom_right.y;
  snap_box(view, box);
}

Status boxsum(LayoutView& view, int& count) {
  const BreakLine targeted = view.target_break_line();
  view.target = nullptr;
  for (const ReportBox* box = view.summary_boxes; box; box = box->next) erase_box(view, *box);
  free_boxes(view.summary_boxes);
  free_boxes(view.line_boxes);

  int bottom = view.frame.end_row;
  const auto take_target = [&](ReportBox& box, BreakLine line) {
    if (line && line == targeted) view.target = &box;
  };
  if (view.pending_breaks) {
    // The predicate answers yes for the lines that show something.
    const auto shown = TRY(view.pending_breaks.select_from(Method::is_pct_only));
    TRY(for_each(shown.handle(), [&](BreakLine line) -> Status {
      ReportBox& box = *TRY(new_summary_box(view, bottom, line));
      take_target(box, line);
      bottom = box.end_row;
      return Status::ok;
    }));
  }
  if (const BreakLineList lines = report_data().break_lines) {
    TRY(for_each(lines, [&](BreakLine line) -> Status {
      ReportBox& box = *TRY(new_summary_box(view, bottom, line));
      take_target(box, line);
      const int first_row = box.row + view.title_height + row_pitch(view);
      const int statements = TRY(make_line_boxes(view, line, first_row, count));
      box.end_row = first_row + std::max(statements, 1) * row_pitch(view);
      bottom = box.end_row;
      return Status::ok;
    }));
  }
  if (!view.target) view.target_columns();
  return Status::ok;
}

Status boxdlt(LayoutView& view) {
  if (view.selection_count == 0) {
    return view.targets_columns() ? Status::ok : delete_target_summary(view);
  }
  bool summaries_removed = false;
  for (ReportBox* box : view.selected()) {
    if (!unlink(view.column_boxes, *box)) unlink(view.line_boxes, *box);
    erase_box(view, *box);
    check_deleted(view, *box);
    DeletedKind kind = kNoObject;
    if (object_of(*box) && box->row < view.frame.end_row) {
      kind = kColumnBox;
      summaries_removed |= TRY(set_aside_breaks_of(view, box->owner->object));
    } else if (object_of(*box)) {
      kind = kLineBox;
    }
    set_aside(view, *box, kind);
  }
  view.selection_count = 0;
  if (summaries_removed) yugorgn(view.area, 0, 0);
  return Status::ok;
}

}  // namespace vyx::winmod
