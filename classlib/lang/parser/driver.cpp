// The parse driver, and the dispatch of the grammar's actions to the semantic routines.
#include "classlib/lang/parser/parser_data.h"
#include "hostif/services/kernel.h"

namespace vyx::classlib::parser {
namespace {

// Callers store the result without a check: a failure is logged and ends in fatal_exit instead of
// coming back as a status.
template <class Signature>
Signature* handle_or_exit(Signature* routine) {
  const Result<Signature*> handle = routine_handle(routine);
  if (!failed(handle)) return *handle;
  xpmlog(nullptr, Msg::no_routine_handle, {});
  fatal_exit(ExitCode::no_routine_handle);
}

Status set_spacing(const Step& step) {
  step.parser.spacing = step.integer();
  return Status::ok;
}

Status font_statement(const Step& step) {
  step.log(Msg::fonts_ignored);
  return Status::ok;
}

using Routine = Status(const Step&);

/// Null for the host's routines, and for the justification of a LINE format, which is dropped.
Routine* routine_for(StatementRoutine number) {
  using R = StatementRoutine;
  // clang-format off
  switch (number) {
    case R::entry_name:            return zscreen;
    case R::spacing:               return set_spacing;
    case R::font_statement:        return font_statement;
    case R::begin_column:          return begin_column;
    case R::bracket:               return bracket;
    case R::comma:                 return comma;
    case R::column_item:           return column_item;
    case R::alias:                 return alias;
    case R::group_header:          return group_header;
    case R::item_name:             return item_name;
    case R::merge_definitions:     return merge_definitions;
    case R::usage:                 return usage;
    case R::define_option:         return define_option;
    case R::define_header:         return define_header;
    case R::character:             return character;
    case R::length:                return complen;
    case R::location:              return location;
    case R::report_level:          return report_level;
    case R::break_line:            return break_line;
    case R::page_line:             return page_line;
    case R::break_option:          return break_option;
    case R::break_text:            return break_text;
    case R::compute_block:         return compute_block;
    case R::skip_compute_block:    return skip_compute_block;
    case R::begin_line:            return begin_line;
    case R::line_element:          return line_element;
    case R::line_format:           return line_format;
    case R::line_suffix:           return line_suffix;
    case R::line_position:         return line_position;
    case R::end_line:              return end_line;
    case R::begin_style:           return begin_style;
    case R::style_name:            return style_name;
    case R::style_element:         return style_element;
    case R::style_attributes:      return style_attributes;
    case R::skip_style_attributes: return skip_style_attributes;
    case R::end_style:             return style_end;
    // semantics takes null as nothing to do and answers ok, so a number without a case here is
    // passed over without a message.
    default:                       return nullptr;
  }
  // clang-format on
}

/// After an error nothing is built any more, but what the grammar cannot read is still skipped.
Routine* routine_after_error(StatementRoutine number) {
  using R = StatementRoutine;
  // The skip routines are found through routine_for and so need their cases there. Other actions
  // get null, end_style and end_line included, so what is half made stays in the parser data for
  // abandon_statement.
  if (number == R::compute_block) return routine_for(R::skip_compute_block);
  return number == R::style_attributes ? routine_for(R::skip_style_attributes) : nullptr;
}

}  // namespace

// Runs one grammar action. A failure is reported once and then lives on in state.error, which is
// read again at each action, so the choice of routines changes from the next action on.
Status semantics(ParseTableBlock& block, const Token& token, Action action) {
  ParseState& state = parse_state();
  const auto number = static_cast<StatementRoutine>(action.routine);
  Routine* const routine = state.error ? routine_after_error(number) : routine_for(number);
  if (!routine) return Status::ok;

  const Step step{*static_cast<ParserData*>(state.parser), state, block, token, action};
  const Status status = routine(step);
  // already_reported is a failure whose message is out, so logging it here would repeat it.
  if (!failed(status) || status == Status::already_reported) return Status::ok;
  xprrlog(step.parser.log, status);
  ignore(step.fail());
  // Only a compute block hands its failure back to the caller. A usage that fails gives ok, and
  // parsing goes on with the error flags set.
  return number == StatementRoutine::compute_block ? status : Status::ok;
}

void abandon_statement(ParserData& parser) {
  // Each handle is emptied before its object is destroyed, so the parser keeps none to a deleted
  // object. Failures are ignored so that the later steps still run.
  ignore(std::exchange(parser.style, {}).destroy());
  const BreakLine line = std::exchange(parser.break_line, {});
  // A break line that the parser does not own is left alone, and only the handle to it is
  // forgotten.
  if (std::exchange(parser.owns_break_line, false)) ignore(line.destroy());
  parser.in_stack = false;
}

void xsctok(ParseTableBlock& block, TokenRoutine* routine) {
  block.token_routine = handle_or_exit(routine);
}

void xscsem(ParseTableBlock& block, SemanticRoutine* routine) {
  block.semantic_routine = handle_or_exit(routine);
}

// Fills in only what the block lacks, so a routine or anchor set beforehand is kept, and what is
// filled in stays in the block for the next call.
Status xsparse(ParseTableBlock& block) {
  if (!block.token_routine) xsctok(block, xttk.entry());
  if (!block.semantic_routine) xscsem(block, xsem.entry());
  if (!block.anchor) xsctrak(block, xtanch());
  ParseState& state = parse_state();
  // Modes of 0 or 1 give four distinct values: 1 and 0 make 2, 0 and 1 make 1, and two ones make
  // 3.
  return xsproc(block, state, 2 * state.modes[0] + state.modes[1]);
}

}  // namespace vyx::classlib::parser
