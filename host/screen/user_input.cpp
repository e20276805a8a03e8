// What each key and each use of the mouse does in a window.
#include "host/screen/user_input.h"

#include <algorithm>
#include <utility>

#include "host/screen/commands.h"
#include "host/screen/focus.h"
#include "host/screen/geometry.h"
#include "host/screen/keys.h"
#include "host/screen/painter.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// Waits on a window and turns keys, mouse input and commands into the one event that its owner
// gets back. Wait::run looks for a queued command first, then reads an input and passes it down a
// chain: mouse, open command line, whatever has the focus, focus movement, menus, key definitions.
// A handler that answers false leaves the input to the next one, true ends its handling, and an
// event ends the wait. The line editors live in the desktop but belong to a single wait.
constexpr int kLongestCommand = 2000;

/// One wait. The window's owner changes nothing during it, so its fields and controls stay.
class Wait {
 public:
  explicit Wait(ScreenWindow& window) : window_(window) {}

  // The entry editor has a copy of a field's text, which the owner may change before the next
  // wait, so it must not live on. Typed text has already been put into the field by then.
  ~Wait() {
    desktop_.entry_editor.reset();
    desktop_.command_editor.reset();
    for (Pane& pane : window_.panes) pane.painted_origin = pane.origin;
  }

  Event run() {
    settle_focus(window_);
    for (;;) {
      // Commands submitted while handling the last input are looked at before more input is read.
      if (const std::optional<Event> event = commands().take_next(window_)) return *event;
      // A window that takes nothing but commands gets its command line back whenever it was
      // closed.
      if (window_.commands_only && !desktop_.command_editor) edit_command({});
      follow_focus();
      const Input input = desktop_.next_input();
      if (input.key == Key::closed) return Event::closed;
      if (const std::optional<Event> event = take(input).event) return *event;
    }
  }

 private:
  /// Keeps an editor on the entry that has the focus.
  void follow_focus() {
    focus_ = focused_stop(window_);
    Field* field = focus_ ? focus_->field : nullptr;
    Field* entry = field && field->kind == FieldKind::entry ? field : nullptr;
    // As long as the focus stays on the same entry its editor is kept, and with it the cursor;
    // building it anew for each input would lose that.
    if (std::exchange(entry_, entry) == entry) return;
    desktop_.entry_editor.reset();
    if (entry) desktop_.entry_editor.emplace(filled_part(*entry), entry->width());
  }

  Reply take(const Input& input) {
    if (input.is_mouse()) return take_mouse(input);
    // While the command line is open it gets the keys ahead of the focus, arrows and Tab included.
    if (desktop_.command_editor) return take_on_command_line(input);
    if (input.key == Key::command_line) return edit_command({});
    // The focus comes before the arrows, so an entry or a page can use an arrow itself and give it
    // up at its edge.
    if (const Reply reply = take_at_focus(input); reply.taken) return reply;
    if (input.is_arrow()) return move_focus(input.key);
    if (input.key == Key::tab || input.key == Key::back_tab) return tab(input.key == Key::tab);
    // Without menus on show, F10 runs its definition like another key.
    if (input.key == Key::f10 && has_menus()) return use_menus(0);
    return run_key(input.key);
  }

  // Commands.

  bool edit_command(std::string_view text) {
    desktop_.command_editor.emplace(text, kLongestCommand);
    // Puts the cursor behind the text, ready to go on typing.
    desktop_.command_editor->move_to(kLongestCommand);
    return true;
  }

  bool submit(std::string_view line) {
    desktop_.message.clear();
    // The line may be a view of the command editor's own text, so the editor can go only after the
    // command is handed over.
    commands().submit(line);
    desktop_.command_editor.reset();
    return true;
  }

  bool run_key(Key key) {
    const std::string_view definition = definition_of(window_, key);
    return !definition.empty() && submit(definition);
  }

  bool take_on_command_line(const Input& input) {
    LineEditor& editor = *desktop_.command_editor;
    switch (input.key) {
      case Key::enter:
        // Only a line entered here is remembered for the up key, not a blank one nor a command
        // from a key or a menu.
        if (!trimmed(editor.text()).empty()) commands().last_typed = editor.text();
        return submit(editor.text());
      case Key::up: return edit_command(commands().last_typed);
      case Key::escape:
      case Key::command_line: desktop_.command_editor.reset(); return true;
      // A key that the editor has no use for still runs its definition.
      default: return editor.take(input) || run_key(input.key);
    }
  }

  bool has_menus() const { return desktop_.menus_shown && !window_.menus.empty(); }

  bool use_menus(std::size_t first) {
    const std::optional<MenuItem> item = choose_from_menus(window_.menus, first);
    // An unfinished command from a menu goes to the command line to be completed.
    return item && (item->is_complete ? submit(item->command) : edit_command(item->command));
  }

  // What has the focus.

  Reply take_at_focus(const Input& input) {
    if (!focus_) return false;
    if (focus_->control) return take_in_control(*focus_->control, input);
    if (entry_) return take_in_entry(input);
    if (focus_->field) return input.activates() ? Reply{Event::select} : false;
    return take_in_page(*focus_->pane, input);
  }

  Reply take_in_control(Control& control, const Input& input) {
    const Reply reply = control.take(input);
    // The owner learns through last_control which group the event came from; a control that
    // handles input without an event leaves it alone.
    if (reply.event) {
      window_.last_control = &control.group();
      desktop_.message.clear();
    }
    return reply;
  }

  Reply take_in_entry(const Input& input) {
    if (input.key == Key::enter) return entry_->modified ? Event::enter_after_typing : Event::enter;
    LineEditor& editor = *desktop_.entry_editor;
    const std::string before = editor.text();
    if (!editor.take(input)) return false;
    // Comparing the text keeps mere cursor movement from marking the entry as modified.
    if (editor.text() != before) {
      entry_->set_text(editor.text());
      entry_->modified = true;
    }
    return true;
  }

  Reply take_in_page(Pane& page, const Input& input) {
    // Remembers whether the last key typed a character. After "a" a space is written too; after an
    // arrow it is not.
    typing_ = overtype(page, input);
    if (typing_) return true;
    if (input.activates()) return window_.is_frame ? Reply{Event::select} : press_first_button();
    Position to = page.cursor;
    switch (input.key) {
      case Key::up: --to.row; break;
      case Key::down: ++to.row; break;
      case Key::left: --to.column; break;
      case Key::right: ++to.column; break;
      case Key::home: to.column = 1; break;
      case Key::end: to.column = end_of_line(page); break;
      default: return false;
    }
    // Leaving the first or last line is refused here, and take then uses the arrow to move the
    // focus.
    if (to.row < 1 || to.row > page.last_line()) return false;
    page.cursor = {to.row, limited(to.column, 1, page.last_column())};
    reveal_cursor(page);
    return Event::cursor_moved;
  }

  /// Space is a character only in the middle of typing; otherwise it marks.
  bool overtype(Pane& page, const Input& input) {
    Field* line = page.current_field();
    if (!line || line->kind != FieldKind::overtype || (input.is_space() && !typing_)) return false;
    const bool erases = input.key == Key::backspace || input.key == Key::delete_;
    if (!erases && input.key != Key::character) return false;
    // Backspace steps left first and then blanks the place it has reached.
    if (input.key == Key::backspace && page.cursor.column > 1) --page.cursor.column;
    // Places in the field count from 1: with the field at column 5 and the cursor at 8, this is 4.
    line->put(page.cursor.column - line->place.column + 1, erases ? " " : input.text);
    line->modified = true;
    page.cursor.column =
        std::min(page.cursor.column + display_width(input.text), page.last_column());
    reveal_cursor(page);
    return true;
  }

  static int end_of_line(Pane& page) {
    const Field* line = page.current_field();
    // A field at column 5 with 10 columns of text ends at 5 + 10 - 1 = 14, its last character.
    return line ? line->place.column + display_width(trimmed(line->text())) - 1 : 1;
  }

  Reply press_first_button() {
    const auto& controls = window_.panes.back().controls;
    // Enter is handed to the first control of the last pane as if it had the focus.
    return controls.empty() ? Event::select : take_in_control(*controls.front(), {Key::enter});
  }

  Reply move_focus(Key arrow) {
    const Pane* from = window_.current_pane;
    focus_towards(window_, arrow);
    Pane* to = window_.current_pane;
    if (!window_.is_frame || !from || to == from) return true;
    // In a frame the cursor crosses over in its own column, to the last line when going up and
    // otherwise to the first line in view.
    to->cursor = {arrow == Key::up ? to->last_line() : to->origin.row, from->cursor.column};
    reveal_cursor(*to);
    return Event::cursor_moved;
  }

  /// The owner knows the fields, but only the host knows where the controls are among them.
  Reply tab(bool forward) {
    if (std::ranges::all_of(window_.panes, [](Pane& pane) { return pane.controls.empty(); })) {
      return forward ? Event::next_field : Event::previous_field;
    }
    focus_next(window_, forward);
    return true;
  }

  // The mouse.

  Reply take_mouse(const Input& on_screen) {
    if (on_screen.is_click() && !desktop_.work_area().contains(on_screen.place)) {
      return click_around_windows(on_screen.place);
    }
    if (window_.commands_only) return false;
    // Places are turned from the screen's to the window's here, and to those of the thing under
    // the mouse further down.
    const Input input = on_screen.within(interior(window_));
    const bool follows_press = input.key == Key::drag || input.key == Key::release;
    // A drag or release belongs to what was pressed, even when the mouse has left it. That a
    // control was pressed is kept in the window, because the press may have ended its wait with an
    // event.
    const std::optional<Stop> stop = follows_press ? focus_ : stop_at(window_, input.place);
    if (input.is_click()) window_.holds_mouse = stop && stop->control;
    if (!stop || (follows_press && !window_.holds_mouse)) return false;
    if (input.key == Key::release) window_.holds_mouse = false;
    if (input.is_click()) {
      desktop_.command_editor.reset();
      focus_on(*stop);
    }
    const Input local = input.within(in_window(*stop->pane, stop->place));
    if (stop->control) return take_in_control(*stop->control, local);
    return input.is_click() ? click(*stop, local) : turn_wheel(*stop->pane, input.key);
  }

  Reply click_around_windows(Position place) {
    // Clicks below row 1 open the command line, or leave an open one as it is; row 1 has the
    // menus.
    if (place.row > 1) return desktop_.command_editor || edit_command({});
    const std::optional<std::size_t> menu = menu_at(window_.menus, place.column);
    return has_menus() && menu && use_menus(*menu);
  }

  Reply click(const Stop& stop, const Input& input) {
    // The click has just moved the focus, so the editor must be brought to the new entry before
    // its cursor is placed.
    follow_focus();
    if (entry_) {
      desktop_.entry_editor->move_to(input.place.column);
      return true;
    }
    if (!stop.field) {
      stop.pane->cursor = input.place;
      confine_cursor(*stop.pane);
    }
    return input.key == Key::double_click ? Event::double_click : Event::select;
  }

  Reply turn_wheel(Pane& pane, Key wheel) {
    if (!scrolls(pane)) return false;
    const int lines = wheel == Key::wheel_up ? -kWheelLines : kWheelLines;
    pane.origin.row =
        limited(pane.origin.row + lines, 1, pane.last_line() - view_of(pane).rows + 1);
    confine_cursor(pane);
    return true;
  }

  Desktop& desktop_ = desktop();
  ScreenWindow& window_;
  std::optional<Stop> focus_;
  Field* entry_ = nullptr;
  bool typing_ = false;
};

}  // namespace

// The Wait is a temporary, so its editors are gone before the caller sees the event.
Event wait_for_event(ScreenWindow& window) { return Wait{window}.run(); }

}  // namespace vyx::host
