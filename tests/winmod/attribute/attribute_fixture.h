// Opening DEFINITION, FORMATS and COMPUTED VAR over a report, as the REPORT window's commands do.
#pragma once

#include "hostif/services/window_module.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/undo.h"

namespace vyx::test {

class AttributeTest : public DisplayTest {
 protected:
  static Definition column(std::string_view name) {
    return must(winmod::report_data().columns.find_by_name(name));
  }

  static bool has_column(std::string_view name) {
    return !failed(winmod::report_data().columns.find_by_name(name));
  }

  /// DEFINE on the column whose header shows that text.
  void define(std::string_view header) {
    click(header);
    command("define");
  }

  /// Opens COMPUTED VAR as the ADD command does that puts a column beside the one under the
  /// cursor.
  void add_computed(std::string_view beside_header) {
    click(beside_header);
    run([] {
      Window& report = winmod::report_window();
      must(winmod::make_undo_copies(winmod::report_data()));
      report.code = Command::add_right;
      window_module::repevnt(winmod::open_window(WindowId::computed_var, &report));
    });
  }
};

}  // namespace vyx::test
