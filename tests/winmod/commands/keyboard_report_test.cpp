// A whole report built by keyboard in the windows, stored, and run again from what was stored and
// from the statements that the windows list for it.
#include <fmt/format.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "host/kernel/images.h"
#include "hostif/services/editor_window.h"
#include "tests/support/sales_page.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/cursor.h"
#include "winmod/env/editor_windows.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

class KeyboardReportTest : public DisplayTest {
 protected:
  KeyboardReportTest() {
    std::ifstream example{source_directory() / "examples" / "sales.csv"};
    std::stringstream text;
    text << example.rdbuf();
    directory.write("sales.csv", text.str());
  }

  /// The statements that the SOURCE window holds, whole, as its editor gives them.
  std::string source_text() {
    std::string text;
    run([&] {
      Editor* editor =
          winmod::data_of<winmod::EditorData>(*winmod::repwpk(WindowId::source)).editor;
      must(xneseek(editor, EditorPosition::top));
      for (Result<std::string_view> line = xneread(editor); line.status == Status::ok;
           line = xneread(editor)) {
        (text += *line) += '\n';
      }
    });
    return text;
  }

  /// Runs the vyx command on a file of the test's directory, and answers the page below its title.
  std::string page_of(std::string_view file) {
    const std::string line =
        fmt::format("cd '{}' && XDG_DATA_HOME=\"$PWD\" '{}/bin/vyx' {} >pages 2>log",
                    directory.path().string(), host::installation_directory().string(), file);
    EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 0) << directory.read("log");
    const std::string pages = directory.read("pages");
    return pages.substr(std::min(pages.find('\n') + 1, pages.size()));
  }

  static std::string column_at_cursor() {
    const Definition column = winmod::repwgdf(&winmod::report_window());
    return column ? std::string{must(column.name())} : "";
  }

  /// Tabs along the headers of the REPORT window to a column.
  void go_to(std::string_view name) {
    for (int tabs = 1; column_at_cursor() != name; ++tabs) {
      if (tabs == 40) throw std::runtime_error("no column " + std::string{name});
      press(tabs % 10 == 0 ? Key::down : Key::tab);
    }
  }

  /// Toggles the check box of a label.
  void check(std::string_view label) {
    tab_to(label);
    type(" ");
  }

  /// Chooses the radio button that shows a label, from the one that is chosen.
  void choose(std::string_view first, std::string_view label) {
    tab_to(first);
    for (int downs = 0; focused_text().find(label) == std::string::npos; ++downs) {
      if (downs == 8) throw std::runtime_error("no radio button says " + std::string{label});
      press(Key::down);
    }
    type(" ");
  }

  /// DEFINE on a column: a usage to choose, if any, and entries to fill.
  void define(std::string_view name, std::string_view usage,
              const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    go_to(name);
    command("define");
    if (!usage.empty()) {
      tab_to("(*)");
      for (int downs = 0; focused_text().find(usage) == std::string::npos; ++downs) {
        if (downs == 8) throw std::runtime_error("no usage " + std::string{usage});
        press(Key::down);
      }
      type(" ");
    }
    for (const auto& [caption, text] : entries) fill(caption, text);
    press(Key::f3);
  }

  /// Tabs to the control whose text holds the label, in the window that the user works in.
  void tab_to(std::string_view label) {
    for (int tabs = 0; focused_text().find(label) == std::string::npos; ++tabs) {
      if (tabs == 40) throw std::runtime_error("nothing focused says " + std::string{label});
      press(Key::tab);
    }
  }
};

TEST_F(KeyboardReportTest, TheSalesReportIsBuiltByKeyboardStoredAndRunAgain) {
  start("REPORT DATA=sales WINDOWS;");
  go_to("sold");
  command("delete");
  define("region", "GROUP", {{"Width", "6"}, {"Header", "Region"}});
  define("product", "GROUP", {{"Width", "7"}, {"Header", "Product"}});
  define("units", "", {{"Format", "COMMA6."}, {"Width", "6"}, {"Header", "Units"}});
  define("revenue", "", {{"Format", "DOLLAR10.2"}, {"Width", "10"}, {"Header", "Revenue"}});

  go_to("revenue");
  command("add_right");
  choose("Data set variable", "Computed variable");
  press(Key::f3);
  ASSERT_EQ(title(), "COMPUTED VAR");
  fill("Variable name", "price");
  tab_to("Compute...");
  press(Key::enter);
  ASSERT_EQ(title(), "COMPUTE");
  type("price = revenue.sum / units.sum;");
  press(Key::f3);
  press(Key::f3);
  define("price", "", {{"Format", "6.2"}, {"Width", "6"}, {"Header", "Unit/price"}});

  go_to("units");
  command("span");
  go_to("revenue");
  press(Key::enter);
  type("Sold");
  press(Key::f5);

  go_to("region");
  command("break after");
  for (const char* option : {"Overline", "Skip a line", "Summarize", "Suppress"}) check(option);
  press(Key::f3);
  command("rbreak after");
  for (const char* option : {"Double overline", "Summarize"}) check(option);
  press(Key::f3);
  command("roptions");
  check("HEADLINE");
  check("CENTER");
  press(Key::f3);
  const std::string shown = window_text();
  EXPECT_EQ(shown.substr(shown.find('\n') + 1), kSalesPage);  // below the line of the page number

  command("rstore");
  fill("Library", "work");
  fill("Catalog", "reports");
  fill("Report name", "sales");
  press(Key::f3);
  EXPECT_EQ(message(), "The report is stored as WORK.reports.sales.");
  command("rsource");
  ASSERT_EQ(title(), "SOURCE");
  directory.write("listed.rep", source_text());
  press(Key::f3);
  press(Key::f3);
  ASSERT_FALSE(is_running());

  directory.write("stored.rep", "REPORT DATA=sales REPORT=work.reports.sales;");
  EXPECT_EQ(page_of("listed.rep"), kSalesPage);
  EXPECT_EQ(page_of("stored.rep"), kSalesPage);
}

}  // namespace
}  // namespace vyx::test
