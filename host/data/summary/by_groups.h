// BY groups: the runs of observations that have the same values of the BY variables.
#pragma once

#include <vector>

#include "host/data/data_set.h"
#include "hostif/summary.h"

namespace vyx::host {

/// The position among the shown observations at which each group starts, and last their count.
Result<std::vector<std::size_t>> find_by_groups(const DataSet& data_set,
                                                const SummaryRequest& request);

}  // namespace vyx::host
