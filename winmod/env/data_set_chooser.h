// The dialog in which the user picks an input data set.
#pragma once

#include "hostif/services/window_module.h"

namespace vyx::winmod {

DataSetChoice repslct();

}  // namespace vyx::winmod
