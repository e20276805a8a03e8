// Reading back what the user has typed over the column headers.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::winmod {

/// Gives each header that stands on a `modified` line of the REPORT window the text that its boxes
/// show. A piece whose box has lost its owner is left out.
Status repwtxt(ReportWindowData& data);

}  // namespace vyx::winmod
