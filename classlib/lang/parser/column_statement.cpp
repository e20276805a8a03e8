// COLUMN: the statement, each stack and each group become a pair of brackets around their items.
#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

/// The item added last; null while the list is empty.
Definition current_item(DefinitionList columns) {
  return *columns.num_items() > 0 ? *columns.fetch() : Definition{};
}

/// Appends an item. A list puts brackets around a stack to whose right something is added, but here
/// the statement's own brackets are to come; so the item before is not shown as stacked meanwhile.
template <class... A>
Result<Definition> append(const ParserData& parser, std::string_view name, const A&... options) {
  const Definition before = current_item(parser.columns);
  const Mark mark = before ? TRY(before.mark()) : Mark::none;
  if (before) TRY(before.set_mark(Mark::beside));
  const auto added =
      parser.columns.add_new(name, named(Attr::new_spacing, parser.spacing), options...);
  if (before) TRY(before.set_mark(mark));
  return added;
}

Result<Definition> append_bracket(const ParserData& parser, std::string_view text) {
  return append(parser, text, named(Attr::usage, Usage::bracket));
}

Status mark_if_statistic(const ParserData& parser, Definition item, std::string_view name) {
  const Result<Statistic> statistic = parser.statistic_names.number(name);
  if (statistic.status != Status::ok) return Status::ok;
  TRY(item.set_usage(Usage::statistic));
  TRY(item.set_statistic(*statistic));
  return item.set_id_number(static_cast<int>(*statistic));
}

}  // namespace

Status begin_column(const Step& step) {
  if (!step.parser.columns) return step.refuse(Msg::statement_out_of_place, step.keyword());
  step.parser.changed = true;
  step.parser.placement = Placement::right;
  const bool is_stored = (*step.state.procedure_area)[ProcedureValue::report].address;
  return is_stored ? step.refuse(Msg::column_with_stored_report) : Status::ok;
}

Status comma(const Step& step) {
  step.parser.placement = Placement::below;
  step.parser.in_stack = true;
  return Status::ok;
}

Status bracket(const Step& step) {
  using Side = BracketSide;
  ParserData& parser = step.parser;
  const bool opens = step.argument<Side>() == Side::open;
  const bool stacked = std::exchange(parser.placement, Placement::right) == Placement::below;

  // A group right after a comma shares the bracket that the comma has opened.
  const Definition before = current_item(parser.columns);
  if (opens && parser.in_stack && before && before.is_left_bracket()) {
    parser.in_stack = false;
    return Status::ok;
  }
  const Definition added = TRY(append_bracket(parser, opens ? "(" : ")"));
  return stacked ? added.set_mark(Mark::below) : Status::ok;
}

Result<std::vector<std::string>> take_item_names(const Step& step) {
  std::vector<std::string> names;
  for (const int number : step.variables()) {
    names.emplace_back(TRY(xvname(step.data_set(), number))->name());
  }
  if (names.empty()) names.emplace_back(step.parser.first_name.view());
  step.state.name = step.state.second_name = step.parser.first_name = {};
  return names;
}

Status column_item(const Step& step) {
  ParserData& parser = step.parser;
  for (const std::string& name : TRY(take_item_names(step))) {
    const Definition item = TRY(append(parser, name));
    if (step.variables().empty()) TRY(mark_if_statistic(parser, item, name));
  }
  if (std::exchange(parser.in_stack, false)) TRY(append_bracket(parser, ")"));
  return Status::ok;
}

Status alias(const Step& step) {
  const std::string name = TRY(step.name());
  const DefinitionList columns = step.parser.columns;
  Definition item = TRY(columns.fetch());
  // An item that ends a stack has its closing bracket behind it already.
  if (TRY(item.usage()) == Usage::bracket) item = TRY(columns.item_at(TRY(columns.current()) - 1));
  TRY(item.set_alias(name));
  return step.parser.name_rule == kAnyNameRule ? item.set_alias_literal(znamver(name)) : Status::ok;
}

Status group_header(const Step& step) {
  return TRY(step.parser.columns.fetch()).add_text(xtokstr(step.token));
}

}  // namespace vyx::classlib::parser
