// The handle of REP2.SUBTOTALLIST: the report's break lines.
#pragma once

#include "hostif/model/break_line.h"
#include "hostif/model/list.h"

namespace vyx {

class BreakLineList : public List<BreakLine> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "SubtotalList"};
};

}  // namespace vyx
