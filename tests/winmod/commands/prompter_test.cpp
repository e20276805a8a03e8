// The PROMPTER: a new user is led page by page to a report, and can step back or leave.
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

// Starts each test in a session whose REPORT statement says PROMPT and names no column, so the
// first page is up when the test body begins. A derived fixture that needs another start overrides
// SetUp, because this one opens the prompter at once.
class PrompterTest : public DisplayTest {
 protected:
  void SetUp() override { open_prompter(); }

  void open_prompter() { start(std::string{kPrompt}); }

  static constexpr std::string_view kPrompt = "REPORT DATA=sales NOCENTER LS=80 PROMPT;";

  static Definition column(std::string_view name) {
    return must(winmod::report_data().columns.find_by_name(name));
  }

  // The column must exist, or the look-up through column() fails the test. A search that finds no
  // break gives a BreakLine that is false in a condition, and the test of the back step relies on
  // that.
  static BreakLine break_after(std::string_view name) {
    return *winmod::report_data().break_lines.search(Method::is_owned_by, column(name),
                                                     named(Attr::location, Location::after));
  }

  /// From the first page to the usage of the first of the chosen columns.
  void choose(std::initializer_list<std::string_view> names) {
    press(Key::f3);
    // An ASSERT returns from this helper alone. After a wrong title the clicks and the last F3 are
    // skipped, but the calling test still goes on to its own checks.
    ASSERT_EQ(title(), "DATA COLUMNS");
    for (const std::string_view name : names) click(name);
    press(Key::f3);
  }
};

/// Printing a report leaves the windows alone only when they are not open.
class PrompterRoadTest : public PrompterTest {
 protected:
  // Left empty because the test prints its reference pages first and then calls open_prompter()
  // itself.
  void SetUp() override {}
};

TEST_F(PrompterRoadTest, LeadsPageByPageToAGroupedReportWithAStatisticAFormatAndABreak) {
  // These statements say in code what the answers below say by clicks and typing. The first
  // printed page is compared with the window at the very end, so an answer that went astray
  // anywhere on the road shows up there.
  const std::vector<std::string> pages = printed(
      // The list gave region the width of its name.
      "DATA=sales NOCENTER LS=80; COLUMN region units; DEFINE region / GROUP WIDTH=6 'Area';"
      "DEFINE units / MEAN FORMAT=DOLLAR8.2 WIDTH=9;"
      "BREAK AFTER region / OL DOL SKIP SUMMARIZE SUPPRESS;");
  open_prompter();
  EXPECT_EQ(title(), "PROMPTER");
  EXPECT_THAT(window_text(), HasSubstr("(*) All"));
  click("500");
  choose({"region", "units"});
  // The 500 chosen on the first page holds while the questions are being asked. Once the prompter
  // has ended the limit is -1, which stands for all observations.
  EXPECT_EQ(report_block().observation_limit, 500);
  EXPECT_THAT(window_text(), HasSubstr("How is region to be used?"));

  click("GROUP");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("How is region to look?"));
  fill("Header", "Area");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("Is there to be a break after each value of region?"));
  click("Yes");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("[x] Overline"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Skip a line"));
  // Overline and the skipped line are already marked, so one click is enough. The BREAK statement
  // above also has SUMMARIZE and SUPPRESS, which must therefore come from the page's own defaults
  // for the final comparison to hold.
  click("Double overline");
  press(Key::f3);

  EXPECT_THAT(window_text(), HasSubstr("How is units to be used?"));
  EXPECT_THAT(window_text(), HasSubstr("(*) ANALYSIS"));
  // Accepting ANALYSIS leads to the question about a statistic. For region, which is GROUP, the
  // question about its look came next instead.
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("(*) SUM"));
  click("MEAN");
  press(Key::f3);
  fill("Format", "dollar8.2");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("There are no more questions."));
  press(Key::f3);

  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(report_block().observation_limit, -1);
  EXPECT_EQ(winmod::prompter_page(), nullptr);
  EXPECT_EQ(window_text(), pages.front());
}

TEST_F(PrompterTest, BackStepsToTheQuestionBeforeAndUndoesTheBreak) {
  choose({"region", "units"});
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("How is region to be used?"));  // there is no column before

  click("GROUP");
  press(Key::f3);
  // Going on and coming back shows that the page reads its mark from the stored answer: GROUP is
  // marked now, not the initial usage.
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("(*) GROUP"));
  press(Key::f3);
  press(Key::f3);
  click("Yes");
  press(Key::f3);
  ASSERT_TRUE(break_after("region"));
  // The break was made when Yes was accepted. Stepping back from its options removes it again and
  // marks No, so F3 from here goes straight to units and passes over the options page.
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("(*) No"));
  EXPECT_FALSE(break_after("region"));

  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("How is units to be used?"));
  // Two F3 lead from the usage of units over its statistic to its look. The three steps back then
  // pass the statistic and the usage, and arrive at the first question about region, not at its
  // question about a break.
  press(Key::f3);
  press(Key::f3);
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("Which statistic of units is to be shown?"));
  press(Key::page_up);
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("How is region to be used?"));
}

TEST_F(PrompterTest, LeavingTheListOfColumnsLeavesThePrompterWithAllObservations) {
  click("100");
  press(Key::f3);
  ASSERT_EQ(title(), "DATA COLUMNS");
  // No prompter page is open while the list of columns is up, so Esc on the list has to reset the
  // observation limit itself, without a page to do it.
  EXPECT_EQ(winmod::prompter_page(), nullptr);
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(report_block().observation_limit, -1);
}

TEST_F(PrompterTest, ApplyShowsTheAnswerInTheReportAndAsksAgain) {
  choose({"region", "units"});
  press(Key::f3);
  fill("Header", "Area");
  // The refresh command applies the typed header without moving on: the same page asks again with
  // Area filled in, and the report behind it already has the new header.
  command("refresh");
  EXPECT_THAT(window_text(), HasSubstr("How is region to look?"));
  EXPECT_THAT(window_text(), HasSubstr("Header     Area"));
  EXPECT_THAT(screen(), testing::ContainsRegex("\n  Area +units\n"));
}

TEST_F(PrompterTest, CancelLeavesForTheReportWithAllObservations) {
  click("100");
  choose({"product"});
  // This accepts the usage of product, so the Esc comes in the middle of a column. The windows and
  // the prompter's items must be gone afterwards, while the chosen column stays in the report.
  press(Key::f3);
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(winmod::prompter_page(), nullptr);
  EXPECT_EQ(winmod::repwpk(WindowId::data_columns), nullptr);
  EXPECT_EQ(winmod::report_data().prompter_items, nullptr);
  EXPECT_EQ(report_block().observation_limit, -1);
  EXPECT_THAT(window_text(), HasSubstr("product"));
}

TEST_F(PrompterTest, AnAnswerThatDoesNotFitKeepsThePage) {
  choose({"region", "units"});
  click("ANALYSIS");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("A character variable cannot be ANALYSIS"));
  // The first F3 brought up the message, and this one only dismisses it. The question returns with
  // the stored usage still DISPLAY.
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("How is region to be used?"));
  EXPECT_EQ(must(column("region").usage()), Usage::display);
  click("DISPLAY");
  // Four F3 lead over the usage and look of region, then the usage and statistic of units. A
  // DISPLAY column gets no question about a break, or a fifth would be needed.
  press(Key::f3);
  press(Key::f3);
  press(Key::f3);
  press(Key::f3);
  ASSERT_THAT(window_text(), HasSubstr("How is units to look?"));

  struct Case {
    const char* format;
    const char* width;
    const char* message;
  };
  // Each case spoils one of the two fields. The width 97 is a proper number but exceeds the line
  // size of 80. After each refusal both stored values must be as before, even the one whose field
  // was acceptable.
  for (const auto& [format, width, said] :
       {Case{"$8.", "9", "units is numeric and cannot take a format that begins with $."},
        Case{"nosuch8.", "9", "The format NOSUCH8. of units was not found."},
        Case{"", "0", "The width must be a number from 1 to the line size."},
        Case{"", "97", "The width must be a number from 1 to the line size."},
        Case{"", "wide", "The width must be a number from 1 to the line size."}}) {
    SCOPED_TRACE(format + std::string{" "} + width);
    fill("Format", format);
    fill("Width", width);
    press(Key::f3);
    EXPECT_THAT(window_text(), HasSubstr(said));
    press(Key::f3);
    EXPECT_THAT(window_text(), HasSubstr("How is units to look?"));
    EXPECT_EQ(must(column("units").format()), "");
    EXPECT_EQ(must(column("units").width()), 9);
  }

  fill("Format", "comma.");
  fill("Width", "12");
  press(Key::f3);
  EXPECT_EQ(must(column("units").format()), "COMMA.");
  // One answer sets two attributes: the typed 12 becomes the column's length as well as its width.
  EXPECT_EQ(must(column("units").length()), 12);
  EXPECT_EQ(must(column("units").width()), 12);
}

TEST_F(PrompterTest, AQuestionMarkForTheFormatOffersTheListOfFormats) {
  choose({"units"});
  press(Key::f3);
  press(Key::f3);
  fill("Format", "?");
  press(Key::f3);
  ASSERT_EQ(title(), "FORMATS");
  // The question mark is a request and must not be stored as a format. The choice from the list
  // goes into the page's field first, and reaches the column with the F3 after that.
  EXPECT_EQ(must(column("units").format()), "");
  click("COMMA");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("How is units to look?"));
  EXPECT_THAT(window_text(), HasSubstr("Format     COMMA"));
  press(Key::f3);
  EXPECT_THAT(std::string{must(column("units").format())}, testing::StartsWith("COMMA"));
}

TEST_F(PrompterTest, TheKeyboardStartsOnWhatEachPageAsks) {
  choose({"region", "units"});
  // There is no click before the keys, so they work only if the keyboard starts on the usage
  // buttons, and on the next page in the Format field. The button reached must not be DISPLAY,
  // since a break is asked about at the end.
  press(Key::down, 2);
  type(" ");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("How is region to look?"));
  type("$8.");
  press(Key::f3);
  EXPECT_EQ(must(column("region").format()), "$8.");
  EXPECT_THAT(window_text(), HasSubstr("Is there to be a break after each value of region?"));
}

// Space picks the button that the keyboard is on. If a fresh page put the keyboard on its first
// button instead of the marked one, a stray space would change the answer.
TEST_F(PrompterTest, SpaceOnAFreshPageKeepsTheAnswerItShows) {
  type(" ");
  EXPECT_THAT(window_text(), HasSubstr("(*) All"));
  choose({"units"});
  type(" ");
  EXPECT_THAT(window_text(), HasSubstr("(*) ANALYSIS"));
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("Which statistic of units is to be shown?"));
  type(" ");
  EXPECT_THAT(window_text(), HasSubstr("(*) SUM"));
}

TEST_F(PrompterTest, APageThatAsksAboutAColumnGivesWayToTheLastWhenNoneIsWalked) {
  // Esc ends the prompter, so no column is being walked when the four pages are opened directly.
  press(Key::escape);
  for (const WindowId id : {WindowId::prompt_statistic, WindowId::prompt_format,
                            WindowId::prompt_break, WindowId::prompt_break_options}) {
    SCOPED_TRACE(static_cast<int>(id));
    open(id);
    EXPECT_THAT(window_text(), HasSubstr("There are no more questions."));
    press(Key::escape);
  }
}

TEST_F(PrompterTest, ThePagesThatNothingOpensShowTheirOwnFieldsOnly) {
  press(Key::escape);
  open(WindowId::prompt_advice);
  EXPECT_THAT(window_text(), HasSubstr("Cancel leaves the prompter and keeps the report."));
  press(Key::escape);
  open(WindowId::prompt_restart);
  EXPECT_THAT(window_text(), HasSubstr("( ) 100       ( ) 500       ( ) 1000      ( ) All"));
  EXPECT_EQ(winmod::prompter_page()->toggles.size(), 5u);  // the radio box and its buttons
  press(Key::f3);
  EXPECT_EQ(title(), "DATA COLUMNS");
}

class PrompterWithColumnsTest : public PrompterTest {
 protected:
  // The COLUMN statement has already chosen the columns, which leaves nothing to ask.
  void SetUp() override { start("REPORT DATA=sales NOCENTER PROMPT; COLUMN region units;"); }
};

TEST_F(PrompterWithColumnsTest, StartsOnTheLastPageOverTheReport) {
  EXPECT_THAT(window_text(), HasSubstr("There are no more questions."));
  EXPECT_THAT(screen(), HasSubstr("region"));
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(winmod::prompter_page(), nullptr);
}

}  // namespace
}  // namespace vyx::test
