// The handle of REP2.DATASTEP, which compiles a report's compute blocks and runs them.
#pragma once

#include "hostif/object.h"

namespace vyx {

class Compiler : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Datastep"};
};

}  // namespace vyx
