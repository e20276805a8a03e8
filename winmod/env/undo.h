// The undo copies of the report's columns and break lines, to which CANCEL goes back.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::winmod {

/// Replaces the copies by new ones, in which the break lines belong to the copied columns.
Status make_undo_copies(ReportWindowData& report);

void delete_undo_copies(ReportWindowData& report);

}  // namespace vyx::winmod
