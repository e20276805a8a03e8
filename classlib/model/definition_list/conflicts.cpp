// The checks that look at the columns of a list together. Each answers whether it found anything.
#include <span>

#include "classlib/model/definition_list/definition_list.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition_list {
namespace {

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

Status check_usage_conflicts(ListCall call) {
  const std::vector<Definition> items = TRY(columns_of(call).items());
  bool found = false;
  for (auto column = items.begin(); column != items.end(); ++column) {
    TRY(column->set_checked_usage(TRY(column->usage())));
    for (const Definition later : std::span{column + 1, items.end()}) {
      found |= TRY(column->check_usage_conflict(later));
    }
  }
  return call.answer(0, found);
}

Status check_flow_conflicts(ListCall call) {
  if (!TRY(find_if(columns_of(call), [](Definition column) { return column.flow(); }))) {
    return call.answer(0, call.at<int>(0));
  }
  log_message(Msg::box_conflict);
  return call.answer(0, true);
}

/// Every conflict marks its columns; only the first is reported.
Status check_computed_conflicts(ListCall call) {
  const std::vector<Definition> items = TRY(columns_of(call).items());
  bool found = false;
  for (const Definition column : items) {
    if (!column.matches_use(Usage::computed)) continue;
    for (const Definition other : items) {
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
