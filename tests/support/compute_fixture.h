// A fixture for compute blocks: they belong to break lines and see the variables UNITS and REGION.
#pragma once

#include <vector>

#include "hostif/model/break_line_list.h"
#include "hostif/model/compiler.h"
#include "hostif/model/definition_list.h"
#include "hostif/model/stack_list.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {

class ComputeTest : public HostTest {
 protected:
  /// Makes a new compiler with a block for each text, and answers the error level.
  int compile(const std::vector<std::string>& blocks);

  /// Makes a compiler of the blocks that were given last.
  Result<Compiler> make_compiler(int& error_level);

  RunCode run(int block = 1) { return must(compiler.execute(block)); }

  /// The value of a variable as a constant would be written: 1.5, . or 'text' without padding.
  std::string value(std::string_view name);

  /// Compiles and runs one block, and answers the value that it leaves in R.
  std::string result_of(const std::string& block);

  const StackList stacks = must(manager().make<StackList>());
  const DefinitionList columns = must(manager().make<DefinitionList>());
  const BreakLineList owners = must(manager().make<BreakLineList>());
  Owned<Compiler> compiler;
};

}  // namespace vyx::test
