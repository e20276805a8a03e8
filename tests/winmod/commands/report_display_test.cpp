// Showing, paging, scrolling and refreshing the report.
#include <ranges>

#include "hostif/services/supervisor.h"
#include "hostif/services/titles.h"
#include "tests/support/replace_service.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/commands/page_display.h"
#include "winmod/commands/report_commands.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/report_panes.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// A page of 15 lines has a title line, a blank line, the header and 12 rows.
const std::string kRunningTotal = R"(DATA=ledger NOCENTER LS=80 PS=15;
  COLUMN entry amount total; DEFINE total / COMPUTED;
  COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";

// The three widths add up to 80, more than the line size of 64, so each page is split into two
// panels. The 100 rows of ledger fill 9 pages at 12 rows each, which makes 18 pages on the
// display.
const std::string kTwoPanels = R"(DATA=ledger NOCENTER LS=64 PS=15;
  COLUMN entry amount total; DEFINE entry / ID WIDTH=20; DEFINE amount / WIDTH=30;
  DEFINE total / COMPUTED WIDTH=30; COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";

struct Sample {
  const char* name;
  const char* statements;  // after the sizes in the REPORT statement
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Sample. Failure messages and test listings then show the sample's name in place of its raw bytes
// or pointers.
void PrintTo(const Sample& sample, std::ostream* stream) { *stream << sample.name; }

// The texts continue an open REPORT statement, so one without further options begins with a
// semicolon. In the first, the test of _BREAK_ keeps summary lines from being added to so_far a
// second time, and the lines around the page show the total at the moment a page starts and ends.
const Sample kSamples[] = {
    {"breaks", R"(HEADLINE HEADSKIP; COLUMN batch entry ('-Größe-' amount total);
       DEFINE batch / ORDER; DEFINE total / COMPUTED 'So/far';
       COMPUTE total; IF _BREAK_ = ' ' THEN so_far + amount.sum; total = so_far; ENDCOMP;
       BREAK AFTER batch / OL SUMMARIZE SKIP; RBREAK AFTER / DOL SUMMARIZE;
       COMPUTE BEFORE _PAGE_; LINE 'Brought forward ' so_far 6.; ENDCOMP;
       COMPUTE AFTER _PAGE_; LINE 'Carried over ' so_far 6.; ENDCOMP;)"},
    {"across", "; COLUMN entry batch,amount; DEFINE entry / GROUP ID; DEFINE batch / ACROSS;"},
    {"boxed panels", "BOX PANELS=2; COLUMN entry amount;"},
    {"no header", "NOHEADER NOCENTER;"},
    {"wrapped", "NAMED WRAP; DEFINE batch / WIDTH=40; DEFINE entry / WIDTH=40;"}};

/// The parameters are the terminal's rows and columns, and the report.
class EveryPageTest : public DisplayTest,
                      public testing::WithParamInterface<std::tuple<std::pair<int, int>, Sample>> {
};

TEST_P(EveryPageTest, IsShownAsItIsPrintedOnTheWayForwardAndBack) {
  const auto [size, sample] = GetParam();
  const auto [rows, columns] = size;
  titles().titles = {"Ledger", "of the year"};
  titles().footnotes = {"Unaudited"};
  // A page is three lines shorter than the terminal, for example PS=21 for 24 rows. It then fits
  // the window whole, and window_text() can be compared with the printed page without scrolling.
  const std::string statements =
      fmt::format("DATA=ledger LS={} PS={} {}", columns, rows - 3, sample.statements);
  const std::vector<std::string> pages = printed(statements);
  ASSERT_GT(pages.size(), 1u);

  resize(rows, columns);
  show(statements);
  for (const std::string& page : pages) {
    ASSERT_EQ(window_text(), page);
    press(Key::f8);
  }
  EXPECT_EQ(message(), "This is the last page.");
  // The F8 after the last page gave the message and left that page in place. The way back
  // therefore begins with the last page once more, and ends with an F7 that has nowhere to go.
  for (const std::string& page : pages | std::views::reverse) {
    ASSERT_EQ(window_text(), page);
    press(Key::f7);
  }
  EXPECT_EQ(message(), "This is the first page.");
}

TEST_P(EveryPageTest, IsShownAsItIsPrintedAfterJumpsOverPagesNotShown) {
  const auto [size, sample] = GetParam();
  const auto [rows, columns] = size;
  const std::string statements =
      fmt::format("DATA=ledger LS={} PS={} {}", columns, rows - 3, sample.statements);
  const std::vector<std::string> pages = printed(statements);
  ASSERT_GT(pages.size(), 2u);

  resize(rows, columns);
  show(statements);
  const int last = static_cast<int>(pages.size());
  // For 9 pages this is 8, 1, 5, 9, 2: a jump far ahead, back to the start, into the middle, to
  // the end and back again. The numbers count from 1, hence the page - 1 in the look-up.
  for (const int page : {last - 1, 1, last / 2 + 1, last, 2}) {
    command(fmt::format("page {}", page));
    ASSERT_EQ(window_text(), pages[page - 1]) << page;
  }
  command(fmt::format("page {}", last + 5));
  EXPECT_EQ(window_text(), pages.back());
  EXPECT_EQ(message(), "This is the last page.");
}

INSTANTIATE_TEST_SUITE_P(Reports, EveryPageTest,
                         testing::Combine(testing::Values(std::pair{24, 80}, std::pair{50, 200}),
                                          testing::ValuesIn(kSamples)));

TEST_F(DisplayTest, RunningTotalsStayRightAcrossJumps) {
  show(kRunningTotal);
  for (const int page : {5, 2, 8, 1, 9, 3}) {
    command(fmt::format("page {}", page));
    // Row n of ledger has the amount n, so the total in row n is n * (n + 1) / 2. Page 5 begins
    // with row 12 * 4 + 1 = 49 and the total 49 * 50 / 2 = 1225, which is right only if the rows
    // of the skipped pages were added exactly once.
    const int first = 12 * (page - 1) + 1;
    EXPECT_THAT(line(2), testing::EndsWith(fmt::format(" {}", page)));
    EXPECT_THAT(line(5), ContainsRegex(fmt::format(" {} +{}$", first, first * (first + 1) / 2)));
  }
  // Showing page 3 again must not add its rows a second time: the total stays 325.
  press(Key::f5);
  EXPECT_THAT(line(5), ContainsRegex("E025 +25 +325$"));

  // Page 0 is no page, and the display stays on page 3. A number past the end goes to the last
  // page, which has the 4 rows left over from 8 full pages, so E100 stands on the fourth line of
  // the body.
  command("page 0");
  EXPECT_THAT(line(5), HasSubstr("E025"));
  command("page 1000");
  EXPECT_THAT(line(8), ContainsRegex("E100 +100 +5050$"));
  EXPECT_EQ(message(), "This is the last page.");
}

TEST_F(DisplayTest, AJumpAmongProducedPagesProducesOnlyThePageItComesTo) {
  // The counter is static so that the replacement service can be a lambda without captures.
  static int produced = 0;
  replace_service(xppage, [](Task*) { ++produced; });
  show(kRunningTotal);
  // This passes over every page once. Each later jump must then produce one page alone and still
  // show the right running total, so it can neither start again from the first page nor carry on
  // with the total of the page it leaves.
  command("page 9");
  for (const int page : {7, 3, 1, 6, 8, 2, 4}) {
    produced = 0;
    command(fmt::format("page {}", page));
    EXPECT_EQ(produced, 1) << page;
    const int first = 12 * (page - 1) + 1;
    EXPECT_THAT(line(2), testing::EndsWith(fmt::format(" {}", page)));
    EXPECT_THAT(line(5), ContainsRegex(fmt::format(" {} +{}$", first, first * (first + 1) / 2)));
  }
  // The jumps ended on page 4, so F8 leads to page 5 and two F7 to page 3. Plain paging has to go
  // on from where the last jump left off.
  press(Key::f8);
  EXPECT_THAT(line(5), ContainsRegex(" 49 +1225$"));
  press(Key::f7, 2);
  EXPECT_THAT(line(5), ContainsRegex(" 25 +325$"));
}

TEST_F(DisplayTest, EscStopsAJumpAtThePageItHasComeToAndKeepsTheOtherKeys) {
  const std::vector<std::string> pages = printed(kRunningTotal);
  ASSERT_EQ(pages.size(), 9u);
  show(kRunningTotal);
  // The Esc is already waiting when the jump starts from page 1, so the jump gives up after one
  // step, on page 2.
  command("page 9", {Key::escape});
  EXPECT_EQ(window_text(), pages[1]);

  // The first F8 comes before the Esc, and the second after it.
  command("page 9", {Key::f8, Key::escape, Key::f8});
  // The jump stops one page on, at page 3. Both F8 are still carried out afterwards, the one typed
  // before the Esc included, which leads to page 5.
  EXPECT_EQ(window_text(), pages[4]);
  command("page 8");
  EXPECT_EQ(window_text(), pages[7]);
  press(Key::f7);
  EXPECT_EQ(window_text(), pages[6]);
}

TEST_F(DisplayTest, AJumpStopsWhenTheTerminalCloses) {
  static int produced = 0;
  replace_service(xppage, [](Task*) { ++produced; });
  show(kRunningTotal);
  // Set back after show() so that the first page is not counted. The one page left is the step the
  // jump took before it noticed that the terminal was gone.
  produced = 0;
  command("page 9", {Key::closed});
  EXPECT_FALSE(is_running());
  EXPECT_EQ(produced, 1);
}

TEST_F(DisplayTest, JumpsCountEveryPanelAsAPage) {
  const std::vector<std::string> pages = printed(kTwoPanels);
  show(kTwoPanels);
  EXPECT_EQ(message(), "More columns are on the next page.");
  // The odd numbers are first panels and the even ones second panels, so 11 is the first panel of
  // the sixth page. repgoto answers the number it came to, and F5 is needed to bring that page
  // into the window.
  for (const int page : {11, 3, 18, 6, 1, 4}) {
    EXPECT_EQ(winmod::repgoto(&winmod::report_window(), page), page);
    press(Key::f5);
    EXPECT_EQ(window_text(), pages[page - 1]);
  }

  command("run");  // starts over, but keeps the panel
  EXPECT_EQ(window_text(), pages[1]);
}

TEST_F(DisplayTest, ANewPageSizeStartsThePagesOver) {
  show(kRunningTotal);
  command("page 4");
  must(xoptist("PAGESIZE", 13));
  // The host option changes behind the window's back, and F5 has to notice it. With 13 lines there
  // is room for 10 rows, so the old page 4 means nothing any more: the report starts at E001, and
  // the second page begins with row 11 and the total 66.
  press(Key::f5);
  EXPECT_THAT(line(5), HasSubstr("E001"));
  press(Key::f8);
  EXPECT_THAT(line(5), ContainsRegex("E011 +11 +66$"));
}

TEST_F(DisplayTest, ADeferredPageCountsThePanelsThatANewLineSizeHolds) {
  // The last column starts in column 10 and is followed by 2 blanks: the first panel counts as 11
  // columns, and each further one as 13 with the space before it.
  show("DATA=ledger NOCENTER LS=80 PS=15 PANELS=9 PSPACE=2; COLUMN entry amount;");
  command("defer on");
  // The sizes lie around the steps of 11 + 13 * (n - 1): two panels need 24 columns and four need
  // 50, so 23 and 49 are each one short. At 200 there would be room for 15, and PANELS=9 sets the
  // limit.
  for (const auto& [line_size, panels] : {std::pair{23, 1}, {24, 2}, {49, 3}, {50, 4}, {200, 9}}) {
    must(xoptist("LINESIZE", line_size));
    run([] { must(winmod::produce_page(winmod::report_window(), /*turning=*/false)); });
    EXPECT_EQ(winmod::report_data().page_state->panel_count, panels) << line_size;
  }
}

TEST_F(DisplayTest, DeferHoldsBackRunsAndNewPages) {
  show(kRunningTotal);
  command("defer on");
  must(winmod::repwgdf(&winmod::report_window()).replace_headers("Item"));
  // Two commands in one line, and both must leave the old page alone: the header stays entry and
  // the first row E001. The wrong word after DEFER does not end the deferral either, as the new
  // header appears only with DEFER OFF.
  command("run; page");
  EXPECT_THAT(line(4), HasSubstr("entry"));
  EXPECT_THAT(line(5), HasSubstr("E001"));
  command("defer maybe");
  EXPECT_THAT(message(), HasSubstr("DEFER ON or DEFER OFF"));
  command("defer off");
  EXPECT_THAT(line(4), HasSubstr("Item"));
}

TEST_F(DisplayTest, ScrollsUnderTheHeadersAndStopsAtTheEdges) {
  show("DATA=ledger NOCENTER LS=100 PS=60; COLUMN entry amount;");
  // 18 of the body's 58 lines are in view, and 80 of its 102 columns.
  const struct {
    const char* command;
    Position origin;
    const char* message;
  } steps[] = {{"backward", {1, 1}, "At the top."},
               {"forward", {10, 1}, ""},
               {"forward page", {28, 1}, ""},
               {"forward nonsense", {37, 1}, ""},
               {"forward 30", {41, 1}, ""},
               {"forward", {41, 1}, "At the bottom."},
               {"backward -1", {41, 1}, "Scroll by a number, HALF, PAGE or MAX."},
               {"backward 5", {36, 1}, ""},
               {"top", {1, 1}, ""},
               {"bottom", {41, 1}, ""},
               {"right 2", {41, 3}, ""},
               {"refresh", {41, 3}, ""},
               {"right", {41, 23}, "At the right edge."},
               {"left 20", {41, 3}, ""}};
  for (const auto& step : steps) {
    command(step.command);
    EXPECT_EQ(winmod::body_pane(winmod::report_window()).origin, step.origin) << step.command;
    EXPECT_EQ(message(), step.message) << step.command;
  }
  // The body now begins at row 41, but the header above it has not scrolled away.
  EXPECT_THAT(line(4), testing::StartsWith("entry"));
  EXPECT_THAT(line(5), testing::StartsWith("E041"));
}

TEST_F(DisplayTest, FootnotesAndThenTitlesGiveWayToTheLeastBody) {
  titles().titles = {"One", "Two", "Three"};
  titles().footnotes = {"Foot"};
  show("DATA=sales NOCENTER LS=80 PS=15;");
  EXPECT_THAT(screen(), AllOf(HasSubstr("Three"), HasSubstr("Foot")));

  // A host without print options wants 12 lines. That takes the footnote's two and one more.
  replace_service(xpopget, [](PrintOption) -> Result<int> { return Status::not_found; });
  // The replaced service is first asked when the page is produced again. The two messages come up
  // in a window of their own, which the F3 leaves before the screen is looked at.
  press(Key::f5);
  EXPECT_THAT(window_text(), AllOf(HasSubstr("all the footnotes"), HasSubstr("all the titles")));
  press(Key::f3);
  EXPECT_THAT(screen(), AllOf(HasSubstr("Two"), Not(HasSubstr("Three")), Not(HasSubstr("Foot"))));
}

TEST_F(DisplayTest, AReportWithoutRowsSaysSoAndKeepsItsHeaders) {
  show("DATA=sales(WHERE=(units > 100)) NOCENTER;");
  EXPECT_THAT(message(), HasSubstr("no observations"));
  EXPECT_THAT(screen(), AllOf(HasSubstr("product"), Not(HasSubstr("East"))));
}

TEST_F(DisplayTest, AnErrorOnALaterPageIsShownAndTheEarlierPagesRemain) {
  show(R"(DATA=ledger NOCENTER LS=80 PS=15; COLUMN entry amount;
          COMPUTE amount; ARRAY a{20} _TEMPORARY_; a{amount.sum} = 1; ENDCOMP;)");
  // The array has 20 elements, so row 21 is the first to fail, and it lies on the second page. The
  // first page, with rows 1 to 12, has been shown without trouble and must still be there to go
  // back to.
  press(Key::f8);
  EXPECT_EQ(title(), "MESSAGES");
  press(Key::f3);
  EXPECT_THAT(screen(), Not(HasSubstr("E001")));
  press(Key::f7);
  EXPECT_THAT(line(5), HasSubstr("E001"));
}

TEST_F(DisplayTest, CommandsThatDoNotApplySayWhy) {
  show("DATA=sales;");
  for (const char* word : {"nonsense", "compute", "rkeys"}) {
    command(word);
    EXPECT_THAT(message(), HasSubstr("cannot be used in this window")) << word;
  }
  double_click("Nuts");
  EXPECT_EQ(message(), "There is no command to run here.");
  command("explore");
  EXPECT_THAT(window_text(), HasSubstr("needs a GROUP or ORDER column"));
}

TEST_F(DisplayTest, ABoxRunsTheCommandThatItCarries) {
  show(kRunningTotal);
  BoxOwner owner{.command = "page 3"};
  // The box covers the first ten columns of the second line of the body, where E002 stands. The
  // double click has no command of its own there, so the one that the box's owner carries is run.
  ReportBox box{.row = 2, .column = 1, .end_row = 2, .end_column = 10, .owner = &owner};
  winmod::report_data().page_state->command_boxes = &box;
  double_click("E002");
  EXPECT_THAT(line(5), HasSubstr("E025"));
}

}  // namespace
}  // namespace vyx::test
