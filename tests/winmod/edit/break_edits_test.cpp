// The BREAK window: what it shows of a break line, and what END and CANCEL make of it.
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Drives the BREAK window the way a user does, with clicks and keys, and then reads the break line
// stored in the report data. open_break shows a small report, puts the cursor on a column or on
// none, and opens the window; F3 then takes the changes and Escape drops them. options() turns the
// first stored line into text, so one comparison covers the options that are set and those that
// are not. The parameterized suite counts the break lines left after F3.
class BreakWindowTest : public DisplayTest {
 protected:
  /// Shows the report, and opens a BREAK window on the column whose header is given, or with the
  /// cursor on no column.
  void open_break(const std::string& statements, WindowId id, std::string_view header = {}) {
    // The caller's statements come last, so a test can add a BREAK, an RBREAK or another DEFINE to
    // the same two-column report.
    show("DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP; " + statements);
    if (header.empty()) {
      run([] { winmod::report_window().cursor = {}; });  // as RBREAK leaves it
    } else {
      click(header);
    }
    // The cursor must be in place by now, because it decides whether the window is about a column
    // or the whole report.
    open(id);
  }

  static int break_lines() { return must(winmod::report_data().break_lines.num_items()); }

  // Items are counted from 1, so this needs a report with at least one break line left.
  static BreakLine first_break_line() { return must(winmod::report_data().break_lines.item_at(1)); }

  /// The options of the first break line, as the statement would give them.
  static std::string options() {
    const BreakLine line = first_break_line();
    std::string set;
    // The order must follow the values of LineOption, since the loop uses one index for both. If
    // kLineOptions grew past these six names, the loop would read beyond the array.
    const char* kNames[] = {"OL", "DOL", "UL", "DUL", "SKIP", "PAGE"};
    for (int i = 0; i < kLineOptions; ++i) {
      // A blank follows each name, so expected texts end in one: "DOL " for a single option, and
      // "" when nothing is set.
      if (must(line.get_option(static_cast<LineOption>(i)))) set += std::string{kNames[i]} + ' ';
    }
    if (must(line.summarize())) set += "SUMMARIZE ";
    if (must(line.suppress())) set += "SUPPRESS ";
    return set;
  }
};

TEST_F(BreakWindowTest, ShowsTheBreakOfTheColumnAndTakesWhatIsChangedAtEnd) {
  open_break("BREAK AFTER region / OL SUMMARIZE COLOR=GREEN;", WindowId::break_after, "region");
  EXPECT_THAT(window_text(), HasSubstr("Break after each region"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Overline"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Summarize"));
  EXPECT_THAT(window_text(), HasSubstr("[ ] Suppress"));
  EXPECT_EQ(marked_text(), "* GREEN");

  // A click on an option reverses it: OL goes off, DUL and SUPPRESS come on, and the untouched
  // SUMMARIZE stays, which gives "DUL SUMMARIZE SUPPRESS ".
  click("Overline");
  click("Double underline");
  click("Suppress");
  click("RED");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(options(), "DUL SUMMARIZE SUPPRESS ");
  EXPECT_EQ(must(first_break_line().colour()), Colour::red);
  // The report has been run again: each region is summed above a double rule, without its name.
  EXPECT_THAT(screen(), HasSubstr("  East           20\n"
                                  "                 20\n"
                                  "          =========\n"
                                  "  West            5\n"));
}

TEST_F(BreakWindowTest, AColumnWithoutABreakShowsItsOwnColour) {
  open_break("DEFINE units / COLOR=CYAN;", WindowId::break_before, "units");
  EXPECT_THAT(window_text(), HasSubstr("Break before each units"));
  EXPECT_EQ(marked_text(), "* CYAN");
  // No BREAK statement exists for units, so no option is ticked; the colour comes from the DEFINE
  // alone.
  EXPECT_THAT(window_text(), Not(HasSubstr("[x]")));
}

TEST_F(BreakWindowTest, ABreakOfTheWholeReportNamesNoColumn) {
  open_break("RBREAK BEFORE / DOL SKIP COLOR=YELLOW;", WindowId::break_before);
  EXPECT_THAT(window_text(), HasSubstr("Break before the report"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Double overline"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Skip a line"));
  EXPECT_EQ(marked_text(), "* YELLOW");
  click("Skip a line");
  press(Key::f3);
  EXPECT_EQ(options(), "DOL ");
  // The line is still the one for the whole report and has not become a break of some column. It
  // survives because DOL is left.
  EXPECT_TRUE(first_break_line().is_this_rbreak(Location::before));
}

TEST_F(BreakWindowTest, TheBreakChosenInTheLayoutGoesWhenItIsEmptied) {
  show(
      "DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP;"
      "BREAK BEFORE region / SKIP; BREAK AFTER region / UL;");
  command("LAYOUT");
  const Position options = find("Options: Skip a line");
  double_click({options.row + 1, options.column});  // the break, under no element
  ASSERT_EQ(title(), "BREAK");
  EXPECT_THAT(window_text(), HasSubstr("Break before each region"));
  EXPECT_THAT(window_text(), HasSubstr("[x] Skip a line"));
  click("Skip a line");
  // SKIP was the only option of the break before region, so F3 removes that line. The break after
  // region keeps its UL, and the count falls from two to one.
  press(Key::f3);
  ASSERT_EQ(title(), "REPORT LAYOUT");
  EXPECT_THAT(window_text(), Not(HasSubstr("Break before region")));
  EXPECT_THAT(window_text(), HasSubstr("Break after region"));
  EXPECT_EQ(break_lines(), 1);
}

struct EmptiedBreak {
  // Becomes the last part of the test's name, so googletest needs it unique and made of letters
  // and digits.
  const char* name;
  std::string statements;
  std::vector<std::string_view> clicks;
  int break_lines;
  // Compared only where break_lines is 1; the cases that expect no break line leave it empty.
  std::string options;
};

class EmptiedBreakTest : public BreakWindowTest,
                         public testing::WithParamInterface<EmptiedBreak> {};

TEST_P(EmptiedBreakTest, ABreakLeftWithNothingToDoIsRemovedUnlessItHasABlock) {
  // The names bind by position, so they must follow the order of the fields in EmptiedBreak.
  const auto& [_, statements, clicks, expected, kept_options] = GetParam();
  open_break(statements, WindowId::break_after, "region");
  for (const std::string_view text : clicks) click(text);
  press(Key::f3);
  EXPECT_EQ(break_lines(), expected);
  // Without a break line there is no first item for options() to read.
  if (expected == 1) {
    EXPECT_EQ(options(), kept_options);
  }
}

// SUPPRESS alone does not keep a break: the first case ends with 0 lines once SUMMARIZE is off. In
// the second the COMPUTE block keeps the line, although only SUPPRESS is left. The last two start
// without a break, and F3 creates one only if something was ticked.
INSTANTIATE_TEST_SUITE_P(
    Breaks, EmptiedBreakTest,
    testing::Values(
        EmptiedBreak{
            "SuppressedSummary", "BREAK AFTER region / SUMMARIZE SUPPRESS;", {"Summarize"}, 0, ""},
        EmptiedBreak{"WithBlock",
                     "BREAK AFTER region / OL SUPPRESS; COMPUTE AFTER region; LINE 'Region end';"
                     " ENDCOMP;",
                     {"Overline"},
                     1,
                     "SUPPRESS "},
        EmptiedBreak{"NewAndEmpty", "", {}, 0, ""},
        EmptiedBreak{"NewWithSummary", "", {"Summarize", "Suppress"}, 1, "SUMMARIZE SUPPRESS "}),
    [](const testing::TestParamInfo<EmptiedBreak>& param) { return param.param.name; });

TEST_F(BreakWindowTest, CancelLeavesTheBreakAsItWas) {
  open_break("BREAK AFTER region / OL SUMMARIZE;", WindowId::break_after, "region");
  click("Overline");
  click("New page");
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  // In the window OL was off and PAGE on, but neither change reached the stored line.
  EXPECT_EQ(options(), "OL SUMMARIZE ");
}

}  // namespace
}  // namespace vyx::test
