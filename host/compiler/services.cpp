// The statement compiler's services. It is part of the host, so its vectors are always installed.
#include "host/kernel/services.h"

#include "host/compiler/program.h"
#include "host/compiler/resolver.h"
#include "host/compiler/translator.h"
#include "host/kernel/pools.h"
#include "host/kernel/session.h"

namespace vyx::host {
namespace {

// Pages are cut from what is left, so 300 records come as 128, 128 and 44, and after that as empty
// pages.
constexpr std::size_t kRecordsPerPage = 128;

// The pool holds the workspace. The procedure's compiler pointer is changed only on success, so
// without room the earlier value stays and the caller gets null.
CompilerState* start_workspace(Pool& pool) {
  Workspace* workspace = make_in<Workspace>(pool).ignore_failure();  // null without room
  if (workspace) procedure().compiler = workspace;
  return workspace;
}

// With Lookup::enter a missing symbol is created; otherwise an unknown name gives null.
Symbol* find_or_enter(CompilerState& state, std::string_view name, SymbolMask mask, Lookup lookup) {
  Workspace& workspace = workspace_of(state);
  return lookup == Lookup::enter ? workspace.enter(name, mask) : workspace.find(name, mask);
}

void install_workspace(Session& host) {
  host.provide(dsainit, start_workspace);
  // Empties the workspace but leaves the object itself in its pool, so the pointer to it stays
  // valid.
  host.provide(dsaterm, [](CompilerState& state) { workspace_of(state).clear(); });
  host.provide(dsadctl, [](CompilerState* state) { procedure().compiler = state; });
  host.provide(dsmplf,
               [](CompilerState& state) { *state.compile_queue = *state.generation_queue = {}; });
  host.provide(dssent, find_or_enter);
  host.provide(dsssee, [](Symbol& symbol, bool seen) {
    symbol.flags = seen ? symbol.flags | kSeen : symbol.flags & ~kSeen;
  });
  host.provide(dsscon, [](CompilerState& state, double number) -> Symbol* {
    return workspace_of(state).constant(number);
  });
  host.provide(dsscatt, [](CompilerState& state, Symbol& symbol) {
    symbol.attributes = workspace_of(state).new_attributes();
  });
  host.provide(dsstxt, [](CompilerState& state, std::string_view text) {
    return workspace_of(state).keep(text);
  });
}

// The position is kept in the queue, so successive calls walk through it. The page is a view into
// the queue's vector: appending records or shrinking the vector may move them and leave the page
// dangling.
std::span<const CodeRecord> read_page(CodeQueue* queue) {
  const std::span<const CodeRecord> rest = std::span{queue->records}.subspan(queue->read);
  const std::span<const CodeRecord> page = rest.first(std::min(rest.size(), kRecordsPerPage));
  queue->read += page.size();
  return page;
}

void install_queues(Session& host) {
  host.provide(dsqgeno, [](CodeQueue* queue) { *queue = {}; });
  // The queue to be read is rewound and keeps its records; the one to be written starts empty.
  host.provide(dsqgens, [](CodeQueue* written, CodeQueue* read) {
    *written = {};
    read->read = 0;
  });
  host.provide(dsqrqpg, read_page);
  // The records must not be a page of this same queue, because insert() may move the storage that
  // they are copied from.
  host.provide(dsqwqpg, [](CodeQueue* queue, std::span<const CodeRecord> records) {
    queue->records.insert(queue->records.end(), records.begin(), records.end());
  });
  host.provide(dsqgenc, [](CodeQueue* queue) { queue->records.shrink_to_fit(); });
}

// There is no test for null, so this holds only between dscinit and dscterm.
Translator& translator_of(CompilerState& state) { return *workspace_of(state).translator; }

void install_translation(Session& host) {
  // The translator keeps a reference to the block and the block a pointer to the translator, so
  // neither may be used after the other is gone.
  host.provide(dscinit, [](CompilerState& state, ParseTableBlock& block) {
    workspace_of(state).translator = std::make_unique<Translator>(workspace_of(state), block);
  });
  host.provide(dsccini, [](CompilerState& state) { translator_of(state).flow().begin_block(); });
  host.provide(dsccomp,
               [](CompilerState& state) { return translator_of(state).compile_statement(); });
  host.provide(dscskip, [](CompilerState& state) { return translator_of(state).skip_statement(); });
  host.provide(dscres, [](CompilerState& state) { translator_of(state).flow().end_block(); });
  // The group counts live in the state and not in the translator, so they can still be read after
  // the reset. True means that no DO or SELECT group was left open.
  host.provide(dscterm, [](CompilerState& state) {
    workspace_of(state).translator.reset();
    return state.open_do_groups == 0 && state.open_select_groups == 0;
  });
}

// Null until dsgbind has built the program, and again after the workspace is cleared.
Program* program_of(CompilerState& state) { return workspace_of(state).program.get(); }

void install_execution(Session& host) {
  host.provide(dsrres, [](CompilerState& state) { resolve(workspace_of(state)); });
  host.provide(dsgbind, [](CompilerState& state) {
    workspace_of(state).program = std::make_unique<Program>(workspace_of(state));
  });
  // The assignment is intended: without a program, code becomes null and the answer is false.
  host.provide(dsxinit,
               [](CompilerState& state) { return (state.code = program_of(state)) != nullptr; });
  host.provide(dsxgcsi, [](CompilerState& state) { return program_of(state)->failed_array(); });
  // This vector and dsxerel allow for a missing program, unlike dsxgcsi, which must come after
  // dsgbind.
  host.provide(dsxeprt, [](CompilerState& state) {
    if (const Program* program = program_of(state)) program->log_repeated_conditions();
  });
  host.provide(dsxerel, [](CompilerState& state) {
    if (Program* program = program_of(state)) program->forget_conditions();
  });
  // Closing frees nothing here; it swaps the entry point, so a later run answers not_run.
  host.provide(wgclose, [](GeneratedCode* code) {
    code->run = [](GeneratedCode*) { return RunCode::not_run; };
  });
}

}  // namespace

void install_compiler(Session& host) {
  install_workspace(host);
  install_queues(host);
  install_translation(host);
  install_execution(host);
}

}  // namespace vyx::host
