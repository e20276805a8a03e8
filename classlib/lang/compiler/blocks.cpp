// Compiling one compute block: each statement goes to the host's compiler, goes to the statement
// grammar, or is refused.
#include <limits>
#include <ranges>

#include "classlib/lang/compiler/compiler.h"
#include "hostif/model/parser.h"
#include "hostif/model/source_list.h"

namespace vyx::classlib::compiler {
namespace {

// Takes the source lines of one compute block and appends its code to the compile queue that the
// blocks share, under a label made from the block's number. `compile` hands the work to a
// short-lived `BlockCompiler`, which pushes the lines onto the token stream and goes through them
// statement by statement. A leading word not in the table goes to the host's compiler, LINE goes
// to the statement grammar, and the other table words are refused. Statement errors are collected
// in flags so that the rest is still examined, and only a clean block gets the node by which it
// can be run.
enum class Handling : char { refuse = 'E', parse = 'U' };

/// A word is cut to this many characters before it is looked for.
constexpr std::size_t kKeywordLength = 8;
using KeywordText = Padded<kKeywordLength>;

struct Keyword {
  KeywordText word;
  char end = '\0';
  Handling handling = Handling::refuse;
};

constexpr Keyword KEYWORD[] = {{.word = "LINE", .handling = Handling::parse},
                               {"PUT"},
                               {"GOTO"},
                               {"LINK"},
                               {"DELETE"},
                               {"ATTRIB"},
                               {"FORMAT"},
                               {"INFORMAT"},
                               {"LABEL"},
                               {"WHERE"},
                               {"ABORT"},
                               {"STOP"},
                               {"MISSING"},
                               {"TITLE"},
                               {"FOOTNOTE"},
                               {"OPTIONS"},
                               {"WINDOW"},
                               {"DISPLAY"},
                               {"INFILE"},
                               {"INPUT"},
                               {"DM"},
                               {"X"},
                               {"LIST"},
                               {"LOSTCARD"},
                               {"FILE"},
                               {"PUTLOG"},
                               {"ERROR"}};

/// Without "+", so that LINE +2 is not taken for a sum statement.
constexpr std::string_view kLineIdentifiers = "={[:";

// The cut makes longer words match as well: FOOTNOTE2 becomes FOOTNOTE and is found.
KeywordText normalize_token(const Token& token) { return std::string_view{upper_case(token.text)}; }

const Keyword* find_keyword(const Token& word, const Token& following) {
  // Before "=" the word is a variable being assigned, so `FILE = 3` goes to the host's compiler
  // although FILE is in the table.
  if (following.begins_with("=")) return nullptr;
  const auto found = std::ranges::find(KEYWORD, normalize_token(word), &Keyword::word);
  return found == std::end(KEYWORD) ? nullptr : found;
}

// Lives for one block. `failed_` gathers refusals, grammar errors and open groups, while
// `workspace_.error` holds those of the host's compiler; a block is clean only when neither is
// set.
class BlockCompiler {
 public:
  BlockCompiler(CompilerCall call, Task* log)
      : object_(call.object.as<Compiler>()),
        self_(call.self),
        workspace_(*call.self.workspace),
        log_(log) {}

  /// The number of the block, or 0 when it has errors.
  Result<std::int16_t> compile(std::span<const std::string_view> lines, BreakLine owner) {
    TRY(start_parser(owner));
    TRY(object_.suppress_endofjob(true));
    dsadctl(&workspace_);
    dsccini(workspace_);
    // The workspace outlives the block, so an error left by an earlier one must not count against
    // this one.
    workspace_.error = false;
    // The number is used up even when the block turns out faulty, so a later block does not get it
    // again.
    const std::int16_t number = ++self_.block_count;
    Symbol* const label = add_label(znamfix("*BLK", number));

    // Held back until the block is closed and end of job is allowed again; returning at once would
    // leave the scanner option set.
    const Status status = compile_lines(lines);
    // Blocks follow one another in the queue, so without a return control would run on into the
    // next one.
    emit_return();
    msg117();
    TRY(object_.suppress_endofjob(false));
    TRY(status);

    const bool is_clean = !failed_ && !workspace_.error;
    // The dispatcher and `execute` find blocks by their nodes, so a faulty block without one
    // cannot be reached.
    if (is_clean) TRY(add_node(label, number));
    emit_return();
    return is_clean ? number : std::int16_t{0};
  }

 private:
  Status start_parser(BreakLine owner) {
    const Class parsers = TRY(object_.manager().find_class(Parser::kClass));
    // This call also fills `context_`, which `parse_line` dereferences without a test.
    parser_ = Owned{TRY(Parser::new_compile_parser(parsers, log_, object_, owner, context_))};
    statement_handle_ = TRY(parser_.statement_handle());
    semantic_routine_ = TRY(parser_.semantic_routine());
    workspace_.compound_routine = TRY(parser_.compound_routine());
    return Status::ok;
  }

  Symbol* add_label(std::string_view name) {
    Symbol* label = dssent(workspace_, name, SymbolMask::labels, Lookup::enter);
    label->class_word = kReportClass;
    label->type = SymbolType::label;
    label->flags |= kDefined | kRetained;
    // The record fixes where the label stands: code appended after it is what a jump to the label
    // runs.
    append(workspace_.compile_queue, {.operation = Operation::label, .first = label});
    return label;
  }

  Status compile_lines(std::span<const std::string_view> lines) {
    TokenStream* const anchor = self_.anchor;
    xttpshi(anchor);
    // The line pushed last is read first, so they go in from last to first.
    for (const std::string_view line : lines | std::views::reverse)
      xttpsh(anchor, source_text(line));
    const bool was_on = xttkqsp(anchor, TokenOption::pushed_lines_only);
    xttksp(anchor, TokenOption::pushed_lines_only, true);
    // Runs on each way out of the loop, including an early return by TRY, so the stream gets its
    // former setting back.
    Finally close{[&] {
      xttksp(anchor, TokenOption::pushed_lines_only, was_on);
      xttpshe(anchor);
    }};
    for (;;) {
      xttksss(anchor, ScanState::statements);
      const StatementStart start = xttkst(anchor);
      // Entered before the test for the end, so that a label with no statement after it still
      // exists.
      if (const std::string_view label = xttklab(anchor); !label.empty()) add_label(label);
      if (start == StatementStart::end_of_input) return Status::ok;
      TRY(compile_statement(start));
    }
  }

  Status compile_statement(StatementStart start) {
    const Token word = xttkcur(self_.anchor), following = xttkpk(self_.anchor);
    const Keyword* keyword = find_keyword(word, following);
    if (!keyword) {
      // Kept as a flag, because a failed status would end the loop and later statements would go
      // unexamined.
      if (!dsccomp(workspace_)) workspace_.error = true;
      return Status::ok;
    }
    const std::string_view conditional_place = dscskip(workspace_);
    // Even LINE is refused when it does not begin as a plain statement.
    if (keyword->handling == Handling::refuse || start != StatementStart::plain) {
      msg126(word);
      return Status::ok;
    }
    // A LINE in a conditional place is not refused: the log says that it is unconditional, and it
    // is parsed like any other.
    if (!conditional_place.empty())
      xpmrlog(log_, Msg::line_is_unconditional, inserts(conditional_place));
    if (following.begins_with("+") || following.begins_with("@")) TRY(enter_line_mode());
    parse_line();
    return object_.reset_idsymbols();  // in case the statement did not get as far as doing that
  }

  Status enter_line_mode() {
    // Saved before anything changes. If the copy fails, `line_mode` is still unset and
    // `reset_idsymbols` has nothing to undo.
    TRY(self_.saved_identifiers.assign(object_.pool(), xttkidq(self_.anchor)));
    xttkid(self_.anchor, kLineIdentifiers);
    self_.line_mode = true;
    return Status::ok;
  }

  void parse_line() {
    context_->error = statement_handle_->failed = false;
    // Swapped in for this one parse. The result of the parse is looked at only after the former
    // routine is back.
    SemanticRoutine* const former = std::exchange(context_->user_routine, semantic_routine_);
    const Status status = xsstmt(*statement_handle_);
    context_->user_routine = former;
    if (status != Status::ok || context_->error || statement_handle_->failed) failed_ = true;
  }

  /// Refuses a statement.
  void msg126(const Token& word) {
    log_error_at(word, Msg::statement_refused, xtoknam(word, NameCase::upper));
    xttkdr(self_.anchor);
    failed_ = true;
  }

  /// Reports the groups that were left open.
  void msg117() {
    // The kinds are reported apart: two open DO groups and one open SELECT group give two
    // messages, the first in the plural wording and the second in the singular.
    for (const auto& [count, kind] : {std::pair{workspace_.open_do_groups, "DO"},
                                      std::pair{workspace_.open_select_groups, "SELECT"}}) {
      if (count == 0) continue;
      const std::string groups =
          message_text(count == 1 ? Msg::one_open_group : Msg::open_groups, count, kind);
      xpmrlog(log_, Msg::block_has_open_groups, inserts(groups));
      failed_ = true;
    }
  }

  void emit_return() {
    dscres(workspace_);
    append(workspace_.compile_queue, {Operation::return_});
  }

  Status add_node(Symbol* label, std::int16_t number) {
    BlockNode* node = TRY(object_.pool().make<BlockNode>());
    *node = {self_.blocks, label, dsscon(workspace_, number), number};
    node->constant->flags |= kBlockNumber;
    self_.blocks = node;
    self_.last_run = nullptr;  // a newer block of the same number goes before it
    return Status::ok;
  }

  Compiler object_;
  CompilerData& self_;
  CompilerState& workspace_;
  Task* log_;
  Owned<Parser> parser_;
  ParseState* context_ = nullptr;
  ParseTableBlock* statement_handle_ = nullptr;
  SemanticRoutine* semantic_routine_ = nullptr;
  bool failed_ = false;
};

Result<std::int16_t> compile_source(CompilerCall call) {
  constexpr std::int16_t kNoBlock = 0;
  const auto [log, source] = call.positional(Compiler::kCompile);
  // Numbers have 16 bits and the count is raised before use, so at 32767 another block would
  // overflow it. Once the program is generated, a new block could no longer become part of it.
  const bool has_room = call.self.block_count < std::numeric_limits<std::int16_t>::max();
  if (!source || call.self.generated || !has_room) return kNoBlock;
  const std::vector<std::string_view> lines = TRY(source.items());
  if (lines.empty()) return kNoBlock;
  return BlockCompiler{call, log}.compile(lines, call.from(2).named<BreakLine>(Attr::block_owner));
}

}  // namespace

Status compile(CompilerCall call) {
  const Result<std::int16_t> number = compile_source(call);
  const std::int16_t block = number.ignore_failure();  // no block after a failure
  // Zero also covers requests that were turned down with an ok status, such as a source without
  // lines. The flag makes `destroy` skip `log_errors`.
  if (block == 0) call.self.failed = true;
  // Answered before the status is returned, so the caller gets 0 even when compiling failed.
  TRY(call.from(2).answer(Attr::compiled, block));
  return number.status;
}

Status reset_idsymbols(CompilerCall call) {
  CompilerData& self = call.self;
  // The flag is cleared as it is read, so a second call for the same statement leaves the
  // identifier set alone.
  if (std::exchange(self.line_mode, false)) xttkid(self.anchor, self.saved_identifiers.view());
  return Status::ok;
}

// Serves two selectors: `suppress_endofjob` turns the option on and `allow_endofjob` turns it off.
Status suppress_endofjob(CompilerCall call) {
  xttksp(call.self.anchor, TokenOption::suppress_end_of_job,
         call.selector == Method::suppress_endofjob);
  return Status::ok;
}

}  // namespace vyx::classlib::compiler
