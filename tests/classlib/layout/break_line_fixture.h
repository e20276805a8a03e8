// The fixture of the tests of break lines and their list.
#pragma once

#include <string>
#include <vector>

#include "tests/support/report_fixture.h"

namespace vyx::test {

using Lines = std::vector<std::string>;

// Makes break lines for the tests and reads their source back as strings, in list order.
class BreakFixture : public ReportTest {
 protected:
  // An empty name skips set_name, so a test that wants it called with an empty name must do so
  // itself.
  BreakLine break_line(Location location, std::string_view name = {}, const Lines& source = {}) {
    const BreakLine line = must(BreakLine::make(manager(), location));
    if (!name.empty()) must(line.set_name(name));
    for (const std::string& text : source) must(line.add_code(text));
    return line;
  }

  static Lines source_of(BreakLine line) {
    Lines lines;
    for (const auto text : must(must(line.source()).items())) lines.emplace_back(source_text(text));
    return lines;
  }
};

}  // namespace vyx::test
