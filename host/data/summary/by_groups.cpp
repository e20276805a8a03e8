// Finding the BY groups, and checking that they are in order.
#include "host/data/summary/by_groups.h"

#include "host/data/summary/ordering.h"
#include "host/kernel/log.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// Cuts the shown observations into runs wherever a BY variable changes its value from one
// observation to the next. A key reads two observations through its column and answers their
// order, turned round for a descending variable; find_by_groups asks the keys in turn about
// neighbouring observations, and the first that differs decides. A step backwards fails the
// request unless it allows unsorted data.
struct Key {
  std::partial_ordering order(Observation a, Observation b) const {
    if (descending) std::swap(a, b);
    if (values.codes.empty()) return compare(values.number(a), values.number(b));
    if (values.codes[a] == values.codes[b]) return std::partial_ordering::equivalent;
    return compare(values.text(a), values.text(b));
  }

  std::string_view name;
  VariableValues values;
  bool descending;
};

}  // namespace

Result<std::vector<std::size_t>> find_by_groups(const DataSet& data_set,
                                                const SummaryRequest& request) {
  const Table& table = *data_set.table;
  std::vector<Key> keys;
  for (const auto [variable, descending] : request.by) {
    const Column& column = table.column(variable);
    keys.push_back({column.variable().name(), column.values(), descending});
  }

  const std::size_t count = table.shown_count();
  std::vector<std::size_t> starts{0};
  for (std::size_t position = 1; position < count && !keys.empty(); ++position) {
    const Observation observation = table.shown(position);
    for (const Key& key : keys) {
      const auto order = key.order(table.shown(position - 1), observation);
      if (order == 0) continue;
      if (order > 0 && !request.not_sorted)
        return failure(Status::not_sorted, data_set.name, printable(key.name), observation + 1);
      starts.push_back(position);
      break;
    }
  }
  // Values 1 1 2 3 3 give 0, 2, 3, 5. With no observations, a request without BY gets 0, 0, one
  // empty group, and one with BY just 0, no group.
  if (count > 0 || keys.empty()) starts.push_back(count);
  return starts;
}

}  // namespace vyx::host
