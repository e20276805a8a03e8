// Making one program of all blocks, and running one block of it.
#include "classlib/lang/compiler/compiler.h"

namespace vyx::classlib::compiler {
namespace {

/// Sends control to the block whose number the branch symbol holds.
void write_dispatcher(const CompilerData& self) {
  CompilerState& workspace = *self.workspace;
  // With clean blocks 1 to 3 the tests come in the order 3, 2, 1. For branch value 2, the test for
  // 3 skips to its mark, the test for 2 holds, and control goes to that block's label. A value
  // that matches no test would run on past the dispatcher, which `run_block` prevents by looking
  // the number up first.
  for (const BlockNode* node = self.blocks; node; node = node->next) {
    node->label->flags |= kEntryPoint;
    // Each test needs a mark of its own, or its skip could land behind another test.
    const std::int64_t other = ++workspace.mark_counter;
    const CodeRecord records[] = {{.operation = Operation::skip_unless_equal,
                                   .first = self.branch_symbol,
                                   .second = node->constant,
                                   .third = other},
                                  {.operation = Operation::go_to, .third = node->label},
                                  {.operation = Operation::mark, .first = other}};
    dsqwqpg(workspace.generation_queue, records);
  }
}

void generate(const CompilerData& self) {
  CompilerState& workspace = *self.workspace;
  dsqgens(workspace.generation_queue, workspace.compile_queue);
  // Goes in ahead of the blocks' code, so that a run begins with the choice of block. The pages of
  // the compile queue follow until an empty one ends them.
  write_dispatcher(self);
  for (std::span<const CodeRecord> page; !(page = dsqrqpg(workspace.compile_queue)).empty();) {
    dsqwqpg(workspace.generation_queue, page);
  }
  if (!dscterm(workspace)) {
    xpsnlog(workspace.log, "dscterm() returned an error coce");
    fatal_exit(ExitCode::internal);
  }
}

Status resolve_and_bind(CompilerState& workspace) {
  workspace.phase = "RESOLUTION";
  workspace.native_code = TRY(xoptbgt("CODEGEN"));
  dsrres(workspace);
  // Resolving can find errors that compiling the blocks did not. Nothing is bound then, and
  // `build` turns this status into a level.
  if (workspace.error) return Status::compute_error;

  dsqgenc(workspace.generation_queue);
  dsqgenc(workspace.compile_queue);
  dsgbind(workspace);
  dsmplf(workspace);
  if (!dsxinit(workspace)) return Status::no_memory;
  // Assigning the whole structure also puts its other members, such as the error count and
  // `suppress`, back to their initial values.
  workspace.executor = {.error_limit = TRY(xoptigt("ERRORS"))};
  workspace.phase = "EXECUTION";
  return Status::ok;
}

void log_run_error(CompilerState& workspace, RunCode code) {
  const ExecutorState& executor = workspace.executor;
  // Codes above `kMessageRunCodes` give message numbers from 1. One at or below it without a case
  // of its own logs nothing, but its caller still counts it.
  const int number = static_cast<int>(code) - kMessageRunCodes;
  if (code == RunCode::subscript_out_of_range) {
    const Insert subscript = is_missing(executor.subscript) ? Insert{"."} : executor.subscript;
    xpmrlog(workspace.log, Msg::subscript_out_of_range,
            std::array{subscript, Insert{dsxgcsi(workspace)}});
  } else if (code == RunCode::bad_loop_control) {
    xpmrlog(workspace.log, Msg::bad_loop_control, inserts(executor.detail));
  } else if (number > 0) {
    xpmrlog(workspace.log, Msg{message_reference(kCompilerMessages, number)},
            inserts(executor.detail));
  }
}

void report_run_error(CompilerState& workspace, RunCode code) {
  ExecutorState& executor = workspace.executor;
  if (executor.suppress) return;
  log_run_error(workspace, code);
  // With a limit of 2, the first error is only logged. The second is logged, sets `suppress` and
  // brings the limit message. A third returns above uncounted, so that message appears once.
  executor.suppress = ++executor.error_count >= executor.error_limit;
  if (executor.error_count == executor.error_limit) {
    xpmrlog(workspace.log, Msg::error_limit_reached, inserts(1));
  }
}

RunCode run_block(CompilerData& self, int number) {
  CompilerState& workspace = *self.workspace;
  const BlockNode* node = self.last_run;
  // The list is searched only when the number changes. A search that finds nothing stores null, so
  // the next call searches again. Numbers start at 1, so 0 has no block.
  if (!node || node->number != number) {
    for (node = self.blocks; node && node->number != number;) node = node->next;
    self.last_run = node;
  }
  if (!node || !workspace.code) return RunCode::not_run;

  // The dispatcher reads this symbol as the run begins, so it has to be set first.
  self.branch_symbol->number() = number;
  const RunCode code = workspace.code->run(workspace.code);
  // Tells `end_workspace` that there is code to close.
  self.executed = true;
  if (static_cast<int>(code) > kLastQuietRunCode) report_run_error(workspace, code);
  if (workspace.executor.has_conditions) workspace.executor.report_conditions();
  return code;
}

}  // namespace

Status gencode(CompilerCall call) {
  CompilerData& self = call.self;
  CompilerState& workspace = *self.workspace;
  // Set before the work starts, so a second call answers ok without repeating anything, even if
  // the first one failed. From here on `compile_source` takes no more blocks.
  if (std::exchange(self.generated, true)) return Status::ok;
  // Without blocks no program is made, and `execute` then answers `not_run` for any number.
  if (self.block_count == 0) {
    dscterm(workspace);
    return Status::ok;
  }

  dsadctl(&workspace);
  TRY(self.symbols.itemize());
  for (Symbol* symbol = workspace.symbols; symbol; symbol = symbol->next) symbol->flags |= kKept;
  if (workspace.error || workspace.open_do_groups > 0 || workspace.open_select_groups > 0) {
    dscterm(workspace);
    return Status::compute_error;
  }
  generate(self);
  TRY(resolve_and_bind(workspace));
  return self.symbols.measure();
}

Status execute(CompilerCall call) {
  const RunCode code = run_block(call.self, call.at<0>(Compiler::kExecute));
  // A run error travels in the answer; the status tells only whether answering worked.
  return call.from(1).answer(Attr::error, code);
}

Status log_errors(CompilerCall call) {
  // Leaves before the workspace is touched, since it may be null when `destroy` calls this for an
  // object whose setup broke off.
  if (call.self.block_count == 0) return Status::ok;
  dsxeprt(*call.self.workspace);
  dsxerel(*call.self.workspace);
  return Status::ok;
}

}  // namespace vyx::classlib::compiler
