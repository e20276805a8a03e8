// Names the variables of the output data set and fills them.
#include "host/report/engine/output.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "hostif/ascii.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

// The name is reserved before any other is handed out, so a column that is itself called _break_
// gets a made-up name instead. Its variable comes last, where write() expects it.
constexpr std::string_view kBreakVariable = "_BREAK_";

/// A column's name, with the statistic that is stacked with it and its ACROSS values behind it.
std::string describe(const Series& series, const std::vector<std::string>& across) {
  std::string name = series.name;
  if (series.measure.variable && std::ranges::count(series.tiers, Usage::statistic, &Tier::usage)) {
    (name += '_') += *report_block().statistic_names.name(series.measure.statistic);
  }
  for (const std::string& value : across) (name += '_') += printable(value);
  return name;
}

}  // namespace

// Labels stand in for the class picks, so that an ACROSS value is recognised again in the table of
// another BY group. The series is compared by address, so the tables have to share one plan.
Output::Key Output::key_of(const Column& column, const Table& table) {
  Key key{column.series, {}};
  for (const ClassPick pick : column.across) key.second.emplace_back(table.label(pick));
  return key;
}

// Merges the table's columns into those known, keeping their order: with A, B known, a table of A,
// C, B gives A, C, B. Call it for a table before begin() names the columns and select() looks them
// up.
void Output::add_columns(const Table& table) {
  std::set<Key> known{columns_.begin(), columns_.end()};
  auto next = columns_.begin();
  for (const Column& column : table.columns) {
    Key key = key_of(column, table);
    if (!known.contains(key)) {
      // Inserting can move the whole vector, so the position is taken afresh from what insert
      // returns.
      next = columns_.insert(next, std::move(key)) + 1;
    } else if (const auto found = std::find(next, columns_.end(), key); found != columns_.end()) {
      next = found + 1;
    }
  }
}

Status Output::begin(DataSet* data_set, const Plan& plan) {
  data_set_ = data_set;
  std::vector<OutputVariable> variables;
  std::set<std::string> taken{std::string{kBreakVariable}};
  const auto add = [&](std::string name, bool is_date, std::size_t column) {
    // Names are compared in upper case. One that is too long or taken becomes _C3_ for column 3,
    // then _C4_ and so on until one is free.
    for (; name.size() > kNameLength || !taken.insert(upper_case(name)).second; ++column) {
      name = fmt::format("_C{}_", column);
    }
    variables.push_back({std::move(name), is_date});
  };
  for (const ByVariable& by : plan.request.by) {
    const Variable& variable = *TRY(xvname(report_block().data_set, by.variable));
    add(std::string{variable.name()}, !variable.format().empty(), 0);
  }
  // Columns count from 1, which leaves _C0_ as the first substitute for a BY variable.
  std::size_t number = 0;
  for (const auto& [series, across] : columns_) {
    add(describe(*series, across), series->is_date, ++number);
  }
  variables.push_back({std::string{kBreakVariable}});
  return xvdefine(data_set, variables);
}

void Output::select(const Table& table, const Plan& plan) {
  const DataSet* input = report_block().data_set;
  values_.clear();
  for (const ByVariable& by : plan.request.by) {
    const VariableValues values = xvvalue(input, by.variable);
    const Observation first = table.index->by_observation();
    values_.push_back((*xvname(input, by.variable))->is_numeric()
                          ? OutputValue{values.number(first)}
                          : values.text(first));
  }
  std::map<Key, std::size_t> place_of;
  for (const Key& key : columns_) {
    place_of.emplace(key, values_.size());
    // A column that this table lacks keeps the missing value in its rows, because write() fills
    // just the places listed below.
    values_.emplace_back(kMissing);
  }
  // The order of the values has to match that of the variables in begin(): BY variables, columns,
  // _BREAK_.
  values_.emplace_back(std::string_view{});

  places_.clear();
  is_text_.clear();
  for (const Column& column : table.columns) {
    // Throws if add_columns() was not given this table first.
    places_.push_back(place_of.at(key_of(column, table)));
    is_text_.push_back(column.series->is_text());
  }
}

// The BY values set by select() stay in place from row to row; the cells and the break name are
// overwritten.
Status Output::write(const Row& row) {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const Cell& cell = row.cells[i];
    values_[places_[i]] = is_text_[i] ? OutputValue{std::string_view{cell.text}} : cell.number;
  }
  values_.back() = row.at ? std::string_view{row.at->name} : std::string_view{};
  return xoadd(data_set_, values_);
}

}  // namespace vyx::report
