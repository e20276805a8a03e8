// The builders of the windows. Each is defined beside its window's other code.
#pragma once

#include "winmod/env/manager.h"

namespace vyx::winmod {

#define BUILDER(routine, ...) NextWindow routine(const Opening& opening);
#include "winmod/env/builders.def"
#undef BUILDER

}  // namespace vyx::winmod
