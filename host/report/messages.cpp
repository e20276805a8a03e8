// The message line and the queue of pending messages.
#include "host/report/errors.h"
#include "host/report/services.h"
#include "host/report/state.h"
#include "hostif/services/windows.h"
#include "hostif/window.h"

namespace vyx::report {
namespace {

// Holds back, shows and clears messages. One message line is shared by the whole module: show_line
// shows or logs it, while queue_line moves it to the end of a report's list and leaves it empty.
// Unless a caller names a report, the list is that of the prepared report, or the early one in the
// state while none is prepared. display_queue and clear_queue work through such a list.
ReportWindowData& queue_owner() {
  ReportWindowData* prepared = report_block().prepared;
  return prepared ? *prepared : state().early;
}

void show_line(Window* window) {
  const std::string_view line = report_block().message_line.view();
  if (window || report_block().open_windows) {
    // An empty line is still sent when a window is open, but is not logged when none is.
    wuxpmsg(window ? window->host : nullptr, line);
  } else if (!line.empty()) {
    log_message(Msg::shown_note, line);
  }
}

void queue_line(ReportWindowData* given) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& report = given ? *given : queue_owner();
  PendingMessage* message = block.report_pool->make<PendingMessage>().ignore_failure();
  // Without memory the message is not queued; it stays in the message line, which is emptied only
  // below.
  if (!message) return;
  message->text = std::exchange(block.message_line, {});
  PendingMessage** end = &report.pending_messages;
  while (*end) end = &(*end)->next;
  *end = message;
  ++report.pending_message_count;
}

void clear_queue(ReportWindowData& report) {
  while (PendingMessage* message = report.pending_messages) {
    // The head moves on before its message is freed, since next lies inside that message.
    report.pending_messages = message->next;
    report_block().report_pool->free(message);
  }
  report.pending_message_count = 0;
}

void display_queue(Window* window) {
  const PendingMessage* message = queue_owner().pending_messages;
  if (window) {
    // Fields beyond the last message are blanked. The queue is kept after it is shown in a window,
    // but emptied once it is logged.
    for (Field& line : window->host->panes.front().fields) {
      line.set_text(message ? std::exchange(message, message->next)->text.view() : "");
    }
  } else if (!report_block().open_windows) {
    for (; message; message = message->next) xpsnlog(nullptr, message->text.view());
    clear_queue(queue_owner());
  }
}

}  // namespace

bool settle(Status status) {
  if (!failed(status)) return true;
  if (status != Status::already_reported) xprrlog(nullptr, status);
  report_block().logged_error = true;
  return false;
}

void note(std::string_view text) {
  set_message_line(Msg::shown_note, text);
  show_line(nullptr);
}

void provide_messages(MainTable& table) {
  table.provide(repmsgb, show_line);
  table.provide(repmsgq, queue_line);
  table.provide(repmsgd, display_queue);
  table.provide(repmsgc, clear_queue);
}

}  // namespace vyx::report
