// Edits that change nothing. Each routine here is weak, and gives way to another of its name.
#include "winmod/edit/list_edits.h"

namespace vyx::winmod {

[[gnu::weak]] NextWindow edtordr(Window& window, HandlerContext) { return &window; }

}  // namespace vyx::winmod
