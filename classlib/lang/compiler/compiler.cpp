// REP2.DATASTEP: making the object, which compiles every compute block of a report, and deleting
// it.
#include "classlib/lang/compiler/compiler.h"

#include <concepts>

#include "classlib/builders.h"
#include "classlib/lang/grammars.h"
#include "hostif/model/break_line_list.h"
#include "hostif/model/definition_list.h"
#include "hostif/model/stack_list.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/kernel.h"

namespace vyx::classlib {
namespace compiler {
namespace {

// Making the object sets up a workspace with its own pool, enters the variables that statements
// may name, lets columns, break lines and two further owners compile their blocks through the
// object, and generates the program if no error was reported. The order matters, because compiling
// needs the workspace and the symbols, and generating needs the finished blocks. Compile errors
// and system failures travel apart, the former as a level answered to the caller and the latter as
// a status. Deleting ends the workspace before its pool, unless the object is told to keep both.
constexpr std::size_t kFirstNamedItem = 8;

CompilerRequest request_of(Args items) {
  const Args rest = items.from(kFirstNamedItem);
  // These eight positions come before the named items, so `kFirstNamedItem` has to change with
  // this list. The first is the place of the answer, which `make` fills by index.
  const auto [made, log, stacks, variables, columns, break_lines, first_owner, second_owner] =
      items.positional(Compiler::kMake);
  return {.log = log,
          .stacks = stacks,
          .variables = variables,
          .columns = columns,
          .break_lines = break_lines,
          .first_owner = first_owner,
          .second_owner = second_owner,
          .edited_break = rest.named<Object>(Attr::edited_break),
          .edited_column = rest.named<Object>(Attr::edited_column),
          .no_alias = rest.named<bool>(Attr::no_alias)};
}

Status start_workspace(CompilerData& self, Task* log) {
  constexpr int kInstallMode = 2;
  TRY(wiinstl(kCompilerVector, kCompilerImage, kInstallMode));
  self.pool = TRY(xytrcrt(log, "TabuloniumDS"));
  self.workspace = dsainit(*self.pool);
  // The pool is already recorded by now, so `end_workspace` can delete it even though there is no
  // workspace.
  if (!self.workspace) return Status::no_memory;

  CompilerState& workspace = *self.workspace;
  // One token stream serves both sides: the host's compiler has it through the workspace, the
  // block compiler through the instance record.
  workspace.anchor = self.anchor = xtanch();
  dsqgeno(workspace.compile_queue);
  workspace.phase = "COMPILATION";
  self.block_table = repdsg();
  dscinit(workspace, *self.block_table);
  dsccini(workspace);
  xttksp(self.anchor, TokenOption::labels, true);
  xttksp(self.anchor, TokenOption::list_source, false);
  return Status::ok;
}

Status enter_variables(Compiler object, CompilerData& self, const CompilerRequest& request) {
  // Kept because `run_block` stores the wanted block's number in it and the dispatcher compares
  // against it.
  self.branch_symbol = TRY(object.new_symbol({"#brsym"}));
  TRY(object.new_symbol({"_COL_"}));
  TRY(object.new_symbol({"_ROW_"}));
  TRY(object.new_symbol({"_BREAK_", ValueType::character, kNameLength}));
  TRY(request.stacks.as<StackList>().apply_args(Method::add_symbol_name, Stack::kAddSymbolName,
                                                object, request.no_alias));
  if (request.edited_column) TRY(request.edited_column.as<Definition>().define_symbol(object));
  for (const Variable* variable = request.variables; variable; variable = variable->next) {
    // Any type other than character is entered as numeric.
    const bool is_text = variable->type() == ValueType::character;
    TRY(object.new_symbol(
        {variable->name(), is_text ? ValueType::character : ValueType::numeric, variable->length}));
  }
  return Status::ok;
}

Status compile_owners(Compiler object, const CompilerRequest& request, int& level) {
  const auto edited_break = request.edited_break.as<BreakLine>();
  level = static_cast<int>(TRY(request.columns.as<DefinitionList>().compile(
      request.log, object, request.edited_column.as<Definition>())));
  // The larger level is kept, so clean break lines cannot hide an error in a column: 2 and then 0
  // leave 2.
  level = std::max(level, TRY(request.break_lines.as<BreakLineList>().compile(request.log, object,
                                                                              edited_break)));
  // Either may be a column or a break line, which take the same arguments.
  static_assert(std::same_as<decltype(Definition::kCompile), decltype(BreakLine::kCompile)>);
  for (const Object owner : {request.first_owner, request.second_owner}) {
    // An owner may be null or have no code, and is then passed over.
    if (!owner || !owner.test(Method::has_code)) continue;
    TRY(owner.send_args(Method::compile, BreakLine::kCompile, request.log, object,
                        named(Attr::edited_break, edited_break), named(Attr::error, out(level))));
  }
  return Status::ok;
}

Status build(Compiler object, CompilerData& self, const CompilerRequest& request, int& level) {
  self.symbols = TRY(object.manager().make<Symbols>());
  TRY(start_workspace(self, request.log));
  TRY(enter_variables(object, self, request));
  TRY(compile_owners(object, request, level));
  // With an error already reported, generating is not even tried.
  const Status generated = level == 0 ? object.gencode() : Status::ok;
  if (failed(generated)) level = 1;
  if (level != 0) xpmrlog(request.log, Msg::no_program, {});
  // After `compute_error` the level is 1, the message is logged and the status is ok. Running out
  // of memory while generating also gives level 1, but keeps its status.
  return generated == Status::compute_error ? Status::ok : generated;  // that shows in the level
}

Status make(ClassCall<CompilerData> call) {
  const CompilerRequest request = request_of(call);
  // Null goes out first, so the caller does not hold an old object if a later step returns early.
  TRY(call.answer(0, Object{}, Attr::result));
  auto object = TRY(call.construct<Compiler>(Args{}));
  int level = 0;
  const Status status = build(object, call.data_of(object), request, level);
  // Answered before the status is tested, so the level gets out either way. It can be 0 beside a
  // failed status, when setup breaks off before anything is compiled, so a caller needs both.
  TRY(call.from(kFirstNamedItem).answer(Attr::error, level));
  TRY(status);
  // Reached with a level above 0 as well: compile errors alone do not keep the object from the
  // caller.
  return call.hand_over(object);
}

void end_workspace(CompilerData& self) {
  if (self.workspace) {
    dsxerel(*self.workspace);
    // Only a run sets `executed`, so code that was never run is not closed. This must precede
    // `dsaterm`, as it reads the workspace.
    if (self.executed) wgclose(self.workspace->code);
    dsaterm(*self.workspace);
    // The procedure may be using another compiler's workspace by now; only a pointer to this one
    // is cleared.
    if (procedure().compiler == self.workspace) dsadctl(nullptr);
  }
  // Comes last, since the workspace was made from this pool.
  if (self.pool) xytrdel(self.pool);
}

Status destroy(CompilerCall call) {
  CompilerData& self = call.self;
  if (!self.failed && !self.keep_workspace) TRY(call.object.as<Compiler>().log_errors());
  // Points into the list that is freed next.
  self.last_run = nullptr;
  while (BlockNode* node = self.blocks) {
    self.blocks = node->next;
    // Nodes come from the object's pool, not the workspace's, so they are freed even when the
    // workspace is kept.
    call.pool().free(node);
  }
  if (!self.keep_workspace) end_workspace(self);
  free_parse_block(self.block_table);
  self.saved_identifiers.release(call.pool());
  // A failure is dropped here so that the parent's part of the deletion still runs.
  ignore(self.symbols.destroy());
  return call.call_parent();
}

// Some functions stand under several selectors. `suppress_endofjob` tells its two apart by
// `call.selector`, and would treat any further one as `allow_endofjob`.
constexpr auto kDatastep = describe<CompilerData>(
    "DATASTEP", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(method<new_symbol>(Method::new_symbol), method<get_symbol>(Method::get_symbol),
            method<get_symbol_value>(Method::get_symbol_value),
            method<set_symbol_value>(Method::set_symbol_value),
            method<inspect_symbol>(Method::inspect_symbol),
            method<make_seen_array>(Method::make_seen_array), method<compile>(Method::compile),
            method<gencode>(Method::gencode), method<execute>(Method::execute),
            method<reset_idsymbols>(Method::reset_idsymbols),
            method<log_errors>(Method::log_errors), method<save_symbols>(Method::new_symbol_buffer),
            method<save_symbols>(Method::save_symbols),
            method<save_symbols>(Method::restore_symbols),
            method<suppress_endofjob>(Method::suppress_endofjob),
            method<suppress_endofjob>(Method::allow_endofjob), method<destroy>(Method::delete_)),
    attributes(field(Attr::keep_workspace, &CompilerData::keep_workspace)));

}  // namespace
}  // namespace compiler

Status repdstep(ClassRequest* request) { return build_class(request, compiler::kDatastep); }

}  // namespace vyx::classlib
