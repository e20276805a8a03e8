// Edits that change nothing. Each routine here is weak, and gives way to another of its name.
#include "winmod/commands/column_commands.h"
#include "winmod/edit/list_edits.h"

namespace vyx::winmod {

[[gnu::weak]] NextWindow edtordr(Window& window, HandlerContext) { return &window; }

[[gnu::weak]] Result<bool> add_header_line(Window&, Command) { return false; }

}  // namespace vyx::winmod
