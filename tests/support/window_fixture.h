// The fixture of window tests: a terminal of 80 by 24 that takes keys and shows its screen.
// The program runs on a thread of its own, but only ever in turns with the test.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/screen/input.h"
#include "host/screen/picture.h"
#include "hostif/window_ids.h"
#include "tests/support/host_fixture.h"

namespace vyx {

void PrintTo(Position place, std::ostream* stream);

namespace test {

using host::Key;

class ScriptedTerminal;

class WindowTest : public HostTest {
 protected:
  WindowTest();
  ~WindowTest() override;

  /// Closes the terminal and waits for the program to end.
  void TearDown() override;

  // Each of these returns when the program waits for input again, or has ended.

  /// Runs the statements of a report.
  void start(std::string statements);

  /// Runs anything on the program's thread; while the program waits, in the middle of that wait.
  void run(std::function<void()> work);

  /// Opens a window that no command leads to, and works in it from then on.
  void open(WindowId id);

  void press(Key key, int times = 1);
  void type(std::string_view text);

  /// Types a command on the command line and runs it. Keys typed ahead come while it runs: the
  /// program finds them when it looks for keys without waiting, and reads them before it waits.
  void command(std::string_view text, const std::vector<Key>& typed_ahead = {});

  /// Tabs to the entry that follows a caption, and types a text in place of what it holds.
  void fill(std::string_view caption, std::string_view text);

  void click(Position place);
  void click(std::string_view text) { click(find(text)); }
  void double_click(Position place);
  void double_click(std::string_view text) { double_click(find(text)); }
  void drag(Position from, Position to);
  void mouse(Key key, Position place);
  void resize(int rows, int columns);
  void close_terminal();

  // What the user sees. Rows and columns count from 1, and lines have no blanks at their ends.

  const host::Picture& picture() const;
  std::string screen() const;
  std::string line(int row) const { return picture().line(row); }
  Position cursor() const { return picture().cursor.value_or(Position{}); }

  /// The title of the window that the user works in, and what stands inside its border.
  std::string title() const;
  std::string window_text() const;

  /// The message at the foot of the screen.
  std::string message() const;

  /// What is marked in that window, and what has the focus: a line for each stretch.
  std::string marked_text() const;
  std::string focused_text() const;

  /// Where a text stands, as a whole word if it can and within that window if it can.
  Position find(std::string_view text) const;

  bool is_running() const;

  /// The code of the fatal exit, if that is how the program ended.
  std::optional<ExitCode> fatal_code;

 private:
  std::shared_ptr<ScriptedTerminal> terminal_;
};

}  // namespace test
}  // namespace vyx
