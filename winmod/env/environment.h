// The start and the end of the window environment.
#pragma once

#include "hostif/services/window_module.h"

namespace vyx::winmod {

/// Runs the windows until the user ends them; without a data-set cell it only prepares a report.
EnvironmentResult repfse(DataSet** data_set, Catalog* keys_catalog);

}  // namespace vyx::winmod
