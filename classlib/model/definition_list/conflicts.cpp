// The checks that look at the columns of a list together. Each answers whether it found anything.
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "classlib/frame/text.h"
#include "classlib/model/definition_list/definition_list.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition_list {
namespace {

/// The items of a list by a name, so that the few that share one are found without comparing
/// every item with every other.
class ByName {
 public:
  void add(std::string_view name, std::size_t at) { entries_.emplace_back(name, at); }
  void sort() { std::ranges::stable_sort(entries_, NameOrder{}, &Entry::first); }

  /// Their positions in the list, in its order.
  template <class Visit>
  void visit(std::string_view name, Visit visit) const {
    for (const auto& [_, at] : std::ranges::equal_range(entries_, name, NameOrder{}, &Entry::first))
      visit(at);
  }

 private:
  using Entry = std::pair<std::string_view, std::size_t>;
  std::vector<Entry> entries_;
};

Status report_computed_conflict(Definition computed, Definition other) {
  const std::string_view name = TRY(computed.name());
  if (other.matches_use(Usage::computed)) {
    log_message(Msg::computed_type_conflict, name);
  } else {
    log_message(Msg::usage_conflict, TRY(computed.use_to_string()).view(), name);
  }
  return Status::ok;
}

}  // namespace

/// Only a later column of the same name, or one with that name for its alias, can conflict, so
/// only those pairs are checked, in the order in which a walk of every pair would come to them.
Status check_usage_conflicts(ListCall call) {
  const std::vector<Definition> items = TRY(columns_of(call).items());
  ByName by_name;
  for (std::size_t at = 0; at < items.size(); ++at) by_name.add(TRY(items[at].name()), at);
  by_name.sort();

  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t later = 0; later < items.size(); ++later) {
    const auto pair_earlier = [&](std::size_t at) {
      if (at < later) pairs.emplace_back(at, later);
    };
    by_name.visit(TRY(items[later].name()), pair_earlier);
    if (items[later].is_aliased()) by_name.visit(TRY(items[later].alias()), pair_earlier);
  }
  std::ranges::sort(pairs);

  bool found = false;
  auto pair = pairs.begin();
  for (std::size_t at = 0; at < items.size(); ++at) {
    const Definition column = items[at];
    TRY(column.set_checked_usage(TRY(column.usage())));
    for (; pair != pairs.end() && pair->first == at; ++pair) {
      found |= TRY(column.check_usage_conflict(items[pair->second]));
    }
  }
  return call.answer(0, found);
}

Status check_flow_conflicts(ListCall call) {
  if (!TRY(find_if(columns_of(call), [](Definition column) { return column.flow(); }))) {
    return call.answer(0, call.at<0>(DefinitionList::kCheckFlowConflicts));
  }
  log_message(Msg::box_conflict);
  return call.answer(0, true);
}

/// Every conflict marks its columns; only the first is reported. A COMPUTED column can conflict
/// only with a COMPUTED one of the same alias or another of the same name, so only those are asked.
Status check_computed_conflicts(ListCall call) {
  const std::vector<Definition> items = TRY(columns_of(call).items());
  ByName computed_by_alias, others_by_name;
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (items[at].matches_use(Usage::computed))
      computed_by_alias.add(TRY(items[at].alias()), at);
    else
      others_by_name.add(TRY(items[at].name()), at);
  }
  computed_by_alias.sort();
  others_by_name.sort();

  bool found = false;
  std::vector<std::size_t> candidates;
  for (const Definition column : items) {
    if (!column.matches_use(Usage::computed)) continue;
    candidates.clear();
    const auto add = [&](std::size_t at) { candidates.push_back(at); };
    computed_by_alias.visit(TRY(column.alias()), add);
    others_by_name.visit(TRY(column.name()), add);
    std::ranges::sort(candidates);
    for (const std::size_t at : candidates) {
      const Definition other = items[at];
      if (TRY(column.check_computed_conflict(other)) && !std::exchange(found, true)) {
        TRY(report_computed_conflict(column, other));
      }
    }
  }
  return call.answer(0, found);
}

Status change_group_to_order(ListCall call) {
  bool found = false;
  TRY(for_each(columns_of(call), [&](Definition column) {
    found |= TRY(column.change_group_to_order());
    return Status::ok;
  }));
  return call.answer(0, found);
}

}  // namespace vyx::classlib::definition_list
