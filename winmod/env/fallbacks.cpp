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

[[gnu::weak]] NextWindow getrept(const Opening&) {
  Window& window = *TRY(repwget(WindowId::report));
  window.edit_handler = edtrept;
  window.command_handler = cmdrept;
  ReportWindowData& report = *TRY(make_data<ReportWindowData>(window));
  TRY(repstin(report));
  report_block().frame = window.host;
  report_block().dialog_row = 1;
  attach_menu(window, Menu::report);
  xuszwnd(window.host, wuxwaws(window.host));
  return &window;
}

[[gnu::weak]] NextWindow getintro(const Opening& opening) { return getrept(opening); }

[[gnu::weak]] NextWindow edtrept(Window& window, HandlerContext) { return &window; }

[[gnu::weak]] NextWindow cmdrept(Window& window, HandlerContext) {
  switch (std::exchange(window.code, Command::none)) {
    case Command::run: return &window;
    case Command::help: return give_help(window);
    case Command::messages: return open_window(WindowId::messages, &window);
    default: return refuse(window);
  }
}

[[gnu::weak]] void repwloc(Window&, Event) {}

[[gnu::weak]] Definition repwgdf(Window*) { return {}; }

[[gnu::weak]] void repwmrk(Window&, Event) {}

[[gnu::weak]] void dtxtsel(BoxOwner*, Window*) {}

[[gnu::weak]] bool zrepwed(HostWindow&, Pane&, Command, ReportBox*) { return true; }

[[gnu::weak]] DataSetChoice repslct() { return {}; }

[[gnu::weak]] Status repopen(GlobalReportBlock&, LibraryName, RepopenMode, MemberName) {
  return Status::no;
}

[[gnu::weak]] int repgoto(Window*, int) { return 1; }

[[gnu::weak]] bool repsavs(Window*, LibraryName&, MemberName) { return false; }

}  // namespace vyx::winmod
