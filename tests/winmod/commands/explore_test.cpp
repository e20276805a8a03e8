// EXPLORE: the report narrowed to chosen values, its levels rotated, a level contracted, and
// CANCEL back to where EXPLORE was opened.
#include "host/screen/task_extensions.h"
#include "hostif/services/forms.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Opens EXPLORE over a small report of two GROUP columns, picks values and rotates or contracts
// levels there, then compares the report's columns, subsets and printed rows with what was chosen.
// F3 keeps the choices and returns to REPORT, while Escape goes back to the state at the moment
// EXPLORE was opened. Both work on the shared winmod::report_data(), which the helpers read
// directly. The sales data has three rows, East Bolts 12, East Nuts 8 and West Bolts 5, and the
// expected results follow from them.
class ExploreTest : public DisplayTest {
 protected:
  void SetUp() override {
    show(
        "DATA=sales NOCENTER; COLUMN region product units; DEFINE region / GROUP;"
        "DEFINE product / GROUP;");
  }

  // Brackets are items of the same list, so they are skipped to leave the real columns in their
  // order.
  static std::vector<std::string> column_names() {
    std::vector<std::string> names;
    for (const Definition column : must(winmod::report_data().columns.items())) {
      if (!column.is_bracket()) names.emplace_back(must(column.name()));
    }
    return names;
  }

  /// The values that the subsets leave out, as "column:value,value".
  static std::vector<std::string> subsets() {
    std::vector<std::string> shown;
    for (const Subset& subset : winmod::report_data().subsets) {
      // An entry without a column or with a count of zero restricts nothing and is left out of the
      // answer.
      if (!subset.column || subset.count == 0) continue;
      std::string text = std::string{must(subset.column.name())} + ':';
      for (std::int64_t i = 0; i < subset.count; ++i) {
        // Values are numbered from one in list order. With Bolts as 1 and Nuts as 2, choosing only
        // Nuts leaves out Bolts and gives "product:1".
        text += (i > 0 ? "," : "") + std::to_string(subset.values[i]);
      }
      shown.push_back(text);
    }
    return shown;
  }

  /// The rows of the report, from below its header.
  std::string rows() const {
    const std::string text = window_text();
    // The 6 is the length of "units" and its line end. This relies on units being the last header
    // on its line.
    return text.substr(text.find("units\n") + 6);
  }
};

TEST_F(ExploreTest, NarrowsTheReportToTheValuesThatAreSelected) {
  command("explore");
  EXPECT_EQ(title(), "EXPLORE");
  EXPECT_THAT(window_text(), HasSubstr("*All values"));
  click("Nuts");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_THAT(subsets(), ElementsAre("product:1"));
  EXPECT_EQ(rows(), "  East    Nuts             8\n");

  command("explore");
  EXPECT_THAT(window_text(), HasSubstr(" All values"));
  EXPECT_THAT(window_text(), HasSubstr("*Nuts"));
  click("West");
  click("All values");
  press(Key::f3);
  EXPECT_THAT(subsets(), ElementsAre("region:1", "product:1"));
  // Region now leaves out East and product leaves out Bolts. Only a West row with Nuts could
  // remain, and the data has none.
  EXPECT_EQ(rows(), "");

  command("explore");
  // A click on a marked value takes its mark off.
  click("West");  // nothing at all means every value
  click("Nuts");
  press(Key::f3);
  EXPECT_THAT(subsets(), ElementsAre());
  EXPECT_THAT(rows(), HasSubstr("West    Bolts            5"));
}

TEST_F(ExploreTest, GobackBringsBackTheSubsetsOfTheReportItRestores) {
  // Stored before anything is narrowed, so loading it later brings a report without subsets.
  command("rstore work.reports.plain");
  command("explore");
  click("Nuts");
  press(Key::f3);
  ASSERT_THAT(subsets(), ElementsAre("product:1"));

  command("rload work.reports.plain");
  EXPECT_THAT(subsets(), ElementsAre());
  EXPECT_THAT(rows(), HasSubstr("West    Bolts            5"));
  command("goback");
  EXPECT_THAT(subsets(), ElementsAre("product:1"));
  EXPECT_EQ(rows(), "  East    Nuts             8\n");
  // Opened again to show that the marks in the lists, too, come from the restored subsets.
  command("explore");
  EXPECT_THAT(window_text(), HasSubstr("*Nuts"));
}

// MOVE in EXPLORE sends the first level to the end, which swaps region and product here. The marks
// travel with their level, and F3 carries the new order over to the report. Units is no class
// column and stays last.
TEST_F(ExploreTest, RotatedLevelsPutTheClassColumnsInTheirOrder) {
  command("explore");
  click("Bolts");
  click("All values");
  command("move");
  EXPECT_LT(find("product").column, find("region").column);
  EXPECT_THAT(window_text(), HasSubstr("*Bolts"));
  press(Key::f3);
  EXPECT_THAT(column_names(), ElementsAre("product", "region", "units"));
  EXPECT_THAT(subsets(), ElementsAre("product:2"));
  EXPECT_THAT(screen(), HasSubstr("product  region"));
}

TEST_F(ExploreTest, CancelGoesBackToTheReportAsItWasWhenExploreOpened) {
  command("explore");
  click("Nuts");
  press(Key::f3);

  command("explore");
  click("Bolts");
  click("East");
  command("move");
  // REFRESH applies the choices to the report while EXPLORE stays open, so the columns have really
  // changed before Escape has to undo it.
  command("refresh");
  EXPECT_THAT(column_names(), ElementsAre("product", "region", "units"));
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_THAT(column_names(), ElementsAre("region", "product", "units"));
  // The state restored is that of the second opening, so the choice of Nuts kept by the first one
  // survives.
  EXPECT_THAT(subsets(), ElementsAre("product:1"));
  EXPECT_EQ(rows(), "  East    Nuts             8\n");

  command("explore");
  press(Key::escape);
  EXPECT_THAT(subsets(), ElementsAre("product:1"));
}

TEST_F(ExploreTest, ACheckedLevelContractsItsColumnAndEmptiesItsList) {
  command("explore");
  const Position list = find("product");
  // The row above the name takes the check mark. The position is kept, and the second click on it
  // takes the mark off again.
  click(Position{list.row - 1, list.column});
  command("refresh");
  EXPECT_TRUE(must(must(winmod::report_data().columns.find_by_name("product")).contracted()));
  EXPECT_THAT(window_text(), Not(HasSubstr("Bolts")));

  click(Position{list.row - 1, list.column});
  command("refresh");
  EXPECT_FALSE(must(must(winmod::report_data().columns.find_by_name("product")).contracted()));
  EXPECT_THAT(window_text(), HasSubstr("Bolts"));
}

TEST_F(ExploreTest, CancelForgetsTheSubsetOfAColumnThatIsGone) {
  command("explore");
  click("Nuts");
  press(Key::f3);
  command("explore");
  // Takes product out of the columns kept for CANCEL, so that Escape restores a report without it.
  // The item leaves the list before it is destroyed, or the list would still refer to a dead
  // definition.
  run([] {
    ReportWindowData& data = winmod::report_data();
    const Definition copy = must(data.undo_columns.find_by_name("product"));
    must(data.undo_columns.remove_item(copy));
    must(copy.destroy());
  });
  press(Key::escape);
  EXPECT_THAT(subsets(), ElementsAre());
  // Slot 1 belongs to product, the second level. Its column must be cleared, as it would otherwise
  // name a column that no longer exists.
  EXPECT_FALSE(winmod::report_data().saved_subsets[1].column);
  EXPECT_THAT(column_names(), ElementsAre("region", "units"));
}

TEST_F(ExploreTest, ATraceOfTheDisplayTellsTheLevelsTheirValuesAndTheChoices) {
  // Static, because the lambdas given as trace callbacks capture nothing and can reach only
  // variables of static duration.
  static TraceExit* trace = nullptr;
  static Window* traced = nullptr;
  static std::vector<std::string> lines;
  run([this] {
    // The address serves only as a non-null context. The replacement below ignores that argument.
    session.part<host::TaskExtensions>().display_context =
        reinterpret_cast<DisplayContext*>(&traced);
    session.provide(
        bdvext2, [](DisplayContext*, TraceMode mode, HostWindow*, TraceExit* exit, Window* window) {
          // Keeps the exit and its window when EXPLORE registers them, so that the test can call
          // the exit itself later.
          if (mode == TraceMode::add) std::tie(trace, traced) = std::pair{exit, window};
        });
  });
  command("explore");
  click("Nuts");
  ASSERT_NE(trace, nullptr);
  run([] {
    trace(
        traced->host, [](std::string_view line) { lines.emplace_back(line); }, traced);
  });
  // Each level has an entry for all values plus its own two, hence nlev 3. Start counts from zero
  // through both lists, so product starts at 3. Selections count from one within a box: 3 in box 2
  // is Nuts.
  EXPECT_THAT(lines, ElementsAre("FOCUS START  2 boxes", "title region - start 0 nlev 3",
                                 "title product - start 3 nlev 3",
                                 "List box contents:", "All values", "East", "West", "All values",
                                 "Bolts", "Nuts", "********* SELECTED LISTS ***********", "Box 1",
                                 " 1", "Box 2", " 1", " 3", "FOCUS END"));
  run([this] { session.part<host::TaskExtensions>().display_context = nullptr; });
}

class LongHeaderTest : public ExploreTest {
 protected:
  void SetUp() override {
    // The line size of 200 leaves room for a column with a header of 120 characters, far more than
    // the title of a level can show.
    show(
        "DATA=sales NOCENTER LS=200; COLUMN region units;"
        "DEFINE region / GROUP '" +
        std::string(120, 'h') + "';");
  }
};

TEST_F(LongHeaderTest, ALevelIsTitledWithWhatFitsOfTheHeader) {
  command("explore");
  EXPECT_THAT(window_text(), HasSubstr("─ hhhhhhhhhhhhhhhhhh"));
  EXPECT_THAT(window_text(), HasSubstr("East"));
}

class ThreeLevelTest : public ExploreTest {
 protected:
  // Replaces the report of the base class completely. The data file is written first, as show()
  // starts the report at once.
  void SetUp() override {
    directory.write("shop.csv", "a,b,c,d,n\nx,y,z,w,1\n");
    show(
        "DATA=shop NOCENTER; COLUMN a b c d n; DEFINE a / GROUP; DEFINE b / GROUP;"
        "DEFINE c / GROUP; DEFINE d / GROUP;");
  }
};

// The first shown level goes to the end at each turn: a b c becomes b c a, then c a b. The fourth
// level, d, is not shown and takes no part, so it keeps its place after the three.
TEST_F(ThreeLevelTest, TwoTurnsBringTheThirdLevelToTheFront) {
  command("explore");
  EXPECT_THAT(window_text(), Not(HasSubstr("─ d ")));  // only three levels are shown
  command("move");
  command("move");
  EXPECT_LT(find("c").column, find("a").column);
  EXPECT_LT(find("a").column, find("b").column);
  press(Key::f3);
  EXPECT_THAT(column_names(), ElementsAre("c", "a", "b", "d", "n"));
}

}  // namespace
}  // namespace vyx::test
