// The handle of REP2.STYLE: a style reference written in a statement.
#pragma once

#include "hostif/object.h"

namespace vyx {

class Style : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Style"};
};

}  // namespace vyx
