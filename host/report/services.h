// The routines behind the slots of the main module's vector, each group in its own file.
#pragma once

#include "hostif/services/main_module.h"

namespace vyx::report {

using MainTable = ServiceTable<kMainModuleSlots>;

void provide_blocks(MainTable& table);
void provide_messages(MainTable& table);

}  // namespace vyx::report
