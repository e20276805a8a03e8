// Reports whose columns the tests change in the REPORT window, and what the columns then are.
#pragma once

#include <string>
#include <string_view>

#include "tests/winmod/commands/display_fixture.h"
#include "winmod/env/manager.h"

namespace vyx::test {

class ColumnTest : public DisplayTest {
 protected:
  static DefinitionList columns() { return winmod::report_data().columns; }

  /// The names of the report's columns and brackets, in the order of the COLUMN statement, which
  /// puts a pair of brackets around them all.
  static std::string names() {
    std::string all;
    for (const Definition column : must(columns().items())) {
      (all += all.empty() ? "" : " ") += must(column.name());
    }
    return all;
  }

  static Definition column(std::string_view name) { return must(columns().find_by_name(name)); }

  /// The header texts of a column, from the top down.
  static std::string headers(Definition column) {
    std::string all;
    for (const Header header : must(must(column.headers()).items())) {
      all = std::string{must(header.text())} + (all.empty() ? "" : "|") + all;
    }
    return all;
  }
};

}  // namespace vyx::test
