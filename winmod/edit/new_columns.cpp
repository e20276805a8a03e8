// The usage, format, width and header with which a variable or a statistic enters the report.
#include "winmod/edit/new_columns.h"

#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

Placement following(Placement placement) {
  if (placement == Placement::below || placement == Placement::above) {
    return Placement::within_stack;
  }
  // `left` turns into `right` because the anchor moves to the new column: A and B placed left of X
  // then read A B X, where staying `left` would give B A X.
  return placement == Placement::left ? Placement::right : placement;
}

Status set_widths(Definition column, int width) {
  TRY(column.set_length(width));
  return column.set_width(width);
}

Status give_format(Definition column, const Variable& variable) {
  const Result<VariableFormat> found = repfget(variable);
  const VariableFormat& format = found.value;
  // A format that cannot be found is only noted, and the column keeps the widths that
  // ColumnAdder::add gave it. The value is read even then, for the name in the message.
  if (failed(found)) {
    log_notice(Msg::format_not_found, format.name.view(), variable.name());
    return Status::ok;
  }
  TRY(column.set_format(format.name.view()));
  // A width of 0 likewise leaves the report's column width in place; the decimals are set either
  // way.
  if (format.width > 0) TRY(set_widths(column, format.width));
  return column.set_decimals(format.decimals);
}

Status give_header(Definition column, const Variable& variable) {
  TRY(column.delete_headers());
  TRY(column.add_text(variable.label().empty() ? variable.name() : variable.label()));
  return column.resolve_cwidth_for_headers(report_block().split);
}

Status give_percent_format(Definition column) {
  TRY(column.set_format("PERCENT9.0"));
  return column.set_format_reference(TRY(xfrname("PERCENT", FormatKind::format)).reference);
}

}  // namespace

Result<Definition> ColumnAdder::add(std::string_view name) {
  if (!report_.columns) report_.columns = TRY(report_block().manager.make<DefinitionList>());
  const Definition column = TRY(report_.columns.add_new(name, named(Attr::index, anchor_),
                                                        named(Attr::placement, placement_),
                                                        named(Attr::new_spacing, report_.spacing)));
  // Without a place for the column, anchor and placement stay as they are for the next call.
  if (!column) return column;
  anchor_ = column;
  placement_ = following(placement_);
  TRY(set_widths(column, report_.column_width));
  return column;
}

Status ColumnAdder::give_usage(Definition column, const Variable& variable) const {
  TRY(column.set_justify(variable.is_numeric() ? Justify::right : Justify::left));
  if (variable.is_numeric()) {
    TRY(column.set_usage(Usage::analysis));
    return column.set_statistic(Statistic::sum);
  }
  // By now `add` has moved placement_ on to the next column's place, so within_stack here also
  // covers a column that was itself put below or above.
  if (placement_ == Placement::within_stack) return column.set_usage(Usage::across);
  TRY(column.set_usage(Usage::display));
  return report_.columns.apply_args(Method::change_use_to_ordered, Definition::kOther, column);
}

Result<Definition> ColumnAdder::add_variable(const DataSet* data_set, std::string_view name) {
  const Definition column = TRY(add(name));
  const Variable* variable = find_variable(data_set, name);
  // A name for which no variable is found still gives a column, with just its name and the
  // report's width.
  if (!column || !variable) return column;
  TRY(column.set_variable(variable));
  TRY(column.set_type(variable->type()));
  TRY(give_usage(column, *variable));
  TRY(give_format(column, *variable));
  TRY(give_header(column, *variable));
  return column;
}

Result<Definition> ColumnAdder::add_statistic(std::string_view listed_name) {
  const StatisticNames names = report_block().statistic_names;
  const std::string keyword = TRY(names.translate(listed_name));
  // The column is named by the keyword, while its header keeps the wording of the list.
  const Definition column = TRY(add(keyword));
  if (!column) return column;
  TRY(column.add_text(listed_name));
  TRY(column.set_type(ValueType::numeric));
  TRY(column.set_usage(Usage::statistic));

  const Result<Statistic> statistic = names.number(keyword);
  // A keyword without a number is no failure: the column is returned with the statistic usage, but
  // with no statistic or id number set here.
  if (failed(statistic)) return column;
  TRY(column.set_statistic(*statistic));
  TRY(column.set_id_number(static_cast<int>(*statistic)));
  if (*statistic == Statistic::pctn || *statistic == Statistic::pctsum) {
    TRY(give_percent_format(column));
  }
  return column;
}

}  // namespace vyx::winmod
