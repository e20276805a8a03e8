// The handle of REP2.DEFINITION: one column of a report, or one bracket of the COLUMN statement.
#pragma once

#include "hostif/object.h"

namespace vyx {

class Definition : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Definition"};
};

}  // namespace vyx
