// Graphics areas: what a window draws in units becomes character cells, and the keys and the mouse
// become presses, drags and double clicks at points of the area.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "host/kernel/session.h"
#include "host/screen/control.h"
#include "hostif/display_text.h"
#include "hostif/services/graphics.h"

namespace vyx::host {
namespace {

// A cell is so many units wide and high. A row of boxes one row pitch apart fills one row of cells.
constexpr int kUnitsAcross = 4;
constexpr int kUnitsDown = 16;
constexpr FontMetrics kFont{.ascent = 5, .descent = 1, .average_width = kUnitsAcross};

// The band of units that belongs to a row begins a little above the row's point, so that a box
// drawn from the top of its row pitch stays in one row.
constexpr int kLeadDown = 4;

/// The area's background, against which `wuglclr`'s colours are told apart.
const LayoutColour kBackground{.made = true};

// Rounds down for negative values too, where `/` would round towards zero: with 16, -1 gives -1
// and -17 gives -2. Otherwise points just above or left of the area would fall into its first row
// or column. The divisor must be positive.
int floor_div(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The sides on which a line leaves a cell. Lines that meet in a cell add their bits, and `glyph`
// turns the sum into a corner, a tee or a cross.
enum LineBit : std::uint8_t { kNorth = 1, kSouth = 2, kEast = 4, kWest = 8 };

/// What has been drawn into the cells in view.
class Canvas {
 public:
  struct Cell {
    std::uint8_t lines = 0;
    int flat_passes = 0;  // horizontal lines drawn through it
    bool stub = false;    // a vertical line shorter than the cell
    std::string text;
    bool filled = false;
  };

  void reset(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(std::max(rows * columns, 0)), {});
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Cells count from 0. Null means out of view, and drawing that falls there is dropped.
  Cell* at(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return &cells_[cell_index(row, column)];
  }

  // The loop is cut to the view, but the sides are judged by the line's true ends. A line from
  // column -2 to 3 therefore still gets its west bit in column 0, and shows as running on past the
  // edge.
  void horizontal(int row, int first, int last) {
    for (int column = std::max(first, 0); column <= std::min(last, columns_ - 1); ++column) {
      Cell* cell = at(row, column);
      if (!cell) return;
      ++cell->flat_passes;
      if (column > first) cell->lines |= kWest;
      if (column < last) cell->lines |= kEast;
    }
  }

  void vertical(int column, int first, int last) {
    for (int row = std::max(first, 0); row <= std::min(last, rows_ - 1); ++row) {
      Cell* cell = at(row, column);
      if (!cell) return;
      // A line within one row gets neither north nor south, so this flag is all that tells of it.
      cell->stub |= first == last;
      if (row > first) cell->lines |= kNorth;
      if (row < last) cell->lines |= kSouth;
    }
  }

  /// The glyph of a cell's lines. A box one cell high shows as brackets around blank cells.
  static std::string_view glyph(const Cell& cell) {
    const std::uint8_t bits = cell.lines;
    // An outline at 0, 0 that is 12 units wide and 11 high has both its level edges in row 0 and
    // its sides in columns 0 and 3. Column 0 is a stub with only an east bit and gives "[", column
    // 3 gives "]".
    if (cell.stub && !(bits & (kNorth | kSouth))) {
      if ((bits & kEast) && !(bits & kWest)) return "[";
      if ((bits & kWest) && !(bits & kEast)) return "]";
      return "|";
    }
    // Two level lines in one row are taken for the top and bottom of a flat box, whose inside
    // stays blank so that text can stand there. A single one is a rule and is drawn.
    if (cell.flat_passes > 1 && !(bits & (kNorth | kSouth))) return " ";
    switch (bits) {
      // A level line that begins and ends in the same column sets no bits; its pass count still
      // makes it show.
      case 0: return cell.flat_passes > 0 ? "─" : " ";
      case kEast | kWest:
      case kEast:
      case kWest: return "─";
      case kNorth | kSouth:
      case kNorth:
      case kSouth: return "│";
      case kEast | kSouth: return "┌";
      case kWest | kSouth: return "┐";
      case kEast | kNorth: return "└";
      case kWest | kNorth: return "┘";
      case kNorth | kSouth | kEast: return "├";
      case kNorth | kSouth | kWest: return "┤";
      case kEast | kWest | kSouth: return "┬";
      case kEast | kWest | kNorth: return "┴";
      default: return "┼";
    }
  }

 private:
  /// Where a cell in view is kept: row by row.
  std::size_t cell_index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int rows_ = 0;
  int columns_ = 0;
  std::vector<Cell> cells_;
};

/// The area is one control that fills its pane. Its keyboard pointer is a cell.
class GraphicsArea final : public Control {
 public:
  GraphicsArea(Pane& its_pane, const GraphicsAreaRequest& request)
      : Control(its_pane, {1, 1, its_pane.place.rows, its_pane.place.columns}), request_(request) {
    state_.background = &kBackground;
    follow_pane();
  }

  void draw(const Surface& surface, bool focused) override {
    // This also empties the canvas, so the owner's callback has to draw all that is in view at
    // every paint. What it draws through the services goes into the canvas, and the loops below
    // copy that to the surface, whose cells count from 1.
    follow_pane();
    if (request_.redraw) request_.redraw(this, request_.context);
    for (int row = 0; row < canvas_.rows(); ++row) {
      for (int column = 0; column < canvas_.columns(); ++column) {
        const Canvas::Cell& cell = *canvas_.at(row, column);
        const bool is_pointer = focused && pointer_ == Position{row, column};
        const Look look{.reverse = cell.filled || is_pointer, .focused = is_pointer};
        surface.write({row + 1, column + 1}, cell.text.empty() ? Canvas::glyph(cell) : cell.text,
                      look);
      }
    }
    if (focused) surface.set_cursor({pointer_.row + 1, pointer_.column + 1});
  }

  Reply take(const Input& input) override {
    if (input.is_mouse()) return take_mouse(input);
    if (input.is_arrow()) return move_pointer(input.key);
    // A drag by keyboard starts with D, follows the arrows and ends with a key that activates.
    // Escape gives it up without an event.
    if (input.key == Key::escape && dragging_) {
      dragging_ = false;
      return true;
    }
    if (input.key == Key::character && (input.text == "d" || input.text == "D") && !dragging_) {
      dragging_ = true;
      // The start stays in `pressed_` while the arrows move `pointer_`. The owner can read both
      // ends once the drag is reported.
      pressed_ = point_of(pointer_);
      return Event::press;
    }
    if (!input.activates()) return false;
    if (dragging_) {
      dragging_ = false;
      released_ = point_of(pointer_);
      return Event::drag;
    }
    pressed_ = point_of(pointer_);
    return input.key == Key::enter ? Event::double_click : Event::press;
  }

  std::string_view hint() const override { return dragging_ ? "Space Drop" : "D Drag"; }

  // Drawing, in units.

  void line(int x1, int y1, int x2, int y2) {
    // Lines that are neither level nor upright draw nothing. The ends are put in order because the
    // canvas expects the smaller one first.
    if (y1 == y2) {
      canvas_.horizontal(row_of(y1), column_of(std::min(x1, x2)), column_of(std::max(x1, x2)));
    } else if (x1 == x2) {
      canvas_.vertical(column_of(x1), row_of(std::min(y1, y2)), row_of(std::max(y1, y2)));
    }
  }

  void rectangle(int x, int y, int width, int height, bool filled) {
    if (!filled) {
      const int right = x + width;
      const int bottom = y + height;
      // The edges share their corner cells, where the bits of both add up: east from the top and
      // south from the left side make "┌".
      for (const int edge : {y, bottom}) line(x, edge, right, edge);
      for (const int edge : {x, right}) line(edge, y, edge, bottom);
      return;
    }
    // Colours are compared by address. A fill in the background colour wipes the cells, with their
    // text and lines; in another colour it only marks them as filled and keeps the rest.
    const bool erases = state_.colour == state_.background;
    for (int row = row_of(y); row <= row_of(y + height - 1); ++row) {
      // The last unit covered is `x + width - 1`: 8 units from 0 fill columns 0 and 1 and do not
      // touch column 2.
      for (int column = column_of(x); column <= column_of(x + width - 1); ++column) {
        Canvas::Cell* cell = canvas_.at(row, column);
        if (!cell) continue;
        if (erases) *cell = {};
        cell->filled = !erases;
      }
    }
  }

  void text(int x, int y, std::string_view text) {
    const int row = row_of(y);
    int column = column_of(x);
    for (std::string_view rest = text; !rest.empty(); ++column) {
      const Glyph glyph = first_glyph(rest);
      Canvas::Cell* cell = canvas_.at(row, column);
      // A glyph out of view or outside the clip is skipped but still uses up its column, so the
      // rest of the text keeps its place.
      if (cell && is_inside_clip(column, row))
        cell->text = std::string{rest.substr(0, glyph.bytes)};
      rest.remove_prefix(glyph.bytes);
    }
  }

  void set_clip(const GraphicsRect* clip) {
    clip_.reset();
    if (clip) clip_ = *clip;
  }

  // The pointer.

  GraphicsPoint pointer() const { return pressed_; }
  // The limits are applied when the point is read, so those set after the button was released
  // count as well.
  GraphicsPoint released() const { return confined(released_); }
  void confine(const GraphicsRect* area) {
    confinement_.reset();
    if (area) confinement_ = *area;
  }

  GraphicsState state_;
  GraphicsAreaRequest request_;

 private:
  void follow_pane() {
    place = {1, 1, pane.place.rows, pane.place.columns};
    canvas_.reset(place.rows, place.columns);
    pointer_.row = limited(pointer_.row, 0, place.rows - 1);
    pointer_.column = limited(pointer_.column, 0, place.columns - 1);
  }

  // With the origin at 0, units -4 to 11 are row 0 and 12 to 27 are row 1.
  int row_of(int y) const { return floor_div(y - state_.origin_y + kLeadDown, kUnitsDown); }
  int column_of(int x) const { return floor_div(x - state_.origin_x, kUnitsAcross); }

  GraphicsPoint point_of(Position cell) const {
    // The inverse of `row_of` and `column_of`: row 1 gives unit 20, near the middle of its band,
    // which leads back to row 1. The origin is included, so a stored point stays at its place in
    // the picture when that scrolls.
    return {static_cast<std::int16_t>(state_.origin_x + cell.column * kUnitsAcross),
            static_cast<std::int16_t>(state_.origin_y + cell.row * kUnitsDown + kLeadDown)};
  }

  bool is_inside_clip(int column, int row) const {
    if (!clip_) return true;
    return column >= column_of(clip_->left) && column <= column_of(clip_->right) &&
           row >= row_of(clip_->top) && row <= row_of(clip_->bottom);
  }

  GraphicsPoint confined(GraphicsPoint point) const {
    if (!confinement_) return point;
    // `std::clamp` needs its bounds in order. If right lies before left, the point is held at
    // left.
    point.x = static_cast<std::int16_t>(std::clamp<int>(
        point.x, confinement_->left, std::max(confinement_->left, confinement_->right)));
    point.y = static_cast<std::int16_t>(std::clamp<int>(
        point.y, confinement_->top, std::max(confinement_->top, confinement_->bottom)));
    return point;
  }

  bool move_pointer(Key arrow) {
    Position to = pointer_;
    switch (arrow) {
      case Key::up: --to.row; break;
      case Key::down: ++to.row; break;
      case Key::left: --to.column; break;
      default: ++to.column; break;
    }
    const bool vertical = arrow == Key::up || arrow == Key::down;
    const bool forward = arrow == Key::down || arrow == Key::right;
    if (to.row < 0 || to.row >= place.rows || to.column < 0 || to.column >= place.columns) {
      // A step over the edge scrolls the picture instead, and the pointer is then held in the edge
      // cell.
      scroll_one_cell(vertical ? ScrollAxis::vertical : ScrollAxis::horizontal, forward);
    }
    pointer_.row = limited(to.row, 0, place.rows - 1);
    pointer_.column = limited(to.column, 0, place.columns - 1);
    return true;
  }

  /// Scrolls by lines of the owner's until the picture has moved by a cell, or moves no more.
  void scroll_one_cell(ScrollAxis axis, bool forward) {
    if (!request_.scroll) return;
    const bool vertical = axis == ScrollAxis::vertical;
    const int cell = vertical ? kUnitsDown : kUnitsAcross;
    const int start = vertical ? state_.origin_y : state_.origin_x;
    for (int before = start;;) {
      // The callback is expected to move the origin, which is read again below. If the owner's
      // line is 5 units, going down takes four calls, since 20 is the first to reach 16. An origin
      // that did not change means the end of the picture; without that test the loop would not
      // finish there.
      request_.scroll(forward ? ScrollAction::line_forward : ScrollAction::line_back, 0, axis,
                      request_.context);
      const int now = vertical ? state_.origin_y : state_.origin_x;
      if (now == before || std::abs(now - start) >= cell) return;
      before = now;
    }
  }

  /// A press answers at once; a drag answers when the button is released away from the press.
  Reply take_mouse(const Input& input) {
    const Position cell{input.place.row - 1, input.place.column - 1};
    switch (input.key) {
      case Key::press:
        pointer_ = cell;
        pressed_ = point_of(cell);
        moved_ = false;
        return Event::press;
      case Key::double_click:
        pointer_ = cell;
        pressed_ = point_of(cell);
        return Event::double_click;
      case Key::drag:
        // Once set, this stays set until the release, so a drag that comes back to its first cell
        // still counts as one.
        moved_ |= cell != pointer_;
        pointer_ = cell;
        return true;
      case Key::release:
        if (!moved_) return Event::pointer_released;
        moved_ = false;
        pointer_ = cell;
        released_ = point_of(cell);
        return Event::drag;
      case Key::wheel_up:
      case Key::wheel_down:
        for (int line = 0; line < kWheelLines; ++line) {
          scroll_one_cell(ScrollAxis::vertical, input.key == Key::wheel_down);
        }
        return true;
      default: return false;
    }
  }

  Canvas canvas_;
  Position pointer_{0, 0};  // a cell, from 0
  GraphicsPoint pressed_;
  GraphicsPoint released_;
  std::optional<GraphicsRect> clip_;
  std::optional<GraphicsRect> confinement_;
  bool dragging_ = false;  // from the keyboard
  bool moved_ = false;     // by the mouse, since its press
};

// The cast is unchecked: the control must be one that `yuggesl` made.
GraphicsArea& area_of(Control* control) { return *static_cast<GraphicsArea*>(control); }

}  // namespace

void install_graphics(Session& host) {
  host.provide(wuglclr, [](LayoutColour& colour) {
    colour.handle = &colour;
    colour.made = true;
  });
  host.provide(yuggesl, [](Pane* pane, const GraphicsAreaRequest& request) -> Result<Control*> {
    return add_control<GraphicsArea>(*pane, request);
  });
  // What can be seen reaches to the point of the last cell, so that a line drawn there shows.
  host.provide(yuginfo, [](Control* area) {
    // 20 columns and 5 rows give 76 by 64, and a line at 64 falls in the last row.
    return AreaInfo{(area->place.columns - 1) * kUnitsAcross, (area->place.rows - 1) * kUnitsDown};
  });
  host.provide(yugstat, [](Control* area) { return area_of(area).state_; });
  host.provide(wugqfta, [](Control*) { return kFont; });
  host.provide(wugtxsz, [](Control*, std::string_view text) {
    // The width is in units: three characters of one column each measure 12, which is three cells.
    return TextSize{kFont.ascent, kFont.descent, display_width(text) * kFont.average_width};
  });
  host.provide(yugsclr, [](Control* area, const LayoutColour* colour) {
    // The pointer is kept, not a copy, and `rectangle` compares it with the background's address.
    area_of(area).state_.colour = colour;
  });
  host.provide(yugstyl, [](Control*, int) {});
  host.provide(yugline, [](Control* area, int x1, int y1, int x2, int y2) {
    area_of(area).line(x1, y1, x2, y2);
  });
  host.provide(yugrect, [](Control* area, int x, int y, int width, int height, bool filled) {
    area_of(area).rectangle(x, y, width, height, filled);
  });
  host.provide(yugtext, [](Control* area, int x, int y, std::string_view text) {
    area_of(area).text(x, y, text);
  });
  host.provide(yugclip,
               [](Control* area, const GraphicsRect* clip) { area_of(area).set_clip(clip); });
  host.provide(yugorgn, [](Control* area, int x, int y) {
    // What is drawn from now on is placed by the new origin; cells already drawn stay where they
    // are. `scroll_one_cell` watches these two values to see how far the picture has moved.
    area_of(area).state_.origin_x = x;
    area_of(area).state_.origin_y = y;
  });
  host.provide(yuggcps, [](Control* area) { return area_of(area).pointer(); });
  host.provide(yugsmsm,
               [](Control* area, const GraphicsRect* within) { area_of(area).confine(within); });
  host.provide(yugrbrc,
               [](Control* area, GraphicsPoint, GraphicsPoint, bool) -> Result<GraphicsPoint> {
                 // The points passed in are not used: the drag has been followed here already, and
                 // the answer is where it was last dropped.
                 return area_of(area).released();
               });
  host.provide(yugmvrc, [](Control* area, const GraphicsRect&, GraphicsPoint) {
    return DropResult{Status::ok, area_of(area).released()};
  });
}

}  // namespace vyx::host
