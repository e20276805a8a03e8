// The edit handler of the REPORT window.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

NextWindow edtrept(Window& window, HandlerContext context);

/// Takes away the brackets of a group that begins with `group`, when nothing is stacked on the
/// group or under it. Answers whether it did.
Result<bool> deleteBrackets(ReportWindowData& data, Definition group, HandlerContext context);

}  // namespace vyx::winmod
