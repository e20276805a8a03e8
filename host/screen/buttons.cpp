// Push buttons, check boxes and radio buttons, and the services that all controls have.
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/control.h"
#include "hostif/display_text.h"
#include "hostif/services/windows.h"

namespace vyx::host {
namespace {

// Draws push buttons, check boxes and radio buttons as text, answers input on them with a control
// event, and registers their makers and the operations on controls as services of the session.
// Switch does the drawing and the input of check boxes and radio buttons, and leaves the sign and
// the change of state to virtual methods. A radio button keeps no state: its box holds the number
// of the chosen one, and the button compares that with its own. The pane holds the controls, so
// freeing a box also takes out the buttons that refer to it.
class PushButton final : public Control {
 public:
  PushButton(Pane& its_pane, Position corner, Colour colour, std::string_view text)
      : Control(its_pane, {corner.row + 1, corner.column, 1, 0}), colour_(colour) {
    // For a text of blanks alone the search gives npos, which min cuts down to the size, since
    // remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const int width = std::max(display_width(trimmed(text)) + 2, kNarrowestText);
    face_ = '[' + centred(text, width) + ']';
    // The constructor passes zero columns because the width is known only here. "Ok" needs 2 + 2
    // columns, gets the least width of 8, and with both brackets the button takes 10.
    place.columns = width + 2;
  }

  void draw(const Surface& surface, bool focused) override {
    surface.write({1, 1}, face_, {.colour = colour_, .bold = true, .focused = focused});
    // Only single-byte characters stand before the one found, so its byte index serves as a column
    // offset. On a blank button the search stops at the closing bracket.
    if (focused) surface.set_cursor({1, 1 + static_cast<int>(face_.find_first_not_of("[ "))});
  }

  Reply take(const Input& input) override {
    // The terminal reports a quick second press as double_click. It is declined here whatever
    // activates() says of it.
    return input.key != Key::double_click && input.activates() ? Reply{Event::control} : false;
  }

  std::string_view hint() const override { return "Enter Press"; }

 private:
  static constexpr int kNarrowestText = 8;

  Colour colour_;
  std::string face_;
};

/// A sign that is on or off, with a text after it and a blank column before it.
class Switch : public Control {
 public:
  Switch(Pane& its_pane, Position corner, Colour colour, std::string_view text)
      : Control(its_pane, {corner.row, corner.column, 1, kTextColumn - 1 + display_width(text)}),
        colour_(colour),
        text_(text) {}

  void draw(const Surface& surface, bool focused) override {
    // Column 1 stays blank, the sign fills 2 to 4, and the text starts at kTextColumn. "Yes" thus
    // needs 6 - 1 + 3 = 8 columns.
    surface.write({1, 2}, sign() + ' ' + text_, {.colour = colour_, .focused = focused});
    if (focused) surface.set_cursor({1, 3});
  }

  Reply take(const Input& input) override {
    if (!input.activates()) return false;
    use();
    return Event::control;
  }

 private:
  static constexpr int kTextColumn = 6;

  virtual std::string sign() const = 0;
  virtual void use() = 0;

  Colour colour_;
  std::string text_;
};

class CheckBox final : public Switch {
 public:
  using Switch::Switch;

  int state() const override { return state_; }
  void set_state(int state) override { state_ = state; }

 private:
  // Only 1 counts as checked for those who read the state, so only 1 looks it.
  std::string sign() const override { return state_ == 1 ? "[x]" : "[ ]"; }
  // From 1 it goes to 0, and from any other value to 1, so a state of 2, which looks unchecked,
  // becomes checked.
  void use() override { state_ = state_ != 1; }

  int state_ = 0;
};

class RadioBox final : public Control {
 public:
  // The empty place keeps the box from being drawn or focused. It is there to hold the chosen
  // number.
  explicit RadioBox(Pane& its_pane) : Control(its_pane, {}) {}

  void draw(const Surface&, bool) override {}
  Reply take(const Input&) override { return false; }
  int state() const override { return chosen_; }
  void set_state(int number) override { chosen_ = number; }

  // Numbers start at 1, so a chosen_ of 0 matches no button and means that none is chosen.
  int new_number() { return ++buttons_; }

 private:
  int buttons_ = 0;
  int chosen_ = 0;
};

class RadioButton final : public Switch {
 public:
  RadioButton(Pane& its_pane, RadioBox& box, Position corner, Colour colour, std::string_view text)
      : Switch(its_pane, corner, colour, text), box_(box), number_(box.new_number()) {}

  int state() const override { return box_.state() == number_; }
  // Zero changes nothing, since a button cannot name another to take its place. Setting the box to
  // 0 clears the choice.
  void set_state(int on) override {
    if (on) use();
  }
  Control& group() override { return box_; }

 private:
  std::string sign() const override { return state() ? "(*)" : "( )"; }
  void use() override { box_.set_state(number_); }

  RadioBox& box_;
  int number_;
};

template <class Kind>
Result<Control*> make_labelled(Pane* pane, Position corner, Colour colour, std::string_view text) {
  return add_control<Kind>(*pane, corner, colour, text);
}

Result<Control*> make_radio_button(Control* box, Position corner, Colour colour,
                                   std::string_view text) {
  // The caller may pass a null pointer or another kind of control; the cast gives null for both.
  auto* radio_box = dynamic_cast<RadioBox*>(box);
  if (!radio_box) return Status::bad_argument;
  // The button joins the pane of its box, where free_control looks for it.
  return add_control<RadioButton>(box->pane, *radio_box, corner, colour, text);
}

/// The buttons of a radio box go with it.
void free_control(Control* control) {
  if (!control) return;
  // The pane is fetched first because the erasure below may destroy the control, after which only
  // its address may be used.
  Pane& pane = control->pane;
  if (pane.window->last_control == control) pane.window->last_control = nullptr;
  std::erase_if(pane.controls, [&](const auto& each) {
    return each.get() == control || &each->group() == control;
  });
}

}  // namespace

void install_buttons(Session& host) {
  host.provide(wuxgpsh, make_labelled<PushButton>);
  host.provide(wuxgchk, make_labelled<CheckBox>);
  host.provide(wuxgrbx,
               [](Pane* pane) -> Result<Control*> { return add_control<RadioBox>(*pane); });
  host.provide(wuxgrbt, make_radio_button);
  host.provide(wuxcsta, [](Control* control) { return control->state(); });
  host.provide(wuxssta, [](Control* control, int state) { control->set_state(state); });
  host.provide(wuxfwid, free_control);
  host.provide(focus_control, [](Control* control) {
    control->pane.cursor = control->place.corner();
    control->pane.window->focus(control->pane);
  });
}

}  // namespace vyx::host
