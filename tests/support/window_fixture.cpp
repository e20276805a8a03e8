// The scripted terminal, and reading its screen.
#include "tests/support/window_fixture.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "host/screen/geometry.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/page_state.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"
#include "hostif/services/window_module.h"

namespace vyx {

// Drives a program with windows from a test, using a terminal that takes its input from the test
// and keeps the last picture shown. The program runs on a thread of its own, but the two sides
// take turns: the program gives up its turn when it reads input and none is waiting, and the test
// gives up its own when it sends input or work. Between inputs the program therefore stands still,
// and the test can look at the desktop and the picture without a lock. WindowTest turns text,
// commands and mouse moves into inputs and finds text on the screen.
void PrintTo(Position place, std::ostream* stream) {
  *stream << "row " << place.row << ", column " << place.column;
}

namespace test {

using host::Input;
using host::Picture;

// Apart from the turn, the fields have no lock of their own: only the side whose turn it is uses
// them, and the mutex in pass_turn orders their changes between the threads.
class ScriptedTerminal final : public host::Terminal {
 public:
  Area area() override { return size; }
  void show(const Picture& shown) override { picture = shown; }

  Input read() override {
    if (const std::optional<Input> input = poll()) return *input;
    pass_turn(Turn::test);
    // Work is taken out before it runs, because it may read input itself and would otherwise start
    // again in that inner read.
    if (const auto work = std::exchange(work_, {})) {
      work();
      // If the inner reads met the closing of the terminal, the outer reader must hear of it too.
      // Otherwise a resize lets it carry on.
      return {closed_ ? Key::closed : Key::resize};
    }
    return input_;
  }

  std::optional<Input> poll() override {
    if (ahead_.empty()) return std::nullopt;
    const Input input = ahead_.front();
    ahead_.pop_front();
    closed_ = input.key == Key::closed;
    return input;
  }

  bool is_running() const { return program_.joinable(); }

  /// Keys that come after the next input, while the program works on that.
  void type_ahead(const std::vector<Key>& keys) {
    // Held back until the next send, which moves them to ahead_; there read and poll find them
    // without a turn of the test.
    for (const Key key : keys) after_next_.push_back({key});
  }

  void run(std::function<void()> work) {
    if (is_running()) {
      // The program is waiting inside read, so the work runs there, on the program's thread and on
      // top of whatever it was doing.
      work_ = std::move(work);
    } else {
      program_ = std::thread{[this, work] { program(work); }};
    }
    let_program_run();
  }

  void send(const Input& input) {
    if (!is_running()) throw std::runtime_error("the program has ended");
    input_ = input;
    closed_ = input.key == Key::closed;
    ahead_ = std::exchange(after_next_, {});
    let_program_run();
  }

  Area size{1, 1, 24, 80};
  Picture picture{24, 80};

 private:
  enum class Turn { test, program };

  void program(const std::function<void()>& work) {
    std::unique_lock lock{mutex_};
    changed_.wait(lock, [&] { return turn_ == Turn::program; });
    // The work calls pass_turn, which locks the same mutex, so it must be free by then.
    lock.unlock();
    try {
      work();
    } catch (...) {
      // An exception that left the thread would end the whole process; let_program_run throws it
      // again on the test's side.
      failure_ = std::current_exception();
    }
    lock.lock();
    ended_ = true;
    turn_ = Turn::test;
    changed_.notify_all();
  }

  /// Returns when the turn comes back.
  void pass_turn(Turn to) {
    std::unique_lock lock{mutex_};
    turn_ = to;
    changed_.notify_all();
    // The condition covers a wake-up without cause and a turn that came back before the wait
    // began.
    changed_.wait(lock, [&] { return turn_ != to; });
  }

  void let_program_run() {
    pass_turn(Turn::program);
    if (!std::exchange(ended_, false)) return;
    // Joining makes is_running false, so a later run can start a new thread.
    program_.join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  std::thread program_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::test;
  Input input_{Key::resize};
  std::deque<Input> ahead_, after_next_;
  std::function<void()> work_;
  std::exception_ptr failure_;
  bool ended_ = false;
  bool closed_ = false;
};

namespace {

constexpr int kMostTabs = 60;

Area active_area() {
  const host::ScreenWindow* window = host::desktop().active;
  return window ? host::interior(*window) : Area{};
}

std::string text_in(const Picture& picture, Area area) {
  std::string text;
  for (int row = area.row; row <= area.last_row(); ++row) {
    (text += trimmed(columns_of(picture.line(row), area.column - 1, area.columns))) += '\n';
  }
  // Empty lines at the end shrink to one line feed; an area that is all blank gives just "\n".
  return text.erase(text.find_last_not_of('\n') + 1) + '\n';
}

std::string stretches(const Picture& picture, Area area, bool host::Look::*property) {
  std::string all;
  for (int row = area.row; row <= area.last_row(); ++row) {
    std::string stretch;
    // Goes one column past the area, so that a stretch reaching the right edge is closed: with
    // columns 1 to 3 marked, column 4 ends it. Blanks at the start of a stretch are skipped.
    for (int column = area.column; column <= area.last_column() + 1; ++column) {
      if (area.contains({row, column}) && picture.at({row, column}).look.*property) {
        const std::string& glyph = picture.at({row, column}).glyph;
        if (!stretch.empty() || glyph != " ") stretch += glyph;
      } else if (!stretch.empty()) {
        (all += all.empty() ? "" : "\n") += trimmed(std::exchange(stretch, {}));
      }
    }
  }
  return all;
}

std::optional<Position> find_in(const Picture& picture, Area area, std::string_view text,
                                bool as_word) {
  for (int row = area.row; row <= area.last_row(); ++row) {
    // The blank on each side gives a match at either edge a neighbour to test.
    const std::string line =
        ' ' + columns_of(picture.line(row), area.column - 1, area.columns) + ' ';
    for (auto at = line.find(text, 1); at != line.npos; at = line.find(text, at + 1)) {
      const auto joins = [](char c) { return continues_name(c) && c != '_'; };
      if (as_word && (joins(line[at - 1]) || joins(line[at + text.size()]))) continue;
      // Offsets count bytes but positions count columns, hence the display width. In plain ASCII,
      // a match at offset 3 in an area from column 5 has two characters before it and lies in
      // column 7.
      return Position{row, area.column + display_width(line.substr(1, at - 1))};
    }
  }
  return std::nullopt;
}

}  // namespace

WindowTest::WindowTest() : terminal_(std::make_shared<ScriptedTerminal>()) {
  host::desktop().substitute(terminal_);
}

WindowTest::~WindowTest() = default;

void WindowTest::TearDown() {
  // Printed before the terminal is closed, while the screen still shows where the test failed. One
  // close may end only an inner loop, so closing repeats until the thread is joined.
  if (HasFailure()) std::cout << "The last screen:\n" << screen() << "The log:\n" << take_log();
  while (is_running()) close_terminal();
}

void WindowTest::start(std::string statements) {
  run([statements = std::move(statements)] {
    must(wiinstl(kMainModule, kMainModuleImage, 1));
    // The pages are dropped; these tests look at the screen.
    PrintFile nowhere{[](PrintFile*, std::string_view) { return Status::ok; }};
    ignore(repmain("test", statements, nowhere));
  });
}

void WindowTest::run(std::function<void()> work) {
  // Work given to a running program needs no handler here: a FatalExit passes up through read to
  // the handler around the first work.
  if (is_running()) return terminal_->run(std::move(work));
  terminal_->run([this, work] {
    try {
      work();
    } catch (const host::FatalExit& exit) {
      fatal_code = exit.code;
    }
  });
}

void WindowTest::open(WindowId id) {
  run([id] {
    window_module::repevnt(window_module::repwstk(id, report_block().data_set, {}, nullptr));
  });
}

void WindowTest::press(Key key, int times) {
  for (; times > 0; --times) terminal_->send({key});
}

void WindowTest::type(std::string_view text) {
  while (!text.empty()) {
    // One input for each glyph, not for each byte, so a character of several bytes arrives whole.
    const std::string character{text.substr(0, first_glyph(text).bytes)};
    text.remove_prefix(character.size());
    terminal_->send(character == "\n" ? Input{Key::enter} : Input{Key::character, character});
  }
}

void WindowTest::command(std::string_view text, const std::vector<Key>& typed_ahead) {
  if (!host::desktop().command_editor) press(Key::command_line);
  host::desktop().command_editor.emplace(text, display_width(text));
  // Must follow the press that opens the command line, or that press would release these keys too
  // early.
  terminal_->type_ahead(typed_ahead);
  press(Key::enter);
}

void WindowTest::fill(std::string_view caption, std::string_view text) {
  const auto is_there = [&] {
    const std::string before = columns_of(line(cursor().row), 0, cursor().column - 1);
    return host::desktop().entry_editor && trimmed(before).ends_with(caption);
  };
  // Inside an entry, the text before the cursor would be the entry's own and not the caption.
  if (host::desktop().entry_editor) press(Key::home);
  for (int tabs = 0; !is_there(); ++tabs) {
    if (tabs == kMostTabs) throw std::runtime_error("no entry follows " + std::string{caption});
    press(Key::tab);
  }
  press(Key::erase_line);
  type(text);
}

void WindowTest::mouse(Key key, Position place) { terminal_->send({key, {}, place}); }

void WindowTest::click(Position place) {
  mouse(Key::press, place);
  // The press alone may end the program, and sending to an ended program throws.
  if (is_running()) mouse(Key::release, place);
}

void WindowTest::double_click(Position place) {
  click(place);
  mouse(Key::double_click, place);
  if (is_running()) mouse(Key::release, place);
}

void WindowTest::drag(Position from, Position to) {
  mouse(Key::press, from);
  mouse(Key::drag, to);
  mouse(Key::release, to);
}

void WindowTest::resize(int rows, int columns) {
  // Set before the key is sent, so that the program finds the new size when it asks. With no
  // program running, the next one starts with it.
  terminal_->size = {1, 1, rows, columns};
  if (is_running()) press(Key::resize);
}

void WindowTest::close_terminal() { press(Key::closed); }

const Picture& WindowTest::picture() const { return terminal_->picture; }

std::string WindowTest::screen() const { return text_in(picture(), picture().area()); }

std::string WindowTest::title() const {
  return host::desktop().active ? host::desktop().active->title : "";
}

std::string WindowTest::window_text() const { return text_in(picture(), active_area()); }

std::string WindowTest::message() const { return host::desktop().message; }

std::string WindowTest::marked_text() const {
  return stretches(picture(), active_area(), &host::Look::reverse);
}

std::string WindowTest::focused_text() const {
  return stretches(picture(), picture().area(), &host::Look::focused);
}

Position WindowTest::find(std::string_view text) const {
  // The active window comes before the whole screen, and whole words before parts of words, so a
  // part of a word in the active window wins over a whole word elsewhere.
  for (const Area area : {active_area(), picture().area()}) {
    for (const bool as_word : {true, false}) {
      if (const auto place = find_in(picture(), area, text, as_word)) return *place;
    }
  }
  throw std::runtime_error("the screen does not show " + std::string{text});
}

bool WindowTest::is_running() const { return terminal_->is_running(); }

}  // namespace test
}  // namespace vyx
