// The fixture for compute blocks.
#include "tests/support/compute_fixture.h"

#include <fmt/format.h>

#include <sstream>

#include "hostif/services/data_sets.h"

namespace vyx::test {

// Compiles small blocks of code, each owned by a break line of its own, runs them and reads
// variables back as text. The compiler of the previous call is let go before the break lines it
// was made from are deleted.
int ComputeTest::compile(const std::vector<std::string>& blocks) {
  compiler = {};
  must(owners.delete_items());
  for (const std::string& block : blocks) {
    const BreakLine owner = must(BreakLine::make(manager(), Location::after));
    must(owners.add(owner));
    std::istringstream lines{block};
    for (std::string line; std::getline(lines, line);) must(owner.add_code(line));
  }
  // Stays -1 if the compiler never sets it, so that 0 can only come from the compiler.
  int error_level = -1;
  compiler = Owned{must(make_compiler(error_level))};
  return error_level;
}

Result<Compiler> ComputeTest::make_compiler(int& error_level) {
  // Region is declared first because units links to it. The name lengths must agree with the
  // names: 6 for region, 5 for units.
  const Variable region{
      .length = 8, .name_length = 6, .type_code = Variable::kCharacter, .name_text = "region"};
  const Variable units{.next = &region,
                       .length = 3,
                       .name_length = 5,
                       .type_code = Variable::kNumeric,
                       .name_text = "units"};
  return Compiler::make(
      manager(), {.stacks = stacks, .variables = &units, .columns = columns, .break_lines = owners},
      error_level);
}

std::string ComputeTest::value(std::string_view name) {
  const Item item = must(compiler.get_symbol_value(name));
  if (item.type == Type::text)
    return fmt::format("'{}'", trimmed(from_item<std::string_view>(item)));
  return is_missing(item.real) ? "." : fmt::format("{}", item.real);
}

std::string ComputeTest::result_of(const std::string& block) {
  // A block that does not compile is never run. In either failure the log is returned in place of
  // the value, so the comparison in the test shows the messages.
  if (compile({block}) != 0 || run() != RunCode::done) return take_log();
  return value("r");
}

}  // namespace vyx::test
