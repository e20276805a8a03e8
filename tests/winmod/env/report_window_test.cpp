// The first report, and the cursor, marks and typing in the REPORT window and in lists.
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/marking.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

// Drives the REPORT window with clicks, keys and commands, then compares the screen, the marked
// text and the column that winmod::repwgdf finds under the cursor. The tests that use kSales
// depend on its layout, because the rows and column names they expect are fixed. ListMarkTest
// calls the marking routines directly on a pane of its own. Each call there starts from the lines
// that the last one left, so the order of its expectations matters.
class ReportWindowTest : public DisplayTest {
 protected:
  static std::string column_at_cursor() {
    const Definition column = winmod::repwgdf(&winmod::report_window());
    return column ? std::string{must(column.name())} : "";
  }

  /// The text of the last header of the column under the cursor.
  static std::string header_at_cursor() {
    // The cursor has to be on a column with a header: unlike column_at_cursor, this has no branch
    // for an empty definition.
    const HeaderList headers = must(winmod::repwgdf(&winmod::report_window()).headers());
    return std::string{must(must(headers.item_at(1)).text())};
  }
};

const std::string kSales = R"(DATA=sales NOCENTER HEADLINE; COLUMN region ('-Sold-' product units);
  DEFINE region / ORDER; DEFINE units / 'Units/in all' WIDTH=8;
  COMPUTE AFTER region; LINE 'A line that runs across the columns'; ENDCOMP;)";

// With two spaces before each column, long_name takes 11 places and b 32, which makes 43 of the
// 64. Column c would bring that to 75, so the report starts with two variables.
TEST_F(ReportWindowTest, StartsWithAsManyVariablesAsFitTheLine) {
  const std::string wide(30, 'x');
  directory.write("wide.csv", fmt::format("long_name,b,c,d\n1,{0},{0},2\n", wide));
  show("DATA=wide NOCENTER LS=64;");
  EXPECT_THAT(window_text(), HasSubstr("Only 2 of the 4 variables"));
  press(Key::f3);
  EXPECT_EQ(line(4), "  long_name  b");
  EXPECT_EQ(line(5), "          1  " + wide);
  EXPECT_EQ(must(winmod::repwgdf(&winmod::report_window()).statistic()), Statistic::sum);
}

TEST_F(ReportWindowTest, WrapStartsWithEveryVariable) {
  directory.write("wide.csv", fmt::format("a,b,c\n{0},{0},{0}\n", std::string(40, 'x')));
  show("DATA=wide WRAP LS=64;");
  EXPECT_EQ(must(winmod::report_data().columns.num_items()), 3);
  // In a wrapped report a click on a value brings a message that points to the header.
  click(std::string(40, 'x'));
  EXPECT_THAT(window_text(), HasSubstr("by its header"));
}

TEST_F(ReportWindowTest, MarksTheColumnUnderTheCursor) {
  show(kSales);
  EXPECT_EQ(marked_text(), "region");
  click("Units");
  EXPECT_EQ(marked_text(), "Units\nin all");
  click("Nuts");
  // The mark covers the column's own header and values; the Sold header above and the LINE text
  // between the rows stay out of it.
  EXPECT_EQ(marked_text(), "product\nBolts\nNuts\nBolts");
  EXPECT_EQ(column_at_cursor(), "product");
  // NOCENTER keeps the report at the left, so place 70 of the same row lies beyond its last
  // column.
  click(Position{cursor().row, 70});
  EXPECT_EQ(marked_text(), "");
  EXPECT_EQ(column_at_cursor(), "");
}

TEST_F(ReportWindowTest, TabGoesRoundTheHeadersAndOnThroughTheRows) {
  show(kSales);
  const int header_row = cursor().row;
  const auto step = [&](Key key) {
    press(key);
    return fmt::format("{} {}", column_at_cursor(), cursor().row - header_row);
  };
  for (const char* place : {"product 0", "units 0", "region 0"}) EXPECT_EQ(step(Key::tab), place);
  // Tab wraps from units to region, but back_tab stays on the first header.
  EXPECT_EQ(step(Key::back_tab), "region 0");
  EXPECT_EQ(step(Key::down), "region 1");  // on the HEADLINE
  EXPECT_EQ(step(Key::down), "region 2");
  // Among the rows Tab does not wrap: from units it goes to region one row down, and back_tab
  // returns from there to units in the row above.
  for (const char* place : {"product 2", "units 2", "region 3"}) EXPECT_EQ(step(Key::tab), place);
  for (const char* place : {"units 2", "product 2"}) EXPECT_EQ(step(Key::back_tab), place);
}

TEST_F(ReportWindowTest, NextAndPreviousStepFromBoxToBoxAsTabDoes) {
  show(kSales);
  const int header_row = cursor().row;
  const struct {
    const char* command;
    const char* place;
  } steps[] = {{"next", "product 0"}, {"next", "units 0"},      {"next", "region 0"},
               {"next", "product 0"}, {"previous", "region 0"}, {"previous", "region 0"}};
  for (const auto& step : steps) {
    command(step.command);
    EXPECT_EQ(fmt::format("{} {}", column_at_cursor(), cursor().row - header_row), step.place)
        << step.command;
  }
}

TEST_F(ReportWindowTest, TypedHeadersAreReadBackWithoutTheirPadding) {
  show(kSales);
  click("Units");
  type("Stück");
  click("Sold");
  type("Gone");
  // Both headers are typed before the one F5, so that key has to read back more than the field
  // under the cursor.
  press(Key::f5);
  EXPECT_EQ(header_at_cursor(), "-Gone-");
  EXPECT_THAT(screen(), ContainsRegex("-+Gone-+\n"));
  click("Stück");
  EXPECT_EQ(header_at_cursor(), "Stück/in all");
}

TEST_F(ReportWindowTest, AnAcrossValueCannotBeTypedOver) {
  show("DATA=sales NOCENTER; COLUMN region product,units; DEFINE product / ACROSS;");
  click("Nuts");
  type("Oops");
  command("run");
  EXPECT_THAT(screen(), ContainsRegex("product *\n +Bolts +Nuts\n +region +units +units\n"));
}

class ListMarkTest : public ReportWindowTest {
 protected:
  ListMarkTest() {
    show("DATA=sales;");
    // The two leading blanks leave room for the mark. The empty fourth line is there to show that
    // selecting it changes nothing.
    for (const char* text : {"  A", "  B", "  C", ""}) {
      const Position place{list.last_line() + 1, 1};
      list.fields.emplace_back(place, 5, FieldKind::choice, Colour::none).set_text(text);
    }
  }

  /// The lines after an event on one of them.
  std::string mark(PaneMark* routine, int row, Event event = Event::select) {
    list.cursor.row = row;
    routine(list, event);
    std::string lines;
    for (int line = 1; line <= 3; ++line) lines += list.field_on(line)->text(1, 3) + '|';
    return lines;
  }

  Pane list;
};

TEST_F(ListMarkTest, MarkedLinesGatherOnTopInTheirOrder) {
  EXPECT_EQ(mark(winmod::mrkordr, 3), "* C|  A|  B|");
  EXPECT_EQ(mark(winmod::mrkordr, 3), "* C|* B|  A|");
  EXPECT_EQ(mark(winmod::mrkordr, 4), "* C|* B|  A|");
  EXPECT_EQ(mark(winmod::mrkordr, 1), "* B|  C|  A|");
  EXPECT_EQ(mark(winmod::mrkordr, 1, Event::enter), "* B|  C|  A|");
  EXPECT_EQ(mark(winmod::mrkordr, 4, Event::enter), "* B|* A|  C|");
  EXPECT_EQ(winmod::repgmrk(list, list.field_on(2)), list.field_on(2));
  EXPECT_EQ(winmod::repgmrk(list, list.field_on(3)), nullptr);
}

TEST_F(ListMarkTest, ARadioListKeepsOneMark) {
  EXPECT_EQ(mark(winmod::mrkrad, 2), "  A|* B|  C|");
  EXPECT_EQ(mark(winmod::mrkrad, 4), "  A|* B|  C|");
  EXPECT_EQ(mark(winmod::mrkrad, 1, Event::command), "  A|* B|  C|");
  EXPECT_EQ(mark(winmod::mrkrad, 2, Event::enter), "* A|  B|  C|");
}

}  // namespace
}  // namespace vyx::test
