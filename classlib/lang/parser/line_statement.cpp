// LINE: each statement becomes a line record of the break line whose block is being compiled.
#include <charconv>

#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

constexpr std::string_view kTemporaryAreaName = "REPTEMP";

/// The host's format routine leaves its result in the procedure's area, so there has to be one.
Status provide_procedure_area(const Step& step) {
  if (step.state.procedure_area) return Status::ok;
  OwnArea* temporary = step.parser.temporary_area = TRY(current_task()->pool->make<OwnArea>());
  temporary->area.name = kTemporaryAreaName;
  step.state.procedure_area = &temporary->area;
  return Status::ok;
}

void take_format(const Step& step, LineElement& element) {
  const auto& format =
      *(*step.state.procedure_area)[ProcedureValue::line_format].record<FormatValue>();
  element.width = format.width;
  element.decimals = format.decimals;
  element.format_reference = format.reference;
  if (!step.parser.temporary_area) return;
  current_task()->pool->free(step.parser.temporary_area);
  step.state.procedure_area = step.state.current_area = nullptr;
}

/// The type that the line writer needs of an element's variable; unknown when either will do.
SymbolType wanted_type(const LineElement& element) {
  switch (element.kind) {
    case ElementKind::position:
    case ElementKind::offset:
      return element.name.view().empty() ? SymbolType::unknown : SymbolType::numeric;
    case ElementKind::numeric:
      return element.format_length > 0 ? SymbolType::numeric : SymbolType::unknown;
    case ElementKind::character:
    case ElementKind::varying: return SymbolType::character;
    default: return SymbolType::unknown;
  }
}

/// A variable that the report supplies has its type already, so a wrong use is refused where it
/// stands. The block's own variables are known only when the program is bound.
Status check_element(const Step& step) {
  const LineElement* element = step.parser.element;
  if (!element || !step.parser.compiler) return Status::ok;
  const SymbolType wanted = wanted_type(*element);
  if (wanted == SymbolType::unknown) return Status::ok;
  const Symbol* symbol = TRY(step.parser.compiler.get_symbol(element->name.view()));
  if (!symbol || (symbol->flags & kReportFlags) != kReportFlags || symbol->type == wanted ||
      symbol->type == SymbolType::unknown) {
    return Status::ok;
  }
  const Msg message = wanted == SymbolType::numeric ? Msg::line_needs_number : Msg::line_needs_text;
  return step.refuse_at(step.parser.element_token, message, element->name.view());
}

/// The decimals after a range of columns are written as 2 or as .2.
int decimals_of(std::string_view text) {
  if (text.starts_with('.')) text.remove_prefix(1);
  int decimals = 0;
  std::from_chars(text.begin(), text.end(), decimals);
  return decimals;
}

}  // namespace

// The routines after this one run only when it has found a break line.
Status begin_line(const Step& step) {
  ParserData& parser = step.parser;
  if (parser.compiler) TRY(parser.compiler.reset_idsymbols());
  const BreakLine owner = parser.break_line;
  if (!owner) {
    const bool logged = std::exchange(parser.line_outside_break_logged, true);
    return logged ? step.fail() : step.refuse(Msg::line_outside_break);
  }
  if (parser.restricted_output != 0) step.log(Msg::line_restricted);

  // The record is the break line's at once, so that it goes with it even if the statement fails.
  LineRecord* const previous = std::exchange(parser.line, TRY(owner.new_line()));
  parser.element = nullptr;
  if (previous) {
    previous->next = parser.line;
    return Status::ok;
  }
  TRY(owner.delete_lines());
  TRY(owner.set_line_statements(0));
  return owner.set_lines(parser.line);
}

Status line_element(const Step& step) {
  ParserData& parser = step.parser;
  TRY(check_element(step));
  parser.element_token = step.token;
  LineElement* element = TRY(parser.break_line.new_sublelt(&step.token, step.argument<LineItem>()));
  element->line = parser.line;
  element->previous = parser.element;
  (parser.element ? parser.element->next : parser.line->elements) = element;
  parser.element = element;
  return Status::ok;
}

Status line_format(const Step& step) {
  using Met = LineFormatPart;
  LineElement& element = *step.parser.element;
  const Token& token = step.token;
  switch (step.argument<Met>()) {
    case Met::start:
      element.format = token.text;
      element.format_length = static_cast<int>(element.format.view().size());
      return provide_procedure_area(step);
    case Met::format_name:
      if (!token.begins_with("$")) break;
      element.kind = token.begins_with("$VARYING") ? ElementKind::varying : ElementKind::character;
      break;
    case Met::end: take_format(step, element); break;
  }
  return Status::ok;
}

Status line_suffix(const Step& step) {
  using Suffix = LineSuffix;
  LineElement& element = *step.parser.element;
  if (step.argument<Suffix>() == Suffix::equals) element.show_name = true;
  if (step.argument<Suffix>() == Suffix::dollar) {
    element.kind = ElementKind::character;
    element.width = element.decimals = -1;
  }
  return Status::ok;
}

Status line_position(const Step& step) {
  using Part = LinePosition;
  LineElement& element = *step.parser.element;
  switch (step.argument<Part>()) {
    case Part::number: element.position = step.integer(); break;
    case Part::name_or_last_column:
      if (element.is_pointer_control()) {
        element.name = std::string_view{step.keyword()};
        step.parser.element_token = step.token;
        break;
      }
      element.last_column = step.integer();
      if (element.position >= 1 && element.position <= element.last_column) break;
      return step.refuse(Msg::bad_column_range, element.position, element.last_column);
    case Part::decimals: element.decimals = decimals_of(step.token.text); break;
  }
  return Status::ok;
}

Status end_line(const Step& step) {
  const BreakLine owner = step.parser.break_line;
  TRY(check_element(step));
  step.parser.element = nullptr;
  return owner.set_line_statements(TRY(owner.line_statements()) + 1);
}

}  // namespace vyx::classlib::parser
