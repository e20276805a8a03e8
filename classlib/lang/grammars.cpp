// Makes parse table blocks from the tables that the build generates from the grammar files.
#include "classlib/lang/grammars.h"

#include "generated/compute_grammar.h"
#include "generated/statement_grammar.h"

namespace vyx::classlib {
namespace {

ParseTableBlock* new_block(const ParseTableBlock& pc, int text_size) {
  const Result<ParseTableBlock*> made = control_block().pool->make<ParseTableBlock>();
  if (failed(made)) fatal_exit(ExitCode::no_resources);
  ParseTableBlock* block = *made;
  *block = pc;
  if (wztxdotr()) xsfixsym(static_cast<int>(pc.classes), pc.terminals, text_size, &block);
  return block;
}

}  // namespace

ParseTableBlock* treporg() {
  return new_block(statement_grammar::pc, sizeof statement_grammar::symtbl);
}

ParseTableBlock* repdsg() { return new_block(compute_grammar::pc, sizeof compute_grammar::symtbl); }

}  // namespace vyx::classlib
