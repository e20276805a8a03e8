// PROFILE writes the user's profile, which the environment reads at its next start.
#include "winmod/commands/profile_commands.h"

#include "winmod/env/help.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/profile.h"

namespace vyx::winmod {
namespace {

/// A profile that cannot be written keeps the window open, so that nothing typed is lost.
Window* write_profile(Window& window) {
  if (const Status status = repsprf(window); failed(status)) {
    log_error(status);
    return &window;
  }
  return repwcls(window);
}

}  // namespace

NextWindow cmdprof(Window& window, HandlerContext) {
  switch (std::exchange(window.code, Command::none)) {
    case Command::none: return &window;
    case Command::help: return give_help(window);
    case Command::end: return with_code(write_profile(window), Command::none);
    case Command::cancel: return with_code(repwcls(window), Command::none);
    default: return refuse(window);
  }
}

}  // namespace vyx::winmod
