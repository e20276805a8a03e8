// Storing the report from SAVE DEFINITION, and loading one from LOAD REPORT in its place.
#include "winmod/commands/storage_commands.h"

#include "hostif/services/boxes.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/help.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/storage_windows.h"

namespace vyx::winmod {
namespace {

/// The report stays in view whatever becomes of the store; the name is in the store request.
NextWindow store(Window& window) {
  ReportWindowData& report = report_data();
  if (!report.columns) {
    show_message(window, Msg::no_report_to_store);
    return &window;
  }
  if (const Status status = report.columns.store(&report); failed(status)) {
    log_notice(status);
    return &window;
  }
  Window* next = repwcls(window);
  repmsgb(next);
  return next;
}

/// Without a stored report to load, END only closes the window.
NextWindow load(Window& window, HandlerContext context) {
  const LoadState& state = data_of<LoadState>(window);
  const LoadLists& lists = *state.lists;
  const bool has_choice = state.library > 0 && state.catalog > 0 && state.entry > 0;
  if (!has_choice) return repwcls(window);

  ReportWindowData& data = report_data();
  const EntryName name{LibraryName(lists.libraries[state.library - 1]),
                       MemberName(lists.catalogs[state.catalog - 1]),
                       MemberName(lists.entries[state.entry - 1])};
  if (!TRY(load_stored_report(data, name))) {
    report_block().message_waiting = true;
    return &window;
  }
  repwcls(window);
  repcboxs(report_window().boxes);
  return report(context, data.deferred, data);
}

}  // namespace

NextWindow cmdstor(Window& window, HandlerContext context) {
  switch (window.code) {
    case Command::none:
    case Command::control: return with_code(&window, Command::none);
    case Command::close:
    case Command::cancel: return with_code(repwcls(window), Command::none);
    case Command::help: return give_help(window);
    case Command::end:
      window.code = Command::none;
      if (window.id == WindowId::save_definition) return store(window);
      return load(window, context);
    default: return refuse(window);
  }
}

}  // namespace vyx::winmod
