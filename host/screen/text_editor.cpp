// The text editor: a control that fills its window, with the numbers of the lines at its left.
#include <fmt/format.h>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/control.h"
#include "host/screen/edited_text.h"
#include "host/screen/geometry.h"
#include "hostif/display_text.h"
#include "hostif/services/command_line.h"
#include "hostif/services/editor_window.h"
#include "hostif/services/supervisor.h"

namespace vyx::host {
namespace {

/// More lines and columns than any window has, and than any text.
constexpr int kEndless = 1'000'000;
constexpr Area kWholeWindow{1, 1, kEndless, kEndless};

/// A line's number, and a sign that the line begins further left.
constexpr int kMargin = 4;
constexpr int kTabStops = 4;

}  // namespace

// Holds a text with its cursor, and a view onto it whose corner is origin_. Keys and scroll
// commands work on the cursor, and follow_cursor brings the view after it. The services that read
// and write lines use next_line_ instead, so they do not depend on where the user is.
class TextEditor : public Control {
 public:
  TextEditor(Pane& its_pane, EditorKind kind)
      : Control(its_pane, kWholeWindow), editable_(kind == EditorKind::editable) {}

  void draw(const Surface& surface, bool focused) override {
    // The text and its cursor may have changed since the last draw, so the view is settled before
    // its lines are picked.
    follow_cursor();
    const int last = std::min(origin_.row + rows() - 1, text_.line_count());
    for (int number = origin_.row; number <= last; ++number) draw_line(surface, number, focused);
    // In a window of 80 columns the text gets 75, from column 5 to 79, and the signs stand in
    // column 80.
    const int edge = kMargin + columns() + 1;
    if (origin_.row > 1) surface.write({1, edge}, "▲");
    if (last < text_.last_written_line()) surface.write({rows(), edge}, "▼");
    if (!focused) return;
    const auto [row, column] = text_.cursor();
    surface.set_cursor({row - origin_.row + 1, kMargin + column - origin_.column + 1});
  }

  // Movement is tried first and works in both kinds of editor; a key that neither function takes
  // goes back to the window.
  Reply take(const Input& input) override { return move(input) || (editable_ && edit(input)); }

  std::string_view hint() const override { return editable_ ? "^U Delete line" : "PgDn Scroll"; }

  /// What is written at the end goes before an empty last line, which is left for typing.
  Status seek(EditorPosition position) {
    const int last = text_.line_count();
    // With three lines the next one goes to 3 if the third is empty, and to 4 otherwise.
    next_line_ = position == EditorPosition::top ? 1 : last + !text_.line(last).empty();
    return Status::ok;
  }

  Status write(std::string_view line) {
    // Stepping on after each insertion keeps a run of written lines in order, ahead of what stood
    // there before.
    text_.insert_line(next_line_++, line);
    return Status::ok;
  }

  // Reading and writing share one place in the text. The view that is returned points into the
  // text, so it must be used before the text changes.
  Result<std::string_view> read() {
    if (next_line_ > text_.last_written_line()) return Status::after_last;
    return std::string_view{text_.line(next_line_++)};
  }

  void scroll(Command code, int amount) {
    switch (code) {
      case Command::scroll_down: return scroll_lines(amount);
      case Command::scroll_up: return scroll_lines(-amount);
      case Command::scroll_right: return scroll_columns(amount);
      case Command::scroll_left: return scroll_columns(-amount);
      // Only the cursor moves here; the view comes after it when follow_cursor runs at the next
      // draw.
      case Command::scroll_to_top: return text_.move_to({1, 1});
      case Command::scroll_to_bottom: return text_.move_to({kEndless, 1});
      default: return;
    }
  }

  void run(const CommandText& command) {
    const auto code = static_cast<Command>(command.position);
    if (is_scroll(code)) {
      const bool sideways = code == Command::scroll_right || code == Command::scroll_left;
      // What counts as a page depends on the direction: the text columns sideways, the rows
      // otherwise.
      scroll(code, amount_of(command.argument(), sideways ? columns() : rows()));
    } else if (command.word.is("PAGE") || command.word.is("PAGEBACK")) {
      scroll_lines(command.word.is("PAGE") ? rows() : -rows());
    } else if (command.word.kind != CommandToken::end) {
      xncelcm();
      wuxpmsg(pane.window, message_text(Msg::command_not_valid));
    }
  }

 private:
  // At least 1 even when nothing of the pane can be seen, so that the view still has a line to
  // hold the cursor.
  int rows() const { return std::max(view_of(pane).rows, 1); }

  /// The last column of the window is for the signs that there is more.
  int columns() const { return std::max(view_of(pane).columns - kMargin - 1, 1); }

  // A number is taken as it is, within 0 and kEndless. Among words, other than those for the
  // maximum and for a page, half a page is the rule: 10 of 20 lines, and 1 rather than 0 when the
  // page is a single line.
  static int amount_of(const CommandToken& amount, int page) {
    if (amount.kind == CommandToken::number) {
      return limited(static_cast<int>(amount.value), 0, kEndless);
    }
    const ScrollWord word = xncfils(amount.text);
    if (word == ScrollWord::max) return kEndless;
    return word == ScrollWord::page ? page : std::max(page / 2, 1);
  }

  void draw_line(const Surface& surface, int number, bool focused) const {
    const int row = number - origin_.row + 1;
    const std::string& line = text_.line(number);
    // The number is set to the right in three columns, which leaves the fourth for the sign that
    // the line begins further left.
    surface.write({row, 1}, fmt::format("{:>{}}", number, kMargin - 1),
                  {.colour = Colour::gray, .focused = focused && number == text_.cursor().row});
    surface.write({row, kMargin + 1}, columns_of(line, origin_.column - 1, columns()));
    if (origin_.column > 1 && !line.empty()) surface.write({row, kMargin}, "◄");
    if (display_width(line) >= origin_.column + columns()) {
      surface.write({row, kMargin + columns() + 1}, "►");
    }
  }

  /// The view keeps to the left edge whenever the cursor can be seen from there.
  void follow_cursor() {
    const auto [row, column] = text_.cursor();
    origin_.row = revealing(row, limited(origin_.row, 1, text_.line_count() - rows() + 1), rows());
    origin_.column = column <= columns() ? 1 : revealing(column, origin_.column, columns());
  }

  // The view and the cursor move by the same count, so the cursor keeps its row on the screen
  // until an end of the text stops the view.
  void scroll_lines(int count) {
    origin_.row += count;
    text_.move_to_line(text_.cursor().row + count);
    follow_cursor();
  }

  /// The view follows the cursor, which goes to the edge of what is to be seen.
  void scroll_columns(int count) {
    // Going right, the cursor is put on what will be the last column: from 1, by 10 with 75
    // columns in view, it goes to 85, and the view must then start at 11. Going left, it is put on
    // the new first column.
    text_.move_to({text_.cursor().row, origin_.column + count + (count > 0 ? columns() - 1 : 0)});
  }

  bool move(const Input& input) {
    const int row = text_.cursor().row;
    switch (input.key) {
      case Key::up: text_.move_to_line(row - 1); break;
      case Key::down: text_.move_to_line(row + 1); break;
      case Key::left: text_.move_left(); break;
      case Key::right: text_.move_right(); break;
      case Key::home: text_.move_to({row, 1}); break;
      case Key::end: text_.move_to({row, kEndless}); break;
      case Key::wheel_up: scroll_lines(-kWheelLines); break;
      case Key::wheel_down: scroll_lines(kWheelLines); break;
      case Key::press:
      case Key::double_click:
        // The margin is taken off again: a press in column 5 of the window means the first text
        // column in view.
        text_.move_to(
            {origin_.row + input.place.row - 1, origin_.column + input.place.column - kMargin - 1});
        break;
      default: return false;
    }
    return true;
  }

  bool edit(const Input& input) {
    // From column 1 this is 4 blanks; from column 6 it is 4 - 5 % 4 = 3, which leads to column 9.
    const int to_tab_stop = kTabStops - (text_.cursor().column - 1) % kTabStops;
    switch (input.key) {
      case Key::character: text_.insert(input.text); break;
      case Key::tab: text_.insert(std::string(to_tab_stop, ' ')); break;
      case Key::enter: text_.break_line(); break;
      case Key::backspace: text_.erase_left(); break;
      case Key::delete_: text_.erase_right(); break;
      case Key::erase_line: text_.erase_line(); break;
      default: return false;
    }
    return true;
  }

  bool editable_;
  EditedText text_;
  Position origin_{1, 1};  // the line and column at the corner of the view
  int next_line_ = 1;      // to be read or written
};

}  // namespace vyx::host

// Gives the type that the services pass around its content. It belongs to vyx, so it is defined
// outside vyx::host, and it inherits the constructor because add_control builds it from a pane and
// a kind.
struct vyx::Editor final : host::TextEditor {
  using TextEditor::TextEditor;
};

namespace vyx::host {
namespace {

// The control needs a pane and the pane needs a window, so they are made in that order. The pane
// is as endless as the control, and what is visible is asked of view_of when needed.
Result<Editor*> make_editor(EditorKind kind, std::string_view title, Colour background) {
  HostWindow* window = TRY(yurgwnd(current_task(), title, WindowStyle::dialog));
  window->background = background;
  Pane& pane = *TRY(xugtpan(window, kWholeWindow, PaneKind::form));
  window->focus(pane);
  return add_control<Editor>(pane, kind);
}

}  // namespace

void install_text_editor(Session& host) {
  host.provide(xnecret, make_editor);
  host.provide(xneinqu, [](Editor* editor) { return editor->pane.window; });
  host.provide(xneseek, [](Editor* editor, EditorPosition to) { return editor->seek(to); });
  host.provide(xnewrit, [](Editor* editor, std::string_view line) { return editor->write(line); });
  host.provide(xneread, [](Editor* editor) { return editor->read(); });
  host.provide(xnescrl, [](Editor* editor, Command code, int by) { editor->scroll(code, by); });
  host.provide(xnepcmd, [](Editor* editor) { editor->run(xncgtok()); });
  host.provide(xnequit, [](Editor* editor) { wuxfwid(editor); });
}

}  // namespace vyx::host
