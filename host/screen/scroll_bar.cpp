// Scroll bars.
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/control.h"
#include "hostif/services/windows.h"

namespace vyx::host {
namespace {

/// Its cells count from 1 along its axis: an arrow, the track with the thumb, and an arrow.
class ScrollBar final : public Control {
 public:
  // The bar starts as a single cell and is then stretched along its axis. The request is copied,
  // but its values stay behind a pointer, so the thumb follows them at the next draw.
  ScrollBar(Pane& its_pane, const ScrollBarRequest& request)
      : Control(its_pane, {request.place.row, request.place.column, 1, 1}), request_(request) {
    (is_vertical() ? place.rows : place.columns) = request.length;
  }

  void draw(const Surface& surface, bool focused) override {
    const Look look{.focused = focused};
    surface.fill({1, 1, place.rows, place.columns}, look, "░");
    surface.write(at(thumb()), "█", look);
    // The arrows come last: on a bar of 3 cells the thumb can land on cell 3, and the arrow covers
    // it.
    surface.write(at(1), is_vertical() ? "▲" : "◄", look);
    surface.write(at(request_.length), is_vertical() ? "▼" : "►", look);
    if (focused) surface.set_cursor(at(thumb()));
  }

  Reply take(const Input& input) override {
    using enum ScrollAction;
    const int cell = is_vertical() ? input.place.row : input.place.column;
    if (input.is_click()) return click(cell);
    switch (input.key) {
      // Arrow keys across the axis are refused, which lets the window use them to move the focus.
      case Key::up: return is_vertical() && scroll(line_back);
      case Key::down: return is_vertical() && scroll(line_forward);
      case Key::left: return !is_vertical() && scroll(line_back);
      case Key::right: return !is_vertical() && scroll(line_forward);
      case Key::wheel_up: return scroll(line_back);
      case Key::wheel_down: return scroll(line_forward);
      case Key::page_up: return scroll(page_back);
      case Key::page_down: return scroll(page_forward);
      case Key::home: return scroll(start);
      case Key::end: return scroll(end);
      case Key::drag: return holds_thumb_ && scroll(track, position_at(cell));
      default: return false;
    }
  }

  std::string_view hint() const override { return "Arrows Scroll"; }

 private:
  bool is_vertical() const { return request_.axis == ScrollAxis::vertical; }
  Position at(int cell) const { return is_vertical() ? Position{cell, 1} : Position{1, cell}; }
  // At least 1, because position_at divides by it.
  int steps() const { return std::max(request_.length - 3, 1); }

  // At least 1, as a page that holds everything would make thumb divide by zero.
  std::int64_t range() const {
    return std::max<std::int64_t>(request_.values->maximum - request_.values->page, 1);
  }

  // With 13 cells there are 10 steps; position 50 in a range of 100 gives 2 + 50 * 10 / 100 = cell
  // 7. A position beyond the range stops next to an arrow.
  int thumb() const {
    return 2 + limited(static_cast<int>(request_.values->position * steps() / range()), 0, steps());
  }

  // The reverse of thumb: cell 7 gives 5 * 100 / 10 = 50, and a drag past either end gives 0 or
  // the whole range.
  std::int64_t position_at(int cell) const {
    return limited(cell - 2, 0, steps()) * range() / steps();
  }

  // The bar changes no position itself; the thumb moves once the values behind the request do.
  bool scroll(ScrollAction action, std::int64_t position = 0) const {
    request_.scroll(action, position, request_.axis, request_.context);
    return true;
  }

  bool click(int cell) {
    // Each click decides anew whether a later drag moves the thumb, so a drag that began on the
    // track or an arrow is refused.
    holds_thumb_ = cell == thumb();
    if (holds_thumb_) return true;
    if (cell == 1) return scroll(ScrollAction::line_back);
    if (cell == request_.length) return scroll(ScrollAction::line_forward);
    return scroll(cell < thumb() ? ScrollAction::page_back : ScrollAction::page_forward);
  }

  ScrollBarRequest request_;
  bool holds_thumb_ = false;
};

}  // namespace

void install_scroll_bars(Session& host) {
  host.provide(wuxgbar, [](Pane* pane, const ScrollBarRequest& request) -> Result<Control*> {
    return add_control<ScrollBar>(*pane, request);
  });
}

}  // namespace vyx::host
