// PRINT, PRINT PAGE and PRINTALL into the host's print file, ENDPRINT, and FILE and FORM, which
// say where and how the pages are printed.
#include "hostif/services/print_files.h"

#include <algorithm>
#include <string>

#include "winmod/commands/file_commands.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

/// Puts the host's text for a failure into the message line, and leaves it for MESSAGES.
void queue_failure(ReportWindowData& data, Status status) {
  GlobalReportBlock& block = report_block();
  block.message_line = {};
  xprlstr(block.message_line.chars, status);
  repmsgq(&data);
  block.logged_error = true;
}

/// Closes a print file that no longer goes where the user has since said.
Status check_print_file(PageState& state) {
  if (!state.print_file || !fypinfo(state.print_file)) return Status::ok;
  return fypclos(std::exchange(state.print_file, nullptr));
}

Status open_print_file(PageState& state, std::string_view printer) {
  TRY(check_print_file(state));
  if (state.print_file) return Status::ok;
  state.print_file = TRY(fypopen(report_block().log, printer));
  return fypputi(state.print_file);
}

/// What the pages of the display rest on while others are produced for the printer.
struct DisplaySetAside {
  explicit DisplaySetAside(ReportWindowData& report)
      : data(report),
        line_size(report.line_size),
        page_size(report.page_size),
        panel_count(report.page_state->panel_count),
        first_page(std::exchange(report.page_state->first_page, nullptr)),
        current_page(std::exchange(report.page_state->current_page, nullptr)) {
    PageState& state = *report.page_state;
    report.line_size = state.options.line_size;
    report.page_size = state.options.page_size;
    if (state.options.line_size < line_size && state.panel_count > 1) state.panel_count = 1;
  }

  ~DisplaySetAside() {
    PageState& state = *data.page_state;
    state.panel_count = panel_count;
    state.options.line_size = data.line_size = line_size;
    state.options.page_size = data.page_size = page_size;
    state.first_page = first_page;
    state.current_page = current_page;
  }

  ReportWindowData& data;
  int line_size, page_size, panel_count;
  PageRecord* first_page;
  PageRecord* current_page;
};

Status restore_first_symbols(const ReportWindowData& data) {
  const PageNode* node = data.page_list;
  while (node && node->previous) node = node->previous;
  if (!data.compiler || !node || !node->snapshot) return Status::ok;
  return data.compiler.restore_symbols(node->snapshot);
}

/// Answers the number of pages printed. Each panel of a page is printed as a page of its own, and
/// the main module counts them in the page number.
Result<int> print_pages(ReportWindowData& data, bool only_current) {
  GlobalReportBlock& block = report_block();
  PageState& state = *data.page_state;
  const int shown_number = data.page_list ? data.page_list->page_number : 1;
  if (only_current) {
    state.page_number = shown_number - 1;
    reppage(block.log, data, /*restart=*/false, /*advance=*/false);
    return state.page_number - (shown_number - 1);
  }
  const std::int64_t counter = std::exchange(data.page_counter, 0);
  state.page_number = 0;
  TRY(restore_first_symbols(data));
  for (bool first = true; !block.logged_error && data.page_counter < data.page_limit;
       first = false) {
    reppage(block.log, data, /*restart=*/first, /*advance=*/true);
  }
  const int printed = state.page_number;
  data.page_counter = counter;
  state.page_number = shown_number - 1;
  return printed;
}

Status print_into_file(Window& window, bool only_current, int& printed) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const ShownPage shown = shown_page(window);
  {
    const DisplaySetAside aside{data};
    const Flag16 error_mode = std::exchange(block.in_windows, false);
    const Result<int> pages = print_pages(data, only_current);
    block.in_windows = error_mode;
    printed = failed(pages) ? 0 : *pages;
    TRY(pages.status);
  }
  return show_page_again(window, shown);
}

/// The print file is closed after a job when the host wants it so.
Status end_job(PageState& state) {
  if (!state.print_file) return Status::ok;
  const Status ended = fyppute(state.print_file);
  const Status closed =
      fypfree(state.print_file) ? fypclos(std::exchange(state.print_file, nullptr)) : Status::ok;
  return failed(ended) ? ended : closed;
}

struct PrintJob {
  Status status = Status::ok;  // a failure that is fatal
  Status ended = Status::ok;   // of writing the print file
  int printed = 0;
  bool stopped = false;  // at an error in the report
  std::string printer;
};

/// The main module's log lines do not go to the message line while it prints.
PrintJob print_job(Window& window, bool only_current) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  xyivtlg(block.log, nullptr);
  const Finally intercept_again{[&] { xyivtlg(block.log, replog); }};

  PrintJob job;
  if (argument().is("FILE")) {
    block.message_line = {};
    if (const Status status = xnepffn(window.host, Command::print_file, block.message_line.chars);
        failed(status)) {
      queue_failure(data, status);
      return job;
    }
  }
  job.printer = xngtprn(block.log);
  if (const Status status = open_print_file(*data.page_state, job.printer); failed(status)) {
    queue_failure(data, status);
    return job;
  }
  if (!trimmed(block.message_line.view()).empty()) {
    repmsgb(&window);
    block.message_waiting = true;
  }

  const bool was_logged = std::exchange(block.logged_error, false);
  job.status = print_into_file(window, only_current, job.printed);
  job.stopped = block.logged_error;
  block.logged_error = block.logged_error || was_logged;
  job.ended = end_job(*data.page_state);
  return job;
}

}  // namespace

NextWindow print_report(Window& window) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.row_buffer || !data.page_state) return &window;
  const PrintJob job = print_job(window, argument().is("PAGE"));
  xppage(block.log);
  TRY(job.status);
  if (failed(job.ended)) {
    log_notice(job.ended);
  } else if (job.stopped) {
    show_message(window, Msg::printing_stopped, job.printed, job.printer);
  } else if (job.printed > 0) {
    show_message(window, Msg::pages_printed, job.printed, job.printer);
  }
  return &window;
}

NextWindow end_print(Window& window) {
  PageState* state = data_of<ReportWindowData>(window).page_state;
  if (!state || !state->print_file) {
    flash_message(window, Msg::no_print_file_open);
    return &window;
  }
  if (const Status ended = fyppute(state->print_file); failed(ended)) log_notice(ended);
  if (const Status closed = fypclos(std::exchange(state->print_file, nullptr)); failed(closed)) {
    log_notice(closed);
  }
  return &window;
}

NextWindow set_up_printing(Window& window, Command code) {
  GlobalReportBlock& block = report_block();
  block.message_line = {};
  const Status status = xnepffn(window.host, code, block.message_line.chars);
  if (masked(status) != Status::ok) {
    queue_failure(data_of<ReportWindowData>(window), status);
  } else if (!trimmed(block.message_line.view()).empty()) {
    repmsgb(&window);
    block.message_waiting = true;
  }
  return &window;
}

}  // namespace vyx::winmod
