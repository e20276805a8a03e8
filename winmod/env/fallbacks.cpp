// A bare REPORT window, and commands that do nothing. Each routine here is weak, and gives way to
// another of its name.
#include "hostif/services/boxes.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/scrolling.h"
#include "winmod/edit/report_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"
#include "winmod/env/help.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {

[[gnu::weak]] NextWindow edtrept(Window& window, HandlerContext) { return &window; }

}  // namespace vyx::winmod
