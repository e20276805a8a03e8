// The edit handler of the REPORT window.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

NextWindow edtrept(Window& window, HandlerContext context);

/// Takes away the brackets of a group that begins with `group`, when nothing is stacked on the
/// group or under it. Answers whether it did.
Result<bool> deleteBrackets(ReportWindowData& data, Definition group, HandlerContext context);

/// Writes a column's header texts into a field, joined by the split character. Nothing calls it.
void gethdr(Definition column, Field& field);

/// The length of what a field holds without its trailing blanks and underscores and its leading
/// underscores; `first` and `last` are where that begins and ends, both 0 when it holds nothing.
/// Nothing calls it.
int getlen(const Field& field, int& first, int& last);

}  // namespace vyx::winmod
