// Closes an editor window, or hands its command on to the editor.
#include "winmod/commands/editor_commands.h"

#include "hostif/services/editor_window.h"
#include "winmod/edit/compute_edits.h"
#include "winmod/env/editor_windows.h"
#include "winmod/env/help.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

/// The commands that only the REPORT window can carry out.
bool changes_report(Command code) {
  using enum Command;
  return (code >= add_below && code <= shrink) || code == break_ || code == define || code == run ||
         code == rerun || code == refresh || code == redraw || code == store || code == load;
}

}  // namespace

NextWindow cmdcomp(Window& window, HandlerContext) {
  switch (const Command code = std::exchange(window.code, Command::none)) {
    case Command::none: return &window;
    case Command::roptions: return open_window(WindowId::roptions, &window);
    case Command::messages: return open_window(WindowId::messages, &window);
    case Command::help: return give_help(window);
    case Command::end: return window.id == WindowId::source ? repwcls(window) : &window;
    case Command::close:
    case Command::cancel: TRY(restore_block(window)); return repwcls(window);
    default:
      if (changes_report(code)) return refuse(window);
      xnepcmd(data_of<EditorData>(window).editor);
      return &window;
  }
}

}  // namespace vyx::winmod
