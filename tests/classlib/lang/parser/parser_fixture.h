// The fixture of the parser's tests: statements go in as the main module would hand them over.
#pragma once

#include "hostif/model/parser.h"
#include "tests/support/column_fixture.h"

namespace vyx::test {

class ParserTest : public ColumnTest {
 protected:
  ParserTest() {
    directory.write("sales.csv", "region,x1,x2,x3,Origin State,w\nEast,1,2,3,Ohio,1\n");
  }
  ~ParserTest() override { discard(); }

  /// Parses a whole text into a new model, and answers how many statements failed.
  int parse_text(std::string_view text) {
    discard();
    parser = must(manager().make<Parser>());
    parsed.columns = must(manager().make<DefinitionList>());
    parsed.break_lines = must(manager().make<BreakLineList>());
    xsopen("t.rep", text);
    int failures = 0;
    while (xsnext()) failures += parser.parse_statements(parsed) != Status::ok;
    return failures;
  }

  /// Parses correct statements, which follow a procedure statement.
  void parse(const std::string& statements) {
    EXPECT_EQ(parse_text("REPORT DATA=sales;\n" + statements), 0) << statements;
    EXPECT_EQ(take_log(), "");
  }

  void discard() {
    xsclose();
    for (const DefinitionList list : {parsed.columns, parsed.defines}) {
      must(list.destroy_with_items());
    }
    must(parsed.break_lines.destroy_with_items());
    for (const Object object : std::initializer_list<Object>{parsed.page_before, parsed.page_after,
                                                             std::exchange(parser, {})}) {
      must(object.destroy());
    }
    parsed = {};
  }

  Definition defined(std::string_view name) { return must(parsed.defines.find_by_name(name)); }
  BreakLine break_line(int position) { return must(parsed.break_lines.item_at(position)); }

  Parser parser;
  ParsedReport parsed;
};

}  // namespace vyx::test
