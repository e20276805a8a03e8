// Whether the host's rule for variable names knows name literals.
#pragma once

#include "hostif/ascii.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib {

/// Of the name rules only ANY knows name literals; it is told by its second and fourth letters.
inline bool literals_allowed() {
  std::string rule = upper_case(*xoptcgt("VALIDVARNAME"));
  rule.resize(4);
  return rule[1] == 'N' && rule[3] != 'L';
}

}  // namespace vyx::classlib
