// Where a break line stands: its name, and the column that the name stands for.
#include "classlib/frame/name_literals.h"
#include "classlib/frame/text.h"
#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::break_line {
namespace {

struct ChainPlace {
  const ColumnCell* cell;  // null when the chain lacks the variable
  int position;
};

ChainPlace find_in_chain(const ColumnCell* cell, int variable_number) {
  int position = 0;
  for (; cell && cell->variable_number != variable_number; cell = cell->next) ++position;
  return {cell, position};
}

/// The number of the variable of that name, or 0 when the data set has none.
Result<int> number_of_variable(const DataSet* data_set, std::string_view name) {
  const Result<int> number = xvfind(data_set, name);
  return masked(number.status) == Status::no_such_variable ? Result<int>{0} : number;
}

/// The column that a name is the alias of, when it is not the column's name as well.
Result<Definition> aliased_by(std::string_view name,
                              std::initializer_list<const ColumnCell*> chains) {
  for (const ColumnCell* chain : chains) {
    for (const ColumnCell* cell = chain; cell; cell = cell->next) {
      const auto column = cell->column.as<Definition>();
      if (same_name(TRY(column.alias()), name) && !same_name(TRY(column.name()), name)) {
        return column;
      }
    }
  }
  return Definition{};
}

void report_unusable(std::string_view name, bool is_a_column) {
  if (is_a_column) return log_message(Msg::break_on_other_column, name);
  log_message(Msg::break_variable_unknown, name);
  log_message(Msg::break_variable_advice);
}

}  // namespace

Status name(BreakCall call) {
  Data& line = call.self;
  if (!call.setting()) return call.answer(0, line.name.view(), Attr::name);
  const auto value = call.undeclared_at<std::string_view>(0);
  if (value.size() > kNameLength) return Status::text_too_long;
  TRY(line.name.assign(call.pool(), value));
  if (literals_allowed()) line.name_literal = znamver(line.name.view());
  return Status::ok;
}

Status reset_name(BreakCall call) {
  std::fill_n(call.self.name.text, call.self.name.capacity, ' ');
  return Status::ok;
}

Status validate_name(BreakCall call) {
  constexpr int kReported = 3;
  Data& line = call.self;
  const auto [data_set, variables, others] = call.positional(BreakLine::kValidateName);
  TRY(call.answer(kReported, false));

  const int number = TRY(number_of_variable(data_set, line.name.view()));
  if (const auto [cell, position] = find_in_chain(variables, number); number && cell) {
    // From here on the name is spelt as the column spells it.
    TRY(receiver(call).set_name(TRY(cell->column.as<Definition>().name())));
    line.id_number = position;
    return Status::ok;
  }

  line.id_number = kUnusableName;
  if (line.owner && !line.owner.is_not_contracted()) return Status::ok;
  line.owner = {};
  if (const Definition column = TRY(aliased_by(line.name.view(), {variables, others}))) {
    log_message(Msg::break_names_alias, line.name.view(), TRY(column.name()));
  } else {
    report_unusable(line.name.view(), find_in_chain(others, number).cell != nullptr);
  }
  return call.answer(kReported, true);
}

Status store_owner_as_index(BreakCall call) {
  Data& line = call.self;
  const auto columns = call.at<0>(BreakLine::kOwnerIndex);
  if (columns) line.owner_position = line.owner ? TRY(columns.index_of(line.owner)) : 0;
  return Status::ok;
}

Status restore_owner_from_index(BreakCall call) {
  Data& line = call.self;
  const auto columns = call.at<0>(BreakLine::kOwnerIndex);
  if (columns && line.owner_position >= 1) line.owner = TRY(columns.item_at(line.owner_position));
  return Status::ok;
}

}  // namespace vyx::classlib::break_line
