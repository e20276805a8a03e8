// Random keys and commands in the windows, from a seed: whatever a user presses, the program
// answers with a window or a message, and never crashes, hangs or touches memory it does not own.
//
// VYX_KEYS_EVENTS sets how many events a seed runs, VYX_KEYS_SEED the first seed, VYX_KEYS_SEEDS
// how many seeds, and VYX_KEYS_TRACE=1 writes each event to standard error. VYX_KEYS_REPLAY names
// a file of such events, one a line, to run again in place of the seeds while a failure is shrunk.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "tests/support/window_fixture.h"

namespace vyx::test {
namespace {

using namespace std::chrono_literals;

long setting(const char* name, long fallback) {
  const char* given = std::getenv(name);
  return given ? std::atol(given) : fallback;
}

/// The words of every window's commands, and some with the operands that they take.
const std::vector<std::string>& command_words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all = {
#define COMMAND(word, code) word,
#include "hostif/commands.def"
    };
    for (const char* word : {"CONTRACT",
                             "EXPAND",
                             "PROMPT",
                             "SAVE",
                             "GOBACK",
                             "XDOUBLE",
                             "CANCEL",
                             "OK",
                             "FORWARD",
                             "BACKWARD",
                             "TOP",
                             "BOTTOM",
                             "UNDO",
                             "PAGE 99",
                             "PAGE -3",
                             "RSTORE work.reports.random",
                             "RLOAD work.reports.random",
                             "WHERE region = 'East'",
                             "WHERE",
                             "SPAN 2",
                             "CGROW 40",
                             "CSHRINK 40",
                             "MOVE 1",
                             "BREAK 0",
                             "HELP DEFINE",
                             "NEXT 5"}) {
      all.emplace_back(word);
    }
    std::erase(all, "");
    return all;
  }();
  return words;
}

/// The reports that each run opens the windows on, in turn. A report written over several lines
/// is in parentheses, to show that its lines make one text.
const char* const kReports[] = {
    "REPORT DATA=sales WINDOWS;",
    ("REPORT DATA=sales WINDOWS HEADLINE; COLUMN region product ('Sold' units revenue) price;"
     " DEFINE region / GROUP; DEFINE product / GROUP; DEFINE units / SUM FORMAT=COMMA6.;"
     " DEFINE revenue / SUM; DEFINE price / COMPUTED FORMAT=6.2;"
     " BREAK AFTER region / OL SUMMARIZE SKIP; RBREAK AFTER / DOL SUMMARIZE;"
     " COMPUTE price; price = revenue.sum / units.sum; ENDCOMP;"),
    ("REPORT DATA=repairs WINDOWS; COLUMN workshop mechanic hours, (min mean max);"
     " DEFINE workshop / ORDER; DEFINE mechanic / GROUP;"),
    "REPORT DATA=sales NOCENTER PROMPT; COLUMN region units;",
};

const Key kKeys[] = {Key::enter,   Key::tab,        Key::back_tab, Key::backspace, Key::delete_,
                     Key::up,      Key::down,       Key::left,     Key::right,     Key::home,
                     Key::end,     Key::erase_line, Key::f1,       Key::f2,        Key::f3,
                     Key::f4,      Key::f5,         Key::f6,       Key::f7,        Key::f8,
                     Key::f9,      Key::f10,        Key::f11,      Key::f12,       Key::escape,
                     Key::page_up, Key::page_down};

/// Ends the program when an event takes longer than any answer should: that is a hang.
class Watchdog {
 public:
  Watchdog() : thread_{[this] { watch(); }} {}
  ~Watchdog() {
    {
      std::lock_guard lock{mutex_};
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

  void next(std::string event) {
    std::lock_guard lock{mutex_};
    event_ = std::move(event);
    since_ = std::chrono::steady_clock::now();
  }

 private:
  void watch() {
    std::unique_lock lock{mutex_};
    while (!woken_.wait_for(lock, 1s, [&] { return done_; })) {
      if (std::chrono::steady_clock::now() - since_ < 60s) continue;
      std::cerr << "No answer in a minute to " << event_ << '\n';
      std::abort();
    }
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  std::string event_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  bool done_ = false;
  std::thread thread_;
};

class RandomKeys : public WindowTest {
 protected:
  RandomKeys() {
    for (const char* name : {"sales.csv", "repairs.csv"}) {
      std::ifstream example{source_directory() / "examples" / name};
      std::stringstream text;
      text << example.rdbuf();
      directory.write(name, text.str());
    }
  }

  /// Runs an event as the trace writes it: "start STATEMENTS", "command WORD", "key N", "type 'C'".
  void replay(const std::string& event) {
    const std::size_t space = event.find(' ');
    const std::string kind = event.substr(0, space), rest = event.substr(space + 1);
    if (kind == "start") start(rest);
    if (kind == "command") command(rest);
    if (kind == "key") press(static_cast<Key>(std::stoi(rest)));
    if (kind == "type") type(rest.substr(1, rest.size() - 2));
  }

  /// Runs `events` random events from a seed, starting a report again whenever the last one ends.
  void drive(unsigned seed, long events) {
    std::mt19937 random{seed};
    const bool trace = setting("VYX_KEYS_TRACE", 0) != 0;
    const auto pick = [&](auto size) { return static_cast<std::size_t>(random() % size); };
    Watchdog watchdog;
    int report = 0;
    for (long event = 0; event < events; ++event) {
      std::string said;
      std::function<void()> act;
      if (!is_running()) {
        const char* statements = kReports[report++ % std::size(kReports)];
        said = fmt::format("start {}", statements);
        act = [this, statements] { start(statements); };
      } else if (const std::size_t kind = pick(20); kind < 3) {
        const std::string& word = command_words()[pick(command_words().size())];
        said = "command " + word;
        act = [this, word] { command(word); };
      } else if (kind < 12) {
        const Key key = kKeys[pick(std::size(kKeys))];
        said = fmt::format("key {}", static_cast<int>(key));
        act = [this, key] { press(key); };
      } else {
        static const std::string kTyped = " abcxyzABCXYZ0123456789.-*/'_=";
        const std::string text(1, kTyped[pick(kTyped.size())]);
        said = "type '" + text + "'";
        act = [this, text] { type(text); };
      }
      said = fmt::format("seed {} event {}: {}", seed, event, said);
      if (trace) std::cerr << said << '\n';
      watchdog.next(said);
      act();
      ASSERT_FALSE(fatal_code) << said << " ended the program with code "
                               << static_cast<int>(*fatal_code);
    }
  }
};

// Cases that the random events found, shrunk.
TEST_F(RandomKeys, CancelAfterAContractedColumnKeepsTheBreakLinesOwners) {
  start(kReports[1]);
  command("CONTRACT");
  command("LAYOUT");
  press(Key::escape);
  // The copies that CANCEL put back name the columns they came with, which the run reads again.
  EXPECT_EQ(title(), "REPORT");
  EXPECT_THAT(window_text(), testing::HasSubstr("Bolts     1,700"));
  EXPECT_THAT(window_text(), testing::HasSubstr("2,500"));
}

TEST_F(RandomKeys, AnswerEveryKeyAndCommandInEveryWindow) {
  const auto first = static_cast<unsigned>(setting("VYX_KEYS_SEED", 1));
  const long seeds = setting("VYX_KEYS_SEEDS", 1);
  const long events = setting("VYX_KEYS_EVENTS", 3000);
  if (const char* events_file = std::getenv("VYX_KEYS_REPLAY")) {
    std::ifstream replayed{events_file};
    for (std::string event; std::getline(replayed, event);) {
      if (is_running() || event.starts_with("start")) replay(event);
    }
    return;
  }
  for (long seed = 0; seed < seeds && !HasFatalFailure(); ++seed) drive(first + seed, events);
}

}  // namespace
}  // namespace vyx::test
