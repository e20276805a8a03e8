// The fatal path and the small loop of the error mode.
#include "winmod/env/error_mode.h"

#include "hostif/services/boxes.h"
#include "hostif/services/windows.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

[[noreturn]] void end_procedure() {
  log_message(Msg::cannot_go_on);
  fatal_exit(ExitCode::no_resources);
}

/// The next command; QUIT once the terminal has gone.
Command next_command(HostWindow& host) {
  xncdrcm();
  xureact(&host);
  host.no_wait = false;
  if (xufsio(&host) == Event::closed) return Command::quit;
  const int position = xncgtok().position;
  return position < kFirstHostCommand ? command_at(position) : Command::none;
}

/// There is no MESSAGES window here, so the last thing that a failed store logged is shown instead.
void store(Window& report) {
  const ReportWindowData& data = data_of<ReportWindowData>(report);
  const int logged_before = data.pending_message_count;
  if (const NextWindow stored = poke(report, Command::store); failed(stored)) {
    log_error(stored.status);
  }
  if (data.pending_message_count == logged_before) return;
  const PendingMessage* last = data.pending_messages;
  while (last && last->next) last = last->next;
  if (last) wuxpmsg(report.host, last->text.view());
}

}  // namespace

void enter_error_mode(Status reason) {
  if (failed(reason)) log_error(reason);
  close_dialogs();
  Window* report = repwpk(WindowId::report);
  if (!report || !report->data) end_procedure();

  delete_report_pools(*report);
  if (PageState* pages = report_data().page_state) trpzflb(*pages);
  report->host->commands_only = true;
  flash_message(*report, Msg::store_or_quit);
  for (Command code; (code = next_command(*report->host)) != Command::quit;) {
    if (code != Command::store) {
      flash_message(*report, Msg::store_or_quit);
    } else if (argument().kind != CommandToken::word) {
      flash_message(*report, Msg::store_needs_name);
    } else {
      store(*report);
    }
  }
  end_procedure();
}

void fatal_error(Status status) {
  const GlobalReportBlock& block = report_block();
  if (block.in_windows && block.store_after_fatal_error) enter_error_mode(status);
  log_error(status);
  end_procedure();
}

}  // namespace vyx::winmod
