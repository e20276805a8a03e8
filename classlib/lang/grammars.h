// The builders of the two grammars' parse table blocks.
#pragma once

#include "hostif/parse_tables.h"

namespace vyx::classlib {

/// A new block of the statement grammar, and of the compute-block grammar. The blocks share their
/// tables. Without memory the procedure ends.
ParseTableBlock* treporg();
ParseTableBlock* repdsg();

/// Gives a block back, so that blocks do not pile up in the host's pool. Null is left alone.
inline void free_parse_block(ParseTableBlock*& block) { control_block().pool->free(block); }

}  // namespace vyx::classlib
