// The COMPUTE window: filling it with a block, taking the edited block back, and leaving it.
#include "tests/winmod/attribute/attribute_fixture.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

// Edits COMPUTE blocks through the editor window and follows the result into the stored source and
// the printed report. The tests open the editor from the DEFINITION or the BREAK window, retype
// its line, and leave with F3 to take the block or Escape to keep the old one. lines_of flattens a
// stored source into one string for comparison, whether it belongs to a column or a break. In this
// shared report East has 20 units, so twice prints 40 until the factor is changed.
const std::string kTwice =
    "DATA=sales NOCENTER; COLUMN region units twice; DEFINE region / GROUP; "
    "DEFINE twice / COMPUTED; COMPUTE twice; twice = units.sum * 2; ENDCOMP; ";

class ComputeWindowTest : public AttributeTest {
 protected:
  /// Opens the COMPUTE window from the DEFINITION of a column, or from the BREAK window after it.
  void edit_block(std::string_view header, WindowId from = WindowId::definition) {
    if (from == WindowId::definition) {
      define(header);
    } else {
      click(header);
      open(from);
    }
    click("Compute...");
  }

  static std::string lines_of(SourceList source) {
    std::string lines;
    if (source) {
      // A line is cut at its first NUL; without one, find gives npos and the whole line is kept.
      // The '|' after each line makes the line ends visible, as in "twice = units.sum * 2;|". A
      // null source gives an empty string.
      must(for_each(source, [&](std::string_view line) {
        (lines += line.substr(0, line.find('\0'))) += '|';
        return Status::ok;
      }));
    }
    return lines;
  }

  static std::string block_of(std::string_view column) {
    return lines_of(must(must(winmod::report_data().columns.find_by_name(column)).source()));
  }

  static BreakLine first_break_line() { return must(winmod::report_data().break_lines.item_at(1)); }

  /// Replaces the editor's first line.
  void retype_first_line(std::string_view text) {
    // Both keys and text go to the cursor, so call this before anything moves it off the first
    // line.
    press(Key::erase_line);
    type(text);
  }
};

TEST_F(ComputeWindowTest, EndTakesTheEditedBlockAndRunsTheReportWithIt) {
  show(kTwice);
  edit_block("twice");
  ASSERT_EQ(title(), "COMPUTE");
  EXPECT_THAT(window_text(), HasSubstr("1 twice = units.sum * 2;"));
  retype_first_line("twice = units.sum * 3;\n");
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  // The first F3 only went back to DEFINITION; this one leaves that window too and shows the
  // report.
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_THAT(block_of("twice"), HasSubstr("twice = units.sum * 3;|"));
  // 20 units times the new factor 3 give 60.
  EXPECT_THAT(screen(), HasSubstr("  East           20         60\n"));
}

TEST_F(ComputeWindowTest, ABlockWithErrorsKeepsTheEditorOpenUntilCancelPutsTheOldOneBack) {
  show(kTwice);
  edit_block("twice");
  retype_first_line("twice = nosuch(units.sum);");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("There is no function NOSUCH."));
  // This F3 closes only the messages. The editor comes back with the faulty text still in it, so
  // it can be corrected.
  press(Key::f3);
  ASSERT_EQ(title(), "COMPUTE");
  EXPECT_THAT(window_text(), HasSubstr("1 twice = nosuch(units.sum);"));

  press(Key::escape);
  ASSERT_EQ(title(), "DEFINITION");
  // The block that failed has not replaced the old one, and the report below prints 20 * 2 = 40
  // again.
  EXPECT_EQ(block_of("twice"), "twice = units.sum * 2;|");
  press(Key::f3);
  EXPECT_THAT(screen(), HasSubstr("  East           20         40\n"));
}

TEST_F(ComputeWindowTest, AnEmptiedEditorTakesTheBlockAway) {
  show(kTwice);
  edit_block("twice");
  // The block has a single line, so erasing it leaves the editor empty.
  press(Key::erase_line);
  press(Key::f3);
  EXPECT_EQ(title(), "DEFINITION");
  EXPECT_FALSE(column("twice").has_code());
}

TEST_F(ComputeWindowTest, CancelLeavesABreaksBlockAndItsFlagAsTheyWere) {
  show(kTwice + "BREAK AFTER region / SUMMARIZE; COMPUTE AFTER region; LINE 'Done'; ENDCOMP;");
  edit_block("region", WindowId::break_after);
  ASSERT_EQ(title(), "COMPUTE");
  EXPECT_THAT(window_text(), HasSubstr("LINE 'Done';"));
  press(Key::erase_line);
  type("LINE 'Changed';");
  press(Key::escape);
  ASSERT_EQ(title(), "BREAK");
  EXPECT_TRUE(must(first_break_line().has_compute()));
  EXPECT_EQ(lines_of(must(first_break_line().source())), "LINE 'Done';|");

  // The second visit starts from the unchanged block, since the first was cancelled. The same
  // erasing now ends with F3, which does take effect.
  click("Compute...");
  press(Key::erase_line);
  press(Key::f3);  // the block is gone, and with it the flag
  ASSERT_EQ(title(), "BREAK");
  EXPECT_FALSE(must(first_break_line().has_compute()));
}

}  // namespace
}  // namespace vyx::test
