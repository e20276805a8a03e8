// The message line and the queue of pending messages.
#include "host/report/services.h"

namespace vyx::report {
namespace {

void show_line(Window*) {
  const std::string_view line = report_block().message_line.view();
  if (!line.empty()) xpsnlog(nullptr, line);
}

void queue_line(ReportWindowData* report) {
  GlobalReportBlock& block = report_block();
  if (!report) report = block.prepared;
  PendingMessage* message = *block.report_pool->make<PendingMessage>();
  if (!report || !message) return;
  message->text = std::exchange(block.message_line, {});
  PendingMessage** end = &report->pending_messages;
  while (*end) end = &(*end)->next;
  *end = message;
  ++report->pending_message_count;
}

void clear_queue(ReportWindowData& report) {
  while (PendingMessage* message = report.pending_messages) {
    report.pending_messages = message->next;
    report_block().report_pool->free(message);
  }
  report.pending_message_count = 0;
}

void display_queue(Window*) {
  ReportWindowData* report = report_block().prepared;
  if (!report) return;
  for (auto* message = report->pending_messages; message; message = message->next) {
    xpsnlog(nullptr, message->text.view());
  }
  clear_queue(*report);
}

}  // namespace

void provide_messages(MainTable& table) {
  table.provide(repmsgb, show_line);
  table.provide(repmsgq, queue_line);
  table.provide(repmsgd, display_queue);
  table.provide(repmsgc, clear_queue);
}

}  // namespace vyx::report
