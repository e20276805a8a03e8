// List boxes.
#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/control.h"
#include "hostif/display_text.h"
#include "hostif/services/windows.h"

namespace vyx::host {
namespace {

// A box of lines to choose from is made in a pane by one service, changed by another and asked for
// its selection by a third. Items are numbered from 1, in the services as in current_ and top_, so
// the vector is indexed with one less. Input goes from take through move_to or click to reveal,
// which sets the current item and scrolls to it, and then to use, which marks it and answers the
// event for the program.
class ListBox final : public Control {
 public:
  ListBox(Pane& its_pane, Area its_place, std::string_view title, Colour colour, ListStyle style)
      : Control(its_pane, its_place), title_(title), colour_(colour), style_(style) {}

  void draw(const Surface& surface, bool focused) override {
    surface.frame(title_, {.bold = focused}, {.bold = true, .focused = focused && items_.empty()});
    for (int item = top_; item < top_ + lines() && item <= count(); ++item) {
      const bool selected = items_[item - 1].selected;
      surface.write(
          {2 + item - top_, 2},
          fitted((selected ? "*" : " ") + items_[item - 1].text, place.columns - 2),
          {.colour = colour_, .reverse = selected, .focused = focused && item == current_});
    }
    if (top_ > 1) surface.write({2, place.columns}, "▲");
    if (top_ + lines() <= count()) surface.write({place.rows - 1, place.columns}, "▼");
    if (focused) surface.set_cursor({2 + current_ - top_, 2});
  }

  Reply take(const Input& input) override {
    // An empty box refuses all input, so the code below can count on a current item that exists.
    if (items_.empty()) return false;
    // A click also counts as activating, so it is handled first; otherwise it would act on the
    // current item and not on the one under the mouse.
    if (input.is_click()) return click(input);
    if (input.activates()) return use(input.key == Key::enter);
    switch (input.key) {
      // At the first item the key is refused and left to the caller, as Down is at the last; the
      // page keys stop at the ends instead.
      case Key::up: return current_ > 1 ? move_to(current_ - 1) : false;
      case Key::down: return current_ < count() ? move_to(current_ + 1) : false;
      case Key::page_up: return move_to(current_ - lines());
      case Key::page_down: return move_to(current_ + lines());
      case Key::home: return move_to(1);
      case Key::end: return move_to(count());
      // The wheel moves only the view, so the current item may be out of sight until the next move
      // reveals it.
      case Key::wheel_up: scroll_to(top_ - kWheelLines); return true;
      case Key::wheel_down: scroll_to(top_ + kWheelLines); return true;
      default: return false;
    }
  }

  int state() const override { return static_cast<int>(selection().size()); }

  std::vector<int> selection() const {
    std::vector<int> numbers;
    for (int item = 1; item <= count(); ++item) {
      if (items_[item - 1].selected) numbers.push_back(item);
    }
    return numbers;
  }

  void change(const ListChange& change) {
    // One past the last item is allowed, as the place to insert at the end.
    const int first = limited(change.first, 1, count() + 1);
    // A start below 1 touches no existing item, and a count that runs too far is cut: of 5 items,
    // first 4 and count 10 give a length of 2.
    const int length = change.first < 1 ? 0 : limited(change.count, 0, count() - first + 1);
    const auto start = items_.begin() + (first - 1);
    switch (change.action) {
      case ListAction::insert:
        items_.insert(start, change.texts.begin(), change.texts.end());
        break;
      case ListAction::remove: items_.erase(start, start + length); break;
      case ListAction::select: select(first, length, true); break;
      case ListAction::deselect: select(first, length, false); break;
      case ListAction::title: title_ = change.texts.empty() ? "" : change.texts.front(); break;
    }
    // Removing items can leave the current one past the end.
    reveal(current_);
  }

 private:
  struct ListItem {
    ListItem(const std::string& its_text) : text(its_text) {}

    std::string text;
    bool selected = false;
  };

  int count() const { return static_cast<int>(items_.size()); }
  int lines() const { return std::max(place.rows - 2, 1); }
  bool is_single() const { return style_ != ListStyle::multiple; }

  void scroll_to(int top) { top_ = limited(top, 1, count() - lines() + 1); }

  void reveal(int item) {
    current_ = limited(item, 1, count());
    scroll_to(revealing(current_, top_, lines()));
  }

  void select(int first, int length, bool on) {
    // Where one item at most may be marked, the others are cleared first and only the first of the
    // range is marked. A length of 0 leaves the old mark alone.
    if (on && is_single() && length > 0) {
      select(1, count(), false);
      reveal(first);
      length = 1;
    }
    for (int i = 0; i < length; ++i) items_[first - 1 + i].selected = on;
  }

  Reply move_to(int item) {
    reveal(item);
    // With a single choice, moving to an item already selects it.
    return is_single() ? use(false) : true;
  }

  Reply use(bool as_final_choice) {
    // A single choice is marked again, not toggled, so using it twice does not clear it.
    select(current_, 1, is_single() || !items_[current_ - 1].selected);
    return as_final_choice && style_ == ListStyle::chooser ? Event::double_click : Event::control;
  }

  Reply click(const Input& input) {
    // Row 1 is the border: with item 4 on top, a click on row 3 means item 5.
    const int item = top_ + input.place.row - 2;
    // Clicks on the border or below the last item are taken but change nothing.
    if (item < top_ || item >= top_ + lines() || item > count()) return true;
    reveal(item);
    return use(input.key == Key::double_click);
  }

  std::string title_;
  Colour colour_;
  ListStyle style_;
  std::vector<ListItem> items_;
  int current_ = 1;
  int top_ = 1;
};

Result<Control*> make_list_box(Pane* pane, Area place, std::string_view title, Colour colour,
                               ListStyle style, std::span<const std::string> items) {
  ListBox* box = add_control<ListBox>(*pane, place, title, colour, style);
  box->change({.action = ListAction::insert, .texts = items});
  return box;
}

}  // namespace

void install_list_boxes(Session& host) {
  host.provide(wuxglbx, make_list_box);
  // The cast to a reference throws std::bad_cast if the control is of another kind.
  host.provide(wuxclbx, [](Control* box, const ListChange& change) {
    dynamic_cast<ListBox&>(*box).change(change);
  });
  host.provide(wuxqlbx, [](Control* box) { return dynamic_cast<ListBox&>(*box).selection(); });
}

}  // namespace vyx::host
