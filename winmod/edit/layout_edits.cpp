// The edit handler of REPORT LAYOUT: its boxes made from the report, new boxes, and what the
// pointer does to them.
#include <algorithm>
#include <vector>

#include "hostif/services/boxes.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

constexpr Command kPointerReleased = command_of(Event::pointer_released);
constexpr int kEdgeReach = 10;  // a drag that starts so near an edge of a box stretches it
constexpr Status kMoveCancelled{static_cast<std::int32_t>(0x7808)};

bool is_press(Command code) {
  using enum Event;
  const Event event = event_of(code);
  return event == press || event == second_press || event == third_press;
}

bool is_drag(Command code) {
  using enum Event;
  const Event event = event_of(code);
  return event == drag || event == second_drag || event == third_drag;
}

// Code 35: the boxes of the report's stacks.

/// The nodes of a stack that stand for a column or for a bracket: what the COLUMN statement
/// shows of it, from the top down.
std::vector<const TreeNode*> levels_of(Stack stack) {
  // A list node counts only with a bracket as its payload, and any other node only with a column.
  // Nodes without a payload, or where the two disagree, are left out, so an index into this vector
  // is a level of the COLUMN statement and not a depth in the tree.
  std::vector<const TreeNode*> levels;
  for (const TreeNode* node : *stack.path()) {
    const Definition payload = node->payload;
    if (payload && node->is_list() == payload.is_bracket()) levels.push_back(node);
  }
  return levels;
}

// A bracket without headers has nothing to show. It gets no box, yet it still counts as a level,
// which is why close() has to tell levels from rows.
bool shows_as_box(Definition item) { return !item.is_bracket() || item.has_headers(); }

// A run of neighbouring stacks that share one node at the level being laid out. It becomes one box
// as wide as all of them. `last` points into the stacks passed to run(), so they must outlive the
// span.
struct Span {
  const TreeNode* node = nullptr;
  int stacks = 0;
  const std::vector<const TreeNode*>* last = nullptr;  // the levels of its last stack
};

// Lays out the column boxes level by level, from left to right. run() finds the spans and moves x_
// over the gaps; close() turns a span into a box and moves x_ past it.
class Rebuild {
 public:
  explicit Rebuild(LayoutView& view) : view_(view) {}

  Status run(std::span<const std::vector<const TreeNode*>> stacks) {
    // The loop ends at the first level that no stack reaches. Without stacks that is level 0, so
    // no box is made, but the frame still gets its height below.
    for (std::size_t level = 0;; ++level) {
      const auto reaches = [&](const auto& levels) { return levels.size() > level; };
      if (std::ranges::none_of(stacks, reaches)) break;
      x_ = view_.frame.column + view_.column_gap;
      Span span;
      bool previous_had_node = false;
      for (std::size_t i = 0; i < stacks.size(); ++i) {
        const auto& levels = stacks[i];
        if (!reaches(levels)) {
          if (span.node) {
            // The pitch of a gap is added only when the stack after it is visited. With a node in
            // stacks 0 and 3 alone, close() at stack 1 moves x_ to position 1, stack 2 adds a
            // pitch, and so does stack 3, whose box then begins at position 3. Adding one at stack
            // 1 as well would push it too far.
            TRY(close(span, level));
          } else if (i > 0 && !previous_had_node) {
            x_ += column_pitch(view_);
          }
          previous_had_node = false;
          continue;
        }
        const TreeNode* node = levels[level];
        // Nodes are compared by address: only a bracket node that both stacks run through joins
        // them. A stack in between that ends above this level has already closed the span, so the
        // same node would begin a new box after it.
        if (span.node == node) {
          ++span.stacks;
          span.last = &levels;
        } else {
          if (span.node) {
            TRY(close(span, level));
          } else if (i > 0) {
            x_ += column_pitch(view_);
          }
          span = {node, 1, &levels};
        }
        previous_had_node = true;
      }
      // The span that reaches the last stack has no later stack to close it.
      if (span.node) TRY(close(span, level));
    }
    const int pitch = row_pitch(view_);
    // The frame is at least four row pitches high, even with no boxes at all.
    view_.frame.end_row = std::max(view_.frame.row + 4 * pitch, last_top_ + 2 * pitch);
    return Status::ok;
  }

  int made() const { return made_; }

 private:
  // Ends a span and empties it, which run() relies on to tell an open span from none. x_ moves on
  // even when no box is made, so that the later boxes of the level keep their place.
  Status close(Span& span, std::size_t level) {
    const Definition item = span.node->payload;
    const int pitch = column_pitch(view_);
    if (!shows_as_box(item)) {
      x_ += span.stacks * pitch;
      span = {};
      return Status::ok;
    }
    const auto& levels = *span.last;
    // Counts the levels that have a box, down to and including this one. If level 1 of three is a
    // bracket without headers, the item at level 2 counts as 2 and stands one row pitch below the
    // first row, leaving no empty row for the bracket.
    const auto shown =
        std::count_if(levels.begin(), levels.begin() + static_cast<long>(level) + 1,
                      [](const TreeNode* node) { return shows_as_box(node->payload); });
    ReportBox* box = repgbox(&box_pool());
    if (!box) return Status::no_memory;
    box->row =
        view_.frame.row + view_.title_height + static_cast<int>(shown - 1) * row_pitch(view_);
    box->end_row = box->row + view_.box_height;
    box->column = x_;
    // With boxes 80 wide, a gap of 10 and x_ at 10, a span of two stacks ends at 10 + 160 + 10 - 1
    // = 179, and the next box begins at 190.
    box->end_column = x_ + span.stacks * view_.box_width + (span.stacks - 1) * view_.column_gap - 1;
    box->owner->object = item;
    // New boxes go to the head of the list, so it runs from the newest to the oldest;
    // column_order() in layout_apply.cpp reverses it for that reason.
    box->next = std::exchange(view_.column_boxes, box);
    x_ = box->end_column + 1 + view_.column_gap;
    last_top_ = box->row;
    ++made_;
    span = {};
    return Status::ok;
  }

  LayoutView& view_;
  int x_ = 0;
  int last_top_ = 0;
  int made_ = 0;
};

Status rebuild(LayoutView& view) {
  // The old boxes are erased from the picture first, since their places are needed for that and
  // are gone once the lists are freed.
  erase_box(view, view.frame);
  for (const ReportBox* box = view.summary_boxes; box; box = box->next) erase_box(view, *box);
  free_boxes(view.column_boxes);
  free_boxes(view.line_boxes);
  free_boxes(view.summary_boxes);
  // The selection and the target may point at boxes that have just been freed, so both are reset
  // before anything can use them.
  view.selection_count = 0;
  view.target_columns();

  std::vector<std::vector<const TreeNode*>> stacks;
  if (const StackList list = report_block().stacks) {
    for (const Stack stack : TRY(list.items())) stacks.push_back(levels_of(stack));
  }
  Rebuild rebuilt{view};
  TRY(rebuilt.run(stacks));
  int count = rebuilt.made();
  TRY(boxsum(view, count));
  return make_room_for_selection(view, count);
}

// Code 33.

Status remake_break_boxes(LayoutView& view) {
  int count = count_boxes(view.column_boxes) + 1;
  TRY(boxsum(view, count));
  return make_room_for_selection(view, count);
}

// Code 59: the chain of new items becomes boxes at the start of a row, and the boxes already in
// that row move right to make room.

Status insert_chain(LayoutView& view) {
  if (!view.target) view.target_columns();
  const bool in_frame = view.targets_columns();
  const ReportBox& area = *view.target;
  // Among the columns, the new boxes go into the first row under the title; in a summary box, into
  // its bottom row. With end_row 200, a height of 20 and a gap of 5, that row begins at 175.
  const int y =
      in_frame ? view.frame.row + view.title_height : area.end_row - view.box_height - view.row_gap;
  ReportBox*& list = in_frame ? view.column_boxes : view.line_boxes;
  ReportBox* const old_boxes = list;
  int x = area.column + view.column_gap;
  int right = x;
  Pool& pool = *report_data().state_pool;
  // The chain is taken off the view at once, so a second Command::add finds none and does not
  // insert the same items again.
  for (AddedItem* node = std::exchange(view.chain, nullptr); node;) {
    ReportBox* box = repgbox(&box_pool());
    if (!box) return Status::no_memory;
    *box = {.row = y,
            .column = x,
            .end_row = y + view.box_height - 1,
            .end_column = x + view.box_width - 1,
            .owner = box->owner};
    // Column boxes carry an object and line boxes a LineElement; apply_layout() reads them back in
    // the same way.
    if (in_frame) {
      box->owner->object = node->object<Object>();
    } else {
      box->owner->element = static_cast<LineElement*>(node->item);
    }
    box->next = list;
    list = box;
    right = box->end_column;
    x = right + 1 + view.column_gap;
    // Steps to the next node before this one is given back to the pool.
    AddedItem* done = std::exchange(node, node->next);
    pool.free(done);
  }
  // The walk starts at the former head and so passes over the boxes just put in front of it. Among
  // the columns every row moves by the same amount, which keeps stacked boxes in line; among the
  // line boxes only the row at y moves.
  for (ReportBox* box = old_boxes; box; box = box->next) {
    if (!in_frame && box->row != y) continue;
    box->column += right - 1;
    box->end_column += right - 1;
  }
  const int boxes = count_boxes(view.column_boxes) + count_boxes(view.line_boxes);
  if (view.selection_capacity <= boxes) TRY(make_room_for_selection(view, boxes));
  return Status::ok;
}

// The pointer.

ReportBox* box_under(LayoutView& view, GraphicsPoint point) {
  ReportBox* box = box_at(view.column_boxes, point);
  return box ? box : box_at(view.line_boxes, point);
}

bool is_selected(const LayoutView& view, const ReportBox* box) {
  return std::ranges::find(view.selected(), box) != view.selected().end();
}

/// A press selects the box under it, unless that is one of a selection which is to be dragged.
void press(LayoutView& view) {
  // The point is kept in the view because the drag that follows starts from it: band, stretch and
  // move all measure from this press.
  view.press = yuggcps(view.area);
  if (ReportBox* hit = box_under(view, view.press)) {
    if (!is_selected(view, hit)) view.select_only(*hit);
  } else {
    view.selection_count = 0;
  }
  ReportBox* summary = box_at(view.summary_boxes, view.press);
  // The target is the area that a later drag is held to and that new items are put into: the
  // summary box under the pointer, or else the frame of the columns.
  view.target = summary ? summary : &view.frame;
}

GraphicsRect rect_of(const ReportBox& box) {
  const auto narrow = [](int value) { return static_cast<std::int16_t>(value); };
  return {narrow(box.column), narrow(box.row), narrow(box.end_column), narrow(box.end_row)};
}

// The comparisons are strict, so a box that only touches the band is not selected: one that ends
// at 89 is missed by a band whose left is 89 and taken by one whose left is 88.
bool overlaps(const ReportBox& box, const GraphicsRect& band) {
  return box.end_column > band.left && box.column < band.right && box.end_row > band.top &&
         box.row < band.bottom;
}

void select_by_band(LayoutView& view) {
  const GraphicsRect within = rect_of(*view.target);
  yugsmsm(view.area, &within);
  const GraphicsPoint p = view.press;
  const Result<GraphicsPoint> end = yugrbrc(view.area, p, p, false);
  GraphicsRect band;
  if (!failed(end)) {
    const GraphicsPoint e = *end;
    // The pointer may have gone up or to the left, so the corners are put in order: a press at
    // (50, 40) released at (20, 60) gives 20, 40, 50, 60.
    band = {std::min(p.x, e.x), std::min(p.y, e.y), std::max(p.x, e.x), std::max(p.y, e.y)};
  }
  for (ReportBox* list : {view.column_boxes, view.line_boxes}) {
    for (ReportBox* box = list; box; box = box->next) {
      // Once the selection is full, further boxes under the band are left out.
      if (overlaps(*box, band) && view.selection_count < view.selection_capacity) {
        view.selection[view.selection_count++] = box;
      }
    }
  }
  yugsmsm(view.area, nullptr);
}

// Answers whether the drag was used up as a stretch; false leaves it to move_selection(). For a
// box from 100 to 179, a press at 108 moves the left edge, one at 172 the right edge, and one at
// 140 neither. On a box so narrow that both edges are near, the left one wins.
bool stretch(LayoutView& view, ReportBox& box) {
  const GraphicsPoint p = view.press;
  const bool left = p.x - box.column <= kEdgeReach;
  if (!left && box.end_column - p.x > kEdgeReach) return false;
  const GraphicsPoint anchor{static_cast<std::int16_t>(left ? box.end_column : box.column),
                             static_cast<std::int16_t>(box.end_row)};
  const Result<GraphicsPoint> end = yugrbrc(view.area, anchor, p, true);
  // A failed stretch still counts as handled; otherwise drag() would go on to move the box.
  if (failed(end)) return true;
  erase_box(view, box);
  (left ? box.column : box.end_column) = (*end).x;
  snap_box(view, box);
  return true;
}

Status move_selection(LayoutView& view) {
  // The bounds start inside out, so that the first box replaces the left and top limits.
  GraphicsRect bounds{32767, 32767, 0, 0};
  for (const ReportBox* box : view.selected()) {
    bounds.left = static_cast<std::int16_t>(std::min<int>(bounds.left, box->column));
    bounds.top = static_cast<std::int16_t>(std::min<int>(bounds.top, box->row));
    bounds.right = static_cast<std::int16_t>(std::max<int>(bounds.right, box->end_column));
    bounds.bottom = static_cast<std::int16_t>(std::max<int>(bounds.bottom, box->end_row));
  }
  const GraphicsPoint p = view.press;
  // The outline of the whole selection, measured from the pointer: with the press at (120, 50), a
  // left bound of 100 becomes -20.
  const GraphicsRect relative{static_cast<std::int16_t>(bounds.left - p.x),
                              static_cast<std::int16_t>(bounds.top - p.y),
                              static_cast<std::int16_t>(bounds.right - p.x),
                              static_cast<std::int16_t>(bounds.bottom - p.y)};
  const DropResult drop = yugmvrc(view.area, relative, p);
  const ReportBox& area = *view.target;
  const GraphicsPoint d = drop.point;
  const bool outside =
      d.x < area.column || d.x > area.end_column || d.y < area.row || d.y > area.end_row;
  // Only the point of the drop is tested, not the boxes, and the edges of the target still count
  // as inside. Otherwise the selection goes to boxdlt(), just as for Command::delete_.
  if (drop.status == kMoveCancelled || outside) return boxdlt(view);
  for (ReportBox* box : view.selected()) {
    // Each box is erased at its old place before its coordinates change; all move by the same
    // distance and are then snapped one by one.
    erase_box(view, *box);
    box->column += d.x - p.x;
    box->end_column += d.x - p.x;
    box->row += d.y - p.y;
    box->end_row += d.y - p.y;
    snap_box(view, *box);
  }
  return Status::ok;
}

Status drag(LayoutView& view) {
  if (!view.target) view.target_columns();
  ReportBox* hit = box_under(view, view.press);
  if (!hit) {
    select_by_band(view);
    return Status::ok;
  }
  if (!is_selected(view, hit)) view.select_only(*hit);
  // Only a single selected box can be stretched; a larger selection is moved even when the press
  // was near an edge.
  if (view.selection_count == 1 && stretch(view, *view.selection[0])) return Status::ok;
  return move_selection(view);
}

}  // namespace

/// The edit handler of REPORT LAYOUT.
NextWindow edtdsgn(Window& window, HandlerContext context) {
  LayoutView& view = data_of<LayoutView>(window);
  const Command code = window.code;
  if (is_press(code)) {
    press(view);
    return with_code(&window, Command::none);
  }
  if (is_drag(code)) {
    TRY(drag(view));
    return with_code(&window, Command::redraw);
  }
  switch (code) {
    case Command::delete_: TRY(boxdlt(view)); return with_code(&window, Command::none);
    case Command::end:
      // Set before apply_layout(), which sends Command::run to the REPORT window.
      report_block().observation_limit = -1;
      return apply_layout(window, context, view);
    case Command::apply: return apply_layout(window, context, view);
    case Command::redraw: TRY(remake_break_boxes(view)); break;
    case Command::rebuild: TRY(rebuild(view)); return with_code(&window, Command::redraw);
    case Command::add:
      if (!view.chain) break;
      TRY(insert_chain(view));
      return with_code(&window, Command::redraw);
    default:
      if (code == kPointerReleased) return with_code(&window, Command::none);
      break;
  }
  return &window;
}

}  // namespace vyx::winmod
