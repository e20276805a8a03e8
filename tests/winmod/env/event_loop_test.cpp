// The running environment: events and their codes, the MESSAGES window, the error mode, the end.
#include "winmod/env/event_loop.h"

#include "host/screen/desktop.h"
#include "host/screen/text_entries.h"
#include "hostif/services/catalogs.h"
#include "tests/support/window_fixture.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"

namespace vyx::test {
namespace {

using namespace winmod;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The codes that the handlers of the watched window were given: "e4" to edit, "c4" to command.
std::vector<std::string> calls;

// Serves as both handlers of a watched window; kHandler tells them apart in calls. delete fails
// with no_memory, print n logs n notices, and span makes the edit handler answer no window. The
// command handler clears the code before the last line, so it answers the window even for span.
template <char kHandler>
NextWindow note_call(Window& window, HandlerContext) {
  calls.push_back(kHandler + std::to_string(static_cast<int>(window.code)));
  if (window.code == Command::delete_) return Status::no_memory;
  if (window.code == Command::print && kHandler == 'c') {
    for (int i = 1; i <= xncgtok().argument().value; ++i) log_notice(Msg::variable_not_found, i);
  }
  if (kHandler == 'c') window.code = Command::none;
  return window.code == Command::span ? nullptr : &window;
}

class EventLoopTest : public WindowTest {
 protected:
  void SetUp() override {
    directory.write("sales.csv", "region,units\nEast,1\n");
    start("REPORT DATA=sales WINDOWS;");
    ASSERT_TRUE(is_running());
    // calls belongs to the whole file and would otherwise still hold what an earlier test left in
    // it.
    calls.clear();
  }

  static Window& watch(Window& window) {
    window.edit_handler = note_call<'e'>;
    window.command_handler = note_call<'c'>;
    return window;
  }

  // Runs an event loop of its own for the window. The window needs its keys, its link and its
  // place before repevnt waits for events; run returns while that loop is still waiting, so the
  // test can click and type in it.
  void work_in(WindowId id) {
    run([id] {
      Window& window = watch(*must(repwget(id)));
      window.host->keys = report_block().keys;
      link_window(window);
      place_dialog(window);
      repevnt(&window);
    });
  }

  static std::vector<std::string> take_calls() { return std::exchange(calls, {}); }
};

TEST_F(EventLoopTest, TheReportWindowKnowsWordsOfItsOwn) {
  watch(report_window());
  const std::pair<std::string_view, int> kWords[] = {
      {"define", 4},   {"Add_Right", 21}, {"open", 61},       {"contracted", 51}, {"expand", 52},
      {"promp", 45},   {"prompter", 45},  {"save x.y", 3008}, {"saved", -1},      {"goback", 64},
      {"gobacks", -1}, {"xdouble", 57},   {"xdoubles", -1},   {"forward", 3025},  {"help", 1002}};
  // A word is matched without regard to case, some may be cut short (promp for prompter), and an
  // argument does not change the code. A word with letters too many, such as saved, gives -1, and
  // the handlers are called with it all the same.
  for (const auto& [word, code] : kWords) {
    command(word);
    EXPECT_THAT(take_calls(), ElementsAre('e' + std::to_string(code), 'c' + std::to_string(code)));
  }
}

TEST_F(EventLoopTest, EventsInADialogBecomeCodes) {
  work_in(WindowId::formats);
  click("COMMA");
  EXPECT_THAT(take_calls(), ElementsAre("e53", "c53"));
  // The line end enters the value. A changed field goes to the edit handler alone, Cancel to the
  // command handler alone and quit to the edit handler alone.
  fill("Width", "8\n");
  EXPECT_THAT(take_calls(), ElementsAre("e54"));
  click("Cancel");
  EXPECT_THAT(take_calls(), ElementsAre("c3030"));
  command("contract");
  EXPECT_THAT(take_calls(), ElementsAre("e-1", "c-1"));
  command("span");  // whose edit handler answers no window
  EXPECT_THAT(take_calls(), ElementsAre("e50", "c50"));
  command("quit");
  EXPECT_THAT(take_calls(), ElementsAre("e1"));
}

TEST_F(EventLoopTest, WhatACommandLogsIsShownInMessagesAndThenGone) {
  watch(report_window());
  command("print 12");
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("error: The variable 1 is not in the data set.\n"));
  EXPECT_THAT(window_text(), Not(HasSubstr("variable 11")));
  press(Key::down, 11);
  EXPECT_THAT(window_text(), HasSubstr("variable 12"));
  press(Key::enter);
  EXPECT_EQ(title(), "REPORT");

  log_notice(Msg::variable_not_found, std::string(60, 'x'));
  // print 0 logs nothing itself, so the window shows the notice logged just before. The 60 letters
  // cannot be broken and start a new line: two cells of indent, 60 letters and 14 more make 76,
  // and 33 blanks centre the 10 cells of the button in the same width.
  command("print 0");
  EXPECT_EQ(window_text(), "error: The variable\n  " + std::string(60, 'x') +
                               " is not in the\n  data set.\n" + std::string(8, '\n') +
                               std::string(33, ' ') + "[   OK   ]\n");
  press(Key::escape);
  command("quit");
  EXPECT_FALSE(is_running());
  EXPECT_THAT(take_log(), IsEmpty());
}

TEST_F(EventLoopTest, AFailedHandlerLeadsToTheErrorModeWhichOnlyStoresOrQuits) {
  watch(report_window());
  work_in(WindowId::order);
  command("delete");
  EXPECT_EQ(repwpk(WindowId::order), nullptr);
  EXPECT_THAT(message(), HasSubstr("Keep it with RSTORE"));
  // Drops the codes of delete. After this only the complete RSTORE may reach the handlers; the
  // nameless one and define are refused before them.
  calls.clear();

  command("rstore");
  EXPECT_THAT(message(), HasSubstr("Give the name"));
  command("define");
  EXPECT_THAT(message(), HasSubstr("Keep it with RSTORE"));
  command("rstore work.kept.report");
  EXPECT_THAT(take_calls(), ElementsAre("e34", "c34"));
  command("quit");
  // A successful store does not change the end: the exit code is still that of the failure.
  EXPECT_EQ(fatal_code, ExitCode::no_resources);
  EXPECT_THAT(take_log(), HasSubstr("There is not enough memory."));
}

TEST_F(EventLoopTest, AClosedTerminalEndsTheErrorModeToo) {
  open(WindowId::wide_break);  // which has no builder
  EXPECT_THAT(message(), HasSubstr("Keep it with RSTORE"));
  close_terminal();
  EXPECT_EQ(fatal_code, ExitCode::no_resources);
}

TEST_F(EventLoopTest, WithoutTheErrorModeAFailureEndsTheProcedureAtOnce) {
  watch(report_window());
  report_block().in_windows = false;
  command("delete");
  EXPECT_EQ(fatal_code, ExitCode::no_resources);
  EXPECT_FALSE(host::desktop().is_open());
}

TEST_F(EventLoopTest, TheProfileChoosesWhetherAFailureOffersToStoreFirst) {
  using namespace std::string_literals;
  // The fixture has already started the procedure, and the profile has to be in place before a
  // start, so that run is ended first.
  command("quit");
  for (const bool offers : {false, true}) {
    SCOPED_TRACE(offers);
    // Eight bytes, of which the first is the switch under test. The s suffix keeps the zero bytes,
    // at which a plain literal would end.
    const std::string switches = (offers ? "\1"s : "\0"s) + "\0\0\0\0\0\0\0"s;
    must(host::write_text_entry({xlprofl(), "REPORT", kProfileType},
                                {"701     ", switches, "        ", "", "", ""}));
    // The code of the first pass would otherwise satisfy the check of the second.
    fatal_code.reset();
    start("REPORT DATA=sales WINDOWS;");
    watch(report_window());
    command("delete");
    if (offers) {
      EXPECT_THAT(message(), HasSubstr("Keep it with RSTORE"));
      EXPECT_TRUE(is_running());
      command("quit");
    }
    EXPECT_EQ(fatal_code, ExitCode::no_resources);
    EXPECT_FALSE(is_running());
  }
}

TEST_F(EventLoopTest, AClosedTerminalEndsTheProgramEvenInHelp) {
  press(Key::f1);
  EXPECT_THAT(screen(), HasSubstr("The REPORT window"));
  close_terminal();
  EXPECT_FALSE(is_running());
  EXPECT_FALSE(fatal_code || host::desktop().is_open());
}

}  // namespace
}  // namespace vyx::test
