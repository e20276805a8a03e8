// The routines behind the slots of the main module's two vectors, each group in its own file.
#pragma once

#include "hostif/services/boxes.h"
#include "hostif/services/main_module.h"

namespace vyx::report {

using MainTable = ServiceTable<kMainModuleSlots>;
using BoxTable = ServiceTable<kBoxSlots>;

void provide_blocks(MainTable& table);
void provide_messages(MainTable& table);
void provide_listing(MainTable& table);
void provide_procedure(MainTable& table);
void provide_run(MainTable& table);

void provide_boxes(BoxTable& table);
void provide_zones(BoxTable& table);

}  // namespace vyx::report
