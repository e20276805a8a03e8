// The builders of the sixteen classes of library REP2. Each is defined with its class.
#pragma once

#include "hostif/object_records.h"

namespace vyx::classlib {

#define CLASS(name, builder) Status builder(ClassRequest* request);
#include "classlib/classes.def"
#undef CLASS

}  // namespace vyx::classlib
