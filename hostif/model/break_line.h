// The handle of REP2.SUBTOTAL: one place where lines are written between groups of rows.
#pragma once

#include "hostif/object.h"

namespace vyx {

class BreakLine : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Subtotal"};
};

}  // namespace vyx
