// The real program in a real terminal, which tmux provides.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "host/kernel/images.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using namespace std::chrono_literals;

// Drives the program in a tmux session by sending keys and polling the screen, and takes the
// expected text from the same report printed without windows. `vyx` writes the report file and
// returns its shell command, which `printed_page` runs directly and `open_terminal` runs in the
// session. `await` is what keeps a test in step with the program: it follows the keys and waits at
// most this long.
constexpr auto kPatience = 60s;

std::string output_of(const std::string& command) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe{popen(command.c_str(), "r"), pclose};
  std::string output;
  // `c` is an int so that EOF stays distinct from every byte. If the pipe could not be opened the
  // output is empty.
  for (int c; pipe && (c = std::getc(pipe.get())) != EOF;) output += static_cast<char>(c);
  return output;
}

/// Whether a condition comes to hold.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

class TerminalTest : public ::testing::Test {
 protected:
  /// Observation n has the amount n.
  TerminalTest() {
    std::string ledger = "entry,amount\n";
    for (int n = 1; n <= 200; ++n) ledger += fmt::format("E{:03},{}\n", n, n);
    directory.write("ledger.csv", ledger);
  }

  // The error output is dropped because a test may already have ended the server itself.
  ~TerminalTest() override { tmux("kill-server 2>/dev/null"); }

  /// The command that runs the report on pages of a size.
  std::string vyx(std::string_view mode, int lines, int columns) {
    // Each mode has its own file, so printing a page does not overwrite the report that the
    // terminal is running.
    const std::string name = fmt::format("{}.rep", mode);
    directory.write(name, fmt::format(R"(REPORT DATA=ledger {} HEADLINE LS={} PS={};
        COLUMN entry amount total; DEFINE total / COMPUTED;
        COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)",
                                      mode, columns, lines));
    return fmt::format(
        "XDG_DATA_HOME='{0}' '{1}/bin/vyx' --option DATE=no --title Ledger '{0}/{2}'",
        directory.path().string(), host::installation_directory().string(), name);
  }

  std::string printed_page(int number, int lines, int columns) {
    const std::string pages = output_of(vyx("NOWINDOWS", lines, columns));
    std::size_t start = 0;
    while (--number > 0) start = pages.find('\f', start) + 1;
    // On the last page `find` answers npos, and the count then reaches to the end of the text.
    return pages.substr(start, pages.find('\f', start) - start);
  }

  std::string tmux(const std::string& arguments) const {
    // The socket lies in the scratch directory, which gives each test its own server, and
    // /dev/null stands in for the user's configuration.
    return output_of(fmt::format("cd '{}' && tmux -u -f /dev/null -S socket {}",
                                 directory.path().string(), arguments));
  }

  void open_terminal(const std::string& script, int rows, int columns) {
    directory.write("script", script);
    tmux(fmt::format("new-session -d -x {} -y {} sh script", columns, rows));
  }

  void keys(const std::string& names) const { tmux("send-keys " + names); }
  // The quotes keep the text a single argument, or the shell would split it at its blanks.
  void command(const std::string& text) const { keys("C-x '" + text + "' Enter"); }

  /// Waits for a text on the screen, and ends the test when it does not come.
  void await(const std::string& text) const {
    std::string screen;
    if (eventually([&] { return (screen = tmux("capture-pane -p")).find(text) != screen.npos; }))
      return;
    // An ASSERT would return from this helper only; the exception leaves the test body as well.
    throw std::runtime_error(fmt::format("waited for\n{}\nbut the screen is\n{}", text, screen));
  }

  ScratchDirectory directory;
};

TEST_F(TerminalTest, AUserWorksOnAReportAndGetsTheTerminalBack) {
  // The status is saved before stty replaces it, and the final `read` keeps the session open for
  // the last look at the screen.
  open_terminal(fmt::format("echo before; stty -g >modes; {}; status=$?\n"
                            "stty -g | cmp - modes && echo restored with $status; read line",
                            vyx("WINDOWS", 21, 80)),
                24, 80);
  await(printed_page(1, 21, 80));
  keys("F8");
  await(printed_page(2, 21, 80));
  command("page 7");
  // The total runs over all pages before this one: 1 + 2 + ... + 103 = 103 * 104 / 2 = 5356.
  await("E103         103       5356\n");
  keys("F7");
  await(printed_page(6, 21, 80));

  keys("F1");
  await("It shows one page of the report");
  keys("F3");
  await(printed_page(6, 21, 80));

  command("rstore work.reports.kept");
  await("The report is stored as WORK.REPORTS.KEPT.");
  command("rload work.reports.kept");
  await(printed_page(1, 21, 80));
  command("goback");
  await(printed_page(1, 21, 80));

  command("quit");
  await("before\nrestored with 0\n");
  // The alternate screen is left, mouse reporting is off and the cursor is visible.
  EXPECT_EQ(tmux("display -p '#{alternate_on} #{mouse_any_flag} #{cursor_flag}'"), "0 0 1\n");
}

TEST_F(TerminalTest, ALargeTerminalShowsThePrintedPageAndClosingItEndsTheProgram) {
  // With the hang-up signal ignored, the program has to notice for itself.
  open_terminal(fmt::format("trap '' HUP; {}; touch ended", vyx("WINDOWS", 47, 200)), 50, 200);
  // The program must have drawn its page before the terminal is taken away.
  await(printed_page(1, 47, 200));
  tmux("kill-server");
  EXPECT_TRUE(eventually([&] { return exists(directory.path() / "ended"); }));
}

}  // namespace
}  // namespace vyx::test
