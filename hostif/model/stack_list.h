// The handle of REP2.STACKLIST: the crossings of the COLUMN statement.
#pragma once

#include "hostif/model/list.h"

namespace vyx {

class StackList : public List<Object> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "StackList"};
};

}  // namespace vyx
