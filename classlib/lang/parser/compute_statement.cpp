// COMPUTE ... ENDCOMP: the block's statements are only taken as text here, to be compiled later.
#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

bool is_endcomp(const Token& token) { return token.begins_with("ENDCOMP"); }

void begin_reading(const Step& step) {
  xttkdr(step.stream());
  xttksss(step.stream(), ScanState::text);
  step.block.status |= kSourceRead | kStatementEndRead;
}

/// Hands each statement before ENDCOMP to the owner. After a failure the rest is still read.
template <class Owner>
Status capture_statements(TokenStream* stream, Owner owner) {
  std::string statement;
  Status status = Status::ok;
  xttksp(stream, TokenOption::verbatim, true);
  xttkrs(stream, &statement);
  while (!is_endcomp(xttkpk(stream)) && xttkst(stream) == StatementStart::plain) {
    xttkdr(stream);
    if (!failed(status)) status = owner.add_code(statement);
    statement.clear();
  }
  xttkrs(stream, nullptr);
  xttksp(stream, TokenOption::verbatim, false);
  return status;
}

template <class Owner>
Status take_block(const Step& step, Owner owner) {
  TokenStream* const stream = step.stream();
  begin_reading(step);
  const Status status = capture_statements(stream, owner);
  if (const Token end = xttknx(stream); end.at_end())
    return step.refuse_at(end, Msg::endcomp_missing);
  if (!xttknx(stream).ends_statement()) {
    step.log(Msg::text_after_endcomp);
    xttkdr(stream);
  }
  return status;
}

Status refuse_second_block(const Step& step, BreakLine line) {
  const std::string_view name = trimmed(TRY(line.name()));
  const Location page_side = TRY(line.page_location());
  const bool at_page = line == step.parser.page_before || line == step.parser.page_after;
  const bool before = (at_page ? page_side : TRY(line.location())) == Location::before;
  std::string place = at_page ? "COMPUTE" : name.empty() ? "RBREAK" : "BREAK";
  place += before ? " BEFORE" : " AFTER";
  if (at_page || !name.empty()) (place += ' ') += at_page ? "_PAGE_" : name;
  return step.refuse(Msg::second_compute_block, place);
}

}  // namespace

/// A second block for the same owner is an error, but is taken all the same.
Status compute_block(const Step& step) {
  using Owner = BlockOwner;
  step.parser.changed = true;
  if (step.argument<Owner>() == Owner::variable) {
    const Definition item = TRY(step.parser.defines.item_at(1));
    if (item.has_code()) ignore(step.refuse(Msg::second_compute_block, TRY(item.alias())));
    return take_block(step, item);
  }
  const BreakLine line = step.parser.break_line;
  if (line.has_code(true)) ignore(refuse_second_block(step, line));
  TRY(take_block(step, line));
  return line.set_has_compute(line.has_code(true));
}

Status skip_compute_block(const Step& step) {
  begin_reading(step);
  for (Token token = xttkcur(step.stream()); !token.at_end() && !is_endcomp(token);) {
    token = xttknx(step.stream());
  }
  xttkdr(step.stream());
  return Status::ok;
}

}  // namespace vyx::classlib::parser
