// A bare REPORT window, and commands that do nothing. Each routine here is weak, and gives way to
// another of its name.
#include "hostif/services/boxes.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/scrolling.h"
#include "winmod/edit/report_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/cursor.h"
#include "winmod/env/data_set_chooser.h"
#include "winmod/env/dialog.h"
#include "winmod/env/help.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {

[[gnu::weak]] NextWindow edtrept(Window& window, HandlerContext) { return &window; }

[[gnu::weak]] DataSetChoice repslct() { return {}; }

[[gnu::weak]] Status repopen(GlobalReportBlock&, LibraryName, RepopenMode, MemberName) {
  return Status::no;
}

[[gnu::weak]] bool repsavs(Window*, LibraryName&, MemberName) { return false; }

}  // namespace vyx::winmod
