// The fixture of tests that work on column definitions and their list.
#pragma once

#include <string>

#include "tests/support/report_fixture.h"

namespace vyx::test {

class ColumnTest : public ReportTest {
 protected:
  template <class... A>
  Definition column(std::string_view name, Usage usage, const A&... attributes) {
    return must(manager().make<Definition>(named(Attr::name, name), named(Attr::usage, usage),
                                           attributes...));
  }

  DefinitionList list_of(std::initializer_list<Definition> columns);

  /// DISPLAY columns and brackets from words such as "a ,( b=x c )". A comma stacks its word.
  DefinitionList shaped(const std::string& words);

  /// The words from which `shaped` would make the list.
  static std::string shape_of(DefinitionList columns);

  /// What a listing method writes, with a newline after each line.
  static std::string listing(Object subject, Method method, int width = 200);
};

}  // namespace vyx::test
