// The parse tables of a grammar. hostif/parse_tables.h says what each of them holds. The tables of
// the actions' arguments are packed where they are compiled, since the arguments may be names.
#pragma once

#include <vector>

#include "tools/grammar.h"

namespace vyx::tools {

using Table = std::vector<int>;

struct Tables {
  Table prdlst, prdndx, lhstbl;
  Table prslst, prsndx;
  Table symtbl, symndx, symmap;
  Table delcost, inscost, insndx, instbl;
  int conflicts = 0;  // the prediction cells that more than one production claimed
};

Tables make_tables(const Grammar& grammar);

}  // namespace vyx::tools
