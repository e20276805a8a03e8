// A column's name and alias, and the values that are set from a name or a number.
#include "classlib/frame/colours.h"
#include "classlib/frame/name_literals.h"
#include "classlib/frame/text.h"
#include "classlib/model/definition/definition.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition {
namespace {

// add_alias builds its aliases with this prefix, and remove_alias recognises them by it alone, so
// the two must go on sharing it.
constexpr std::string_view kGeneratedAlias = "_A";

// The names "(" and ")" are those of bracket columns, so they are not tested as name literals.
bool checks_literals(const DefinitionData& column) {
  return column.name.view() != "(" && column.name.view() != ")" && literals_allowed();
}

}  // namespace

Status name(ColumnCall call) {
  DefinitionData& column = call.self;
  if (!call.setting()) return call.answer(0, column.name.view(), Attr::name);

  TRY(column.name.assign(call.pool(), call.undeclared_at<std::string_view>(0)));
  const std::string_view text = column.name.view();
  // Decided before the alias is touched. An empty alias, or one that matches the new name, takes
  // the name's spelling and literal flag; with the alias "Total", setting the name "Sales" leaves
  // the alias alone.
  const bool alias_follows = column.alias.empty() || same_name(column.alias.view(), text);
  if (alias_follows) TRY(column.alias.assign(call.pool(), text));
  if (checks_literals(column)) {
    column.name_literal = znamver(text);
    if (alias_follows) column.alias_literal = column.name_literal;
  }
  return Status::ok;
}

Status alias(ColumnCall call) {
  DefinitionData& column = call.self;
  if (!call.setting()) return call.answer(0, column.alias.view(), Attr::alias);

  TRY(column.alias.assign(call.pool(), call.undeclared_at<std::string_view>(0)));
  if (checks_literals(column)) column.alias_literal = znamver(column.alias.view());
  return Status::ok;
}

Status set_alias_from_name(ColumnCall call) {
  DefinitionData& column = call.self;
  TRY(column.alias.assign(call.pool(), column.name.view()));
  // The flag is copied with the text rather than tested again, so the two stay in step.
  column.alias_literal = column.name_literal;
  return Status::ok;
}

Status add_alias_start(ColumnCall call) {
  // The counter belongs to the class, so all columns share it. Send this before a round of
  // add_alias calls to number them from 1.
  call.class_data<ClassData>().alias_counter = 1;
  return Status::ok;
}

Status add_alias(ColumnCall call) {
  DefinitionData& column = call.self;
  // Only a column that bears the given name and has no alias yet gets one, so repeating the call
  // uses up no further number.
  if (!same_name(call.at<0>(Definition::kAddAlias), column.name.view()) || is_aliased(call)) {
    return Status::ok;
  }
  std::int64_t& counter = call.class_data<ClassData>().alias_counter;
  // The number is taken before the assignment, so the first matching column gets 1 and the next 2,
  // and a failed assignment still uses up its number.
  TRY(column.alias.assign(call.pool(), znamfix(kGeneratedAlias, counter++)));
  column.alias_literal = false;
  return Status::ok;
}

Status remove_alias(ColumnCall call) {
  return call.self.alias.view().starts_with(kGeneratedAlias) ? set_alias_from_name(call)
                                                             : Status::ok;
}

Status set_nodenum(ColumnCall call) {
  call.self.node_number = call.at<0>(Definition::kSetNodenum);
  // Answers the number for the next column: after 4 is set, the caller gets 5 back.
  return call.answer(0, call.self.node_number + 1);
}

Status set_statnum_from_name(ColumnCall call) {
  DefinitionData& column = call.self;
  // The column must already have the name of a statistic, because the result of the lookup is used
  // at once. The same number also becomes the id_number.
  column.statistic = *column.statistic_names.number(column.name.view());
  column.id_number = static_cast<int>(column.statistic);
  return Status::ok;
}

Status set_color_from_name(ColumnCall call) {
  call.self.colour = clrindex(call.at<0>(Definition::kSetColorFromName));
  return Status::ok;
}

Status change_color(ColumnCall call) {
  const auto [from, to] = call.positional(Definition::kChangeColor);
  if (call.self.colour == from) call.self.colour = to;
  return Status::ok;
}

}  // namespace vyx::classlib::definition
