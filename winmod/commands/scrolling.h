// The scrolling commands, and the command that a report box carries.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// Carries out a scrolling command or the box command in a pane. Answers whether it was refused.
bool zrepwed(HostWindow& host, Pane& pane, Command code, ReportBox* boxes = nullptr);

}  // namespace vyx::winmod
