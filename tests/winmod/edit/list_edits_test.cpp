// DATA COLUMNS and STATISTICS: the marked lines become columns of the report.
#include "tests/winmod/attribute/attribute_fixture.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

// Marks lines in the DATA COLUMNS and STATISTICS lists and checks which columns the report has
// afterwards, and in what order. open_list puts the cursor on a column and opens the list as a
// child of the REPORT window. From there F3 adds the marked lines and closes the list, while a
// double click or an applying command adds columns and leaves it open. names() reads the result
// from the report data, where brackets are entries like the columns.
class ColumnListTest : public AttributeTest {
 protected:
  /// Opens a list as ADD does that puts columns to the right of the one under the cursor.
  void open_list(WindowId id, std::string_view beside_header) {
    click(beside_header);
    run([id] {
      Window& report = winmod::report_window();
      // The copies must be made before the list adds anything, or undo would have no earlier state
      // to return to.
      must(winmod::make_undo_copies(winmod::report_data()));
      // The list is opened with the report window as its parent, so the side has to be set there
      // first.
      report.code = Command::add_right;
      window_module::repevnt(winmod::open_window(id, &report));
    });
  }

  static std::string names() {
    std::string names;
    must(for_each(winmod::report_data().columns, [&](Definition column) {
      names += std::string{must(column.name())} + ' ';
      return Status::ok;
    }));
    return names;
  }
};

TEST_F(ColumnListTest, ColumnsMarkedTogetherArriveInTheOrderOfMarking) {
  show("DATA=sales NOCENTER; COLUMN region;");
  open_list(WindowId::data_columns, "region");
  EXPECT_EQ(title(), "DATA COLUMNS");
  click("units");
  click("product");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  // The data set itself has product before units, so this order can come only from the clicks.
  EXPECT_EQ(names(), "( region units product ) ");
  EXPECT_THAT(screen(), HasSubstr("  region      units  product\n"
                                  "  East           12  Bolts\n"));
}

TEST_F(ColumnListTest, ALineMarkedFarDownTheListStaysInView) {
  // Builds one header line and one data row, "region,v1,...,v45" and "East,1,...,45": 46 columns,
  // too many for the window to show at once.
  std::string header = "region";
  std::string row = "East";
  for (int n = 1; n <= 45; ++n) {
    header += ",v" + std::to_string(n);
    row += "," + std::to_string(n);
  }
  directory.write("wide.csv", header + "\n" + row + "\n");
  show("DATA=wide NOCENTER; COLUMN region;");
  open_list(WindowId::data_columns, "region");
  ASSERT_EQ(title(), "DATA COLUMNS");
  EXPECT_THAT(window_text(), testing::Not(HasSubstr(" v44\n")));
  press(Key::page_down, 3);
  click("v44");
  // The marked line now stands directly above region, the first column of the data set, instead of
  // at its old place near the end.
  EXPECT_THAT(window_text(), HasSubstr("* v44\n  region\n"));
  // The view shows the start of the list again, so v45 has to be paged to anew.
  press(Key::page_down, 3);
  click("v45");
  EXPECT_THAT(window_text(), HasSubstr("* v45\n  region\n"));
  press(Key::f3);
  EXPECT_EQ(names(), "( region v44 v45 ) ");
}

TEST_F(ColumnListTest, ADoubleClickAddsOneColumnAndKeepsTheListOpenForTheNext) {
  show("DATA=sales NOCENTER; COLUMN region;");
  open_list(WindowId::data_columns, "region");
  double_click("units");
  EXPECT_EQ(title(), "DATA COLUMNS");
  EXPECT_EQ(names(), "( region units ) ");
  // region is in the report already; the list adds it a second time.
  double_click("region");
  EXPECT_EQ(names(), "( region units region ) ");
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  // Escape closes the list but does not take back the columns that double clicks have added.
  EXPECT_EQ(names(), "( region units region ) ");
}

TEST_F(ColumnListTest, ApplyingInAListAddsTheMarkedColumnsAndKeepsItOpen) {
  show("DATA=sales NOCENTER; COLUMN region;");
  open_list(WindowId::statistics, "region");
  click("MEAN");
  command("refresh");
  EXPECT_EQ(title(), "STATISTICS");
  // The command is answered with this message, yet the marked MEAN joins the columns and the list
  // stays open.
  EXPECT_THAT(message(), HasSubstr("cannot be used in this window"));
  EXPECT_EQ(names(), "( region MEAN ) ");
}

}  // namespace
}  // namespace vyx::test
