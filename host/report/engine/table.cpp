// Spreads the stacks over the values of their ACROSS columns.
#include "host/report/engine/table.h"

#include <algorithm>

#include "host/report/errors.h"
#include "host/report/pages/text.h"
#include "hostif/invariant.h"

namespace vyx::report {
namespace {

constexpr std::size_t kMostColumns = 32767;

/// The ACROSS values at which a walk of the stack list stands, by class and from 1.
class Positions {
 public:
  explicit Positions(const SummaryIndex& index, std::size_t classes)
      : index_(index), positions_(classes, 1) {}

  std::int64_t* data() { return positions_.data(); }

  /// The values above a stack; none when one of its ACROSS columns has no values at all.
  std::optional<std::vector<ClassPick>> picks(const Series& series) const {
    std::vector<ClassPick> picks;
    for (const Tier& tier : series.tiers) {
      if (tier.across == kNone) continue;
      if (index_.values(tier.across).empty()) return std::nullopt;
      picks.push_back({tier.across, static_cast<ValueNumber>(positions_[tier.across] - 1)});
    }
    return picks;
  }

  /// Follows a step of the walk. Going back means that the lowest ACROSS column with a value left
  /// takes it. Those below it, and those that the step leaves, start over.
  void follow(const Series& from, const Series& to, bool went_back) {
    const auto shared =
        std::ranges::mismatch(from.tiers, to.tiers, {}, &Tier::definition, &Tier::definition).in1;
    for (auto tier = from.tiers.end(); tier-- != (went_back ? from.tiers.begin() : shared);) {
      if (tier->across == kNone) continue;
      std::int64_t& position = positions_[tier->across];
      if (went_back && position < std::ssize(index_.values(tier->across))) {
        ++position;
        return;
      }
      position = 1;
    }
  }

 private:
  const SummaryIndex& index_;
  std::vector<std::int64_t> positions_;
};

Result<Column> column_of(const Series& series, std::vector<ClassPick> across, SummaryIndex& index) {
  Column column{.series = &series, .across = std::move(across)};
  if (series.source == Source::class_value) column.values = index.values(series.class_number);
  if (series.source == Source::statistic) {
    Measure measure = series.measure;
    measure.across = column.across;
    column.measure = TRY(index.add_measure(measure));
  }
  return column;
}

/// The class records with the numbers of values, which the definitions are told too.
Result<std::vector<ClassVariable>> count_values(const Plan& plan, const SummaryIndex& index,
                                                DefinitionList definitions) {
  std::vector<ClassVariable> records = plan.class_records;
  for (const Definition column : TRY(definitions.items())) {
    const auto number = static_cast<int>(TRY(column.class_index()));
    if (number == kNone) continue;
    records[plan.class_ids[number]].value_count = std::ssize(index.values(number));
    TRY(column.set_value_count(std::ssize(index.values(number))));
  }
  return records;
}

/// Names what made the columns too many: the values of ACROSS columns, or the columns themselves.
Status too_many(std::span<const Column> columns) {
  const bool spread =
      std::ranges::any_of(columns, [](const Column& c) { return !c.across.empty(); });
  return fail(spread ? Msg::too_many_columns : Msg::too_many_report_columns, kMostColumns);
}

}  // namespace

Result<Table> Table::make(const Plan& plan, SummaryIndex& index, DefinitionList definitions) {
  Table table{.index = &index, .class_records = TRY(count_values(plan, index, definitions))};
  const StackList stacks = report_block().stacks;
  TRY(stacks.ncol());

  Positions positions{index, plan.request.classes.size()};
  CrossNode node{.positions = positions.data()};
  const Series* previous = nullptr;
  for (Stack stack = TRY(stacks.start_traversal()); stack;
       stack = TRY(stacks.incr(&node, table.class_records.data()))) {
    const int number = TRY(stack.stack_number());
    VYX_INVARIANT(number >= 1 && std::cmp_less_equal(number, plan.series.size()),
                  "a stack of the list has a series of the plan");
    const Series& series = plan.series[number - 1];
    if (previous) positions.follow(*previous, series, &series <= previous);
    previous = &series;

    auto picks = positions.picks(series);
    if (!picks || (!plan.complete_columns && !picks->empty() && !index.occurs(*picks))) continue;
    table.columns.push_back(TRY(column_of(series, std::move(*picks), index)));
    if (table.columns.size() > kMostColumns) return too_many(table.columns);
  }
  return table;
}

std::string_view Table::label(ClassPick pick) const {
  return stripped(index->values(pick.class_number)[pick.value].label);
}

}  // namespace vyx::report
