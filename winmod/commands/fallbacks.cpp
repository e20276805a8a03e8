// Commands that are refused. Each routine here is weak, and gives way to another of its name.
#include "winmod/commands/column_commands.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {

#define REFUSED(name, ...)                                                   \
  [[gnu::weak]] NextWindow name(Window& window __VA_OPT__(, ) __VA_ARGS__) { \
    return refuse(window);                                                   \
  }
REFUSED(break_on_column)
REFUSED(break_on_report)
REFUSED(define_column, HandlerContext)
REFUSED(start_move)
REFUSED(start_span)
REFUSED(add_to_report, Command)
REFUSED(change_width, Command)
REFUSED(contract_column)
REFUSED(expand_column)

[[gnu::weak]] void drop_pending_moves() {}

}  // namespace vyx::winmod
