// DATA= and OUT=: the name of a data set, and the options in brackets after it.
#include "host/data/named_in_text.h"
#include "host/parse/statements.h"
#include "host/parse/token_stream.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {
namespace {

/// Reads on until the next token is the bracket that closes an open one, or ends the statement.
void read_up_to_closing_bracket(TokenStream& stream) {
  for (int depth = 0; !stream.peek().ends_statement() && (depth > 0 || !stream.peek().is(")"));) {
    const Token& token = stream.next();
    depth += token.is("(") - token.is(")");
  }
}

/// Takes the next token when it is the one given, and otherwise says that it was expected.
bool expect(TokenStream& stream, std::string_view word) {
  const Token token = stream.peek();
  if (!token.is(word)) return refuse_at(token, Msg::where_form, word);
  stream.next();
  return true;
}

bool read_where(TokenStream& stream) {
  const Token option = stream.peek();
  if (option.is("READ") || option.is("PROTECT")) return refuse(Msg::no_passwords);
  if (!expect(stream, "WHERE") || !expect(stream, "=") || !expect(stream, "(")) return false;

  std::string expression;
  stream.capture_into(&expression);
  read_up_to_closing_bracket(stream);
  stream.capture_into(nullptr);
  if (!expect(stream, ")")) return false;
  if (expression.empty()) return refuse_at(stream.current(), Msg::empty_where);
  statements().data_set.where = statements().keep(std::move(expression));
  return true;
}

}  // namespace

bool take_data_set_name(const Token& token) {
  Statements& all = statements();
  DataSetOption& option = all.data_set = {.is_path = token.kind == TokenKind::string};
  if (option.is_path) {
    option.name = all.keep(xtokstr(token));
    return !option.name.empty() || refuse_at(token, Msg::data_set_name_wanted);
  }
  const std::vector<std::string> parts = znamdiv(token.text);
  if (parts.size() > 2 || parts.back().empty()) return refuse_at(token, Msg::data_set_name_wanted);
  if (parts.size() == 2) option.library = all.keep(parts.front());
  option.member = all.keep(parts.back());
  option.name = parts.size() == 2 ? all.keep(parts[0] + '.' + parts[1]) : option.member;
  return true;
}

/// (part, ...): at the opening bracket, reads everything before the closing one. The other parts
/// need nothing done.
bool read_data_set_options(const Token& token, Action action) {
  if (action.argument<DataSetOptionsPart>() != DataSetOptionsPart::opening_bracket ||
      !token.is("(")) {
    return true;
  }
  TokenStream& stream = *xtanch();
  const bool good = parse_state().error || stream.peek().is(")") || read_where(stream);
  if (!good || parse_state().error) {
    read_up_to_closing_bracket(stream);
  } else if (const Token next = stream.peek(); next.is("READ") || next.is("PROTECT")) {
    read_up_to_closing_bracket(stream);
    return refuse(Msg::no_passwords);
  }
  return good;
}

/// (slot, use, ...): an input is opened at once, as the statements that follow need its variables.
bool store_data_set(Action action) {
  Statements& all = statements();
  const bool is_input = action.argument<DataSetUse>(1) == DataSetUse::input;
  DataSetOption& option = (is_input ? all.input : all.output) = all.data_set;
  ValueSlot& into = slot(action.argument());
  if (is_input && into.data_set) ignore(xoclose(into.data_set, Closing::discard));
  into = {.given = true, .address = &option};
  if (!is_input) return option.where.empty() || refuse(Msg::where_on_output);

  // The variables that the statements do not name need not be read.
  OpenRequest request = option.request(OpenMode::input);
  if (const SourceText* source = xtanch()->current().source)
    request.used_by = statements_naming_variables(source->text);
  const Result<DataSet*> opened = xoopen(request);
  if (failed(opened)) xprrlog(nullptr, opened.status);
  into.data_set = opened.ignore_failure();
  return !failed(opened);
}

}  // namespace vyx::host
