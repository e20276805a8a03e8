// The handle of REP2.DEFINITIONLIST: the report's columns in the order of the COLUMN statement.
#pragma once

#include "hostif/model/definition.h"
#include "hostif/model/list.h"

namespace vyx {

class DefinitionList : public List<Definition> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "DefinitionList"};
};

}  // namespace vyx
