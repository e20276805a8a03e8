// Measures running compute blocks against an empty method send.
#include <fmt/format.h>

#include "bench/timing.h"
#include "host/kernel/session.h"
#include "hostif/model/break_line_list.h"
#include "hostif/model/compiler.h"
#include "hostif/model/definition_list.h"
#include "hostif/model/stack_list.h"

// Puts each of the three blocks on a break line of its own, compiles them together, and times the
// running of each. The time of one plain method send to the same compiler is taken first, since
// every block's result is also printed as a multiple of it.
int main() {
  using namespace vyx;
  constexpr int kCalls = 500'000;
  constexpr std::string_view kBlocks[] = {
      "price = (_row_ + 1) / (_col_ + 1);",
      "if _break_ = ' ' and _row_ in (1:9) then size = 'small'; else size = 'large';",
      "array t{10}; do i = 1 to 10; t{i} = i * _row_; end;"};

  host::Session session{[](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
  const ClassManager manager = session.manager();
  const auto owners = *manager.make<BreakLineList>();
  for (const std::string_view block : kBlocks) {
    const BreakLine owner = *BreakLine::make(manager, Location::after);
    if (!owner || failed(owner.add_code(block)) || failed(owners.add(owner))) return 1;
  }
  int errors = 0;
  const Compiler compiler = *Compiler::make(manager,
                                            {.stacks = *manager.make<StackList>(),
                                             .columns = *manager.make<DefinitionList>(),
                                             .break_lines = owners},
                                            errors);
  if (!compiler || errors != 0) return 1;
  // With these values the first block divides 7 + 1 by 2 + 1, and the third fills t with 7, 14 and
  // so on up to 70.
  ignore(compiler.set_symbol_value("_ROW_", 7.0));
  ignore(compiler.set_symbol_value("_COL_", 2.0));

  const double send = bench::time_of(kCalls, [&] { return compiler.reset_idsymbols(); });
  fmt::print("{:7.2f} ns             an empty send\n", send);
  // Blocks are run by number, counted from 1 in the order in which their break lines were added
  // above.
  for (int number = 0; const std::string_view block : kBlocks) {
    ++number;
    const double run = bench::time_of(kCalls, [&] { return compiler.execute(number); });
    fmt::print("{:7.2f} ns {:5.1f} times  {}\n", run, run / send, block);
  }
}
