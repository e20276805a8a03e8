// DEFINE, and the variable of COMPUTE: their items go to the head of the DEFINE list.
#include <algorithm>

#include "classlib/frame/text.h"
#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

constexpr int kLongestValue = 32767;
constexpr std::size_t kLongestFormatText = 32;

using Option = DefineOption;

template <class... A>
Status add_definition(const Step& step, std::string_view name, const A&... options) {
  DefinitionList& defines = step.parser.defines;
  if (!defines) defines = TRY(step.manager().make<DefinitionList>());
  const bool is_first = TRY(defines.num_items()) == 0;
  TRY(defines.add_new(name, named(Attr::new_spacing, step.parser.spacing),
                      named(Attr::placement, is_first ? Placement::right : Placement::left),
                      named(Attr::index, is_first ? kAtEnd : 1), options...));
  return Status::ok;
}

Status note_first_name(const Step& step) {
  step.parser.first_name = MemberName{TRY(step.name())};
  step.state.name = MemberName{step.keyword()};
  return Status::ok;
}

/// Without a data set it is for the host's routine, which comes next, to say so.
Status check_range_start(const Step& step) {
  const std::string_view name = step.state.name.view();
  if (!step.data_set() || find_variable(step.data_set(), name)) return Status::ok;
  return step.refuse(Msg::variable_not_found, name);
}

int item_count(const Step& step) { return std::max<int>(step.variables().size(), 1); }

/// Indexes the items that stand between the first `count` and those indexed already.
Status index_earlier(EarlierDefines& earlier, DefinitionList defines, int count) {
  if (earlier.list != defines || earlier.count > TRY(defines.num_items())) {
    earlier.by_alias.clear();
    earlier.list = defines;
    earlier.count = 0;
  }
  const int unindexed = TRY(defines.num_items()) - earlier.count;
  for (int position = unindexed; position > count; --position) {
    const Definition item = TRY(defines.item_at(position));
    earlier.by_alias[std::string{TRY(item.alias())}].push_back(item);
  }
  earlier.count += std::max(unindexed - count, 0);
  return Status::ok;
}

/// Puts earlier definitions in the place of those of the first `count` that have their aliases:
/// of each alias, the one nearest the head of the list.
Status find_dups(EarlierDefines& earlier, DefinitionList defines, int count) {
  TRY(index_earlier(earlier, defines, count));
  for (int position = 1; position <= count; ++position) {
    const Definition fresh = TRY(defines.item_at(position));
    const auto found = earlier.by_alias.find(TRY(fresh.alias()));
    if (found == earlier.by_alias.end() || found->second.empty()) continue;
    const Definition match = found->second.back();
    found->second.pop_back();
    --earlier.count;
    const int later = TRY(defines.index_of(match));
    // What only a COMPUTE statement has named so far is merged without its options.
    if (TRY(match.usage()) == Usage::compute_item) TRY(match.set_usage(TRY(fresh.usage())));
    TRY(defines.replace_at(position, match));
    TRY(defines.remove_at(later));
    TRY(fresh.destroy());
  }
  return defines.set_current(1);
}

Status set_format(const Step& step, Definition item) {
  const auto* format = step.value(StatementValue::format).record<FormatValue>();
  if (!format) return step.refuse(Msg::statement_out_of_place, "FORMAT=");
  TRY(item.set_length(format->width));
  TRY(item.set_decimals(format->decimals));
  TRY(item.set_format_reference(format->reference));
  std::string text{step.token.text};
  if (text.size() > kLongestFormatText) text.replace(kLongestFormatText, text.npos, ".");
  return item.set_format(text);
}

Order order_of(const Token& keyword) {
  if (keyword.is("FREQ")) return Order::freq;
  if (keyword.is("DATA")) return Order::data;
  return keyword.is("INTERNAL") ? Order::internal : Order::formatted;
}

Status set_weight(const Step& step, Definition item) {
  TRY(item.set_weight(step.state.name.view()));
  const auto variable = step.value(StatementValue::weight).variable();
  return variable ? item.set(Attr::weight_given, *variable) : Status::ok;
}

Status set_item_help(const Step& step, Definition item) {
  return item.set_item_help(upper_case(TRY(step.name())));
}

Status set_contents(const Step& step, Definition item) {
  TRY(item.set_contents_given(true));
  return item.set_contents(step.value(StatementValue::contents).text());
}

Status set_statistic(const Step& step, Definition item) {
  return item.set_statistic(TRY(step.parser.statistic_names.number(step.keyword())));
}

/// Sets one option. The glue and the colours of labels and data are accepted and dropped.
Status subfield(const Step& step, Definition item, Option option) {
  // clang-format off
  switch (option) {
    case Option::noprint:    return item.set_noprint(true);
    case Option::nozero:     return item.set_nozero(true);
    case Option::page:       return item.set_page(true);
    case Option::descending: return item.set_descending(true);
    case Option::flow:       return item.set_flow(true);
    case Option::id:         return item.set_id(true);
    case Option::preloadfmt: return item.set_preloadfmt(true);
    case Option::exclusive:  return item.set_exclusive(true);
    case Option::missing:    return item.set_missing(true);
    case Option::mlf:        return item.set_mlf(true);
    case Option::spacing:    return item.set_spacing(step.integer());
    case Option::width:      return item.set_width(step.integer());
    case Option::justify:    return item.set_justify(step.justification());
    case Option::order:      return item.set_order(order_of(step.token));
    case Option::colour:     return item.set_color_from_name(step.keyword());
    case Option::format:     return set_format(step, item);
    case Option::statistic:  return set_statistic(step, item);
    case Option::item_help:  return set_item_help(step, item);
    case Option::weight:     return set_weight(step, item);
    case Option::contents:   return set_contents(step, item);
    case Option::font:
    case Option::label_font: step.log(Msg::fonts_ignored); break;
    case Option::glue:
    case Option::label_background:
    case Option::data_foreground:
    case Option::data_background:
    case Option::label_foreground: break;
  }
  // clang-format on
  return Status::ok;
}

Status make_character(Definition item) {
  TRY(item.set_type(ValueType::character));
  return TRY(item.justify()) == Justify::not_given ? item.set_justify(Justify::left) : Status::ok;
}

}  // namespace

Result<std::vector<Definition>> statement_items(const Step& step) {
  std::vector<Definition> items(item_count(step));
  int position = 0;
  for (Definition& item : items) item = TRY(step.parser.defines.item_at(++position));
  return items;
}

/// Serves the items of COLUMN too, as far as their first name.
Status item_name(const Step& step) {
  using Met = ItemPart;
  step.parser.changed = true;
  switch (step.argument<Met>()) {
    case Met::plain_name: break;
    case Met::first_name: return note_first_name(step);
    case Met::range: return check_range_start(step);
    case Met::item_end:
      for (const std::string& name : TRY(take_item_names(step))) TRY(add_definition(step, name));
      break;
    case Met::statistic:
      return add_definition(step, TRY(step.name()), named(Attr::usage, Usage::display));
    case Met::computed:
      return add_definition(step, TRY(step.name()), named(Attr::usage, Usage::compute_item));
    case Met::statement_end: step.value(StatementValue::variables).count = 0; break;
  }
  return Status::ok;
}

Status merge_definitions(const Step& step) {
  EarlierDefines*& earlier = step.parser.earlier_defines;
  if (!earlier) earlier = new EarlierDefines;
  return find_dups(*earlier, step.parser.defines, item_count(step));
}

Status usage(const Step& step) {
  const auto usage = step.argument<Usage>();
  if (usage == Usage::statistic) return TRY(step.parser.defines.item_at(1)).set_usage(usage);

  const StatementArea* area = step.state.procedure_area;
  if (usage >= Usage::group && step.parser.restricted_output != 0 && area &&
      !area->has(ProcedureFlag::keeps_order)) {
    step.log(usage == Usage::group ? Msg::group_restricted : Msg::order_restricted);
  }
  for (const Definition item : TRY(statement_items(step))) {
    TRY(item.set_usage(usage));
    if (usage != Usage::analysis) TRY(item.set_statistic(Statistic::none));
  }
  return Status::ok;
}

Status define_option(const Step& step) {
  for (const Definition item : TRY(statement_items(step))) {
    TRY(subfield(step, item, step.argument<Option>()));
  }
  return Status::ok;
}

Status define_header(const Step& step) {
  for (const Definition item : TRY(statement_items(step))) TRY(item.add_text(xtokstr(step.token)));
  return Status::ok;
}

Status character(const Step& step) { return make_character(TRY(step.parser.defines.item_at(1))); }

/// LENGTH= of a computed variable.
Status complen(const Step& step) {
  const Definition item = TRY(step.parser.defines.item_at(1));
  const int length = step.integer();
  if (length < 1 || length > kLongestValue) {
    return step.refuse(Msg::length_out_of_range, TRY(item.name()), 1, kLongestValue);
  }
  TRY(item.set_length(length));
  return make_character(item);
}

}  // namespace vyx::classlib::parser
