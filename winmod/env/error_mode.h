// The error mode: the last chance to store the report when the windows cannot go on.
#pragma once

#include "hostif/status.h"

namespace vyx::winmod {

/// Logs the reason if it is a failure, takes RSTORE until the user quits, and ends the procedure.
[[noreturn]] void enter_error_mode(Status reason);

}  // namespace vyx::winmod
