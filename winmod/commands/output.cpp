// Writing the whole report into an output data set, SAVE, and showing the page that the user was
// on again once the pages have been produced for a printer or a data set.
#include <algorithm>
#include <optional>

#include "hostif/services/data_sets.h"
#include "winmod/commands/file_commands.h"
#include "winmod/commands/page_display.h"
#include "winmod/commands/report_commands.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kLongestLibrary = 8;
constexpr std::size_t kLongestMember = 32;

/// Every page is produced from the start, with the compute variables that the first page had.
Status start_over(ReportWindowData& data) {
  TRY(data.break_lines.apply(Method::reset_done));
  data.current_counter = data.page_counter = 1;
  data.layout_link = 0;
  // Only a local pointer goes back to the first node. data.page_list is not moved here, because
  // show_page_again rebuilds the display from the node it points to.
  const PageNode* node = data.page_list;
  while (node && node->previous) node = node->previous;
  if (!data.compiler || !node || !node->snapshot) return Status::ok;
  return data.compiler.restore_symbols(node->snapshot);
}

// The two differ when an error is logged during the writing: the data set is then discarded, yet
// the page on display must still be made again.
struct Written {
  bool wrote = false;
  bool produced = false;  // the pages were produced for the data set, and the display must follow
};

/// The main module's log lines do not go to the message line while it writes.
Result<Written> write_rows(ReportWindowData& data) {
  GlobalReportBlock& block = report_block();
  xyivtlg(block.log, nullptr);
  // Runs on each way out of the function, the early returns included, so the log is intercepted
  // again even when start_over fails.
  const Finally intercept_again{[&] { xyivtlg(block.log, replog); }};
  repout(block.log, data);
  if (!block.output_buffer) return Written{};

  const Flag16 error_mode = std::exchange(block.in_windows, false);
  const Status started = start_over(data);
  if (!failed(started)) repprnt(block.log, data, /*to_output=*/true);
  // Put back before TRY can return, so a failed start does not leave the flag lowered.
  block.in_windows = error_mode;
  TRY(started);
  xomsg(block.output_data_set);
  // repsavs lowers logged_error before calling, so a raised flag here comes from this writing.
  return Written{!block.logged_error, true};
}

void release_output_buffer() {
  GlobalReportBlock& block = report_block();
  block.report_pool->free(block.output_buffer, static_cast<std::size_t>(block.output_buffer_size));
  block.output_buffer_size = 0;
}

struct OutputName {
  LibraryName library;
  MemberName member;
};

std::string_view cut(std::string_view text, std::size_t length) { return text.substr(0, length); }

/// The name after SAVE: library.member, library.'member', or .member for WORK. A name that is
/// refused has been logged, and the command dropped.
std::optional<OutputName> output_name() {
  const CommandToken& first = argument(0);
  const bool has_library = first.kind == CommandToken::word;
  // LIB.TAB has the dot as argument 1 and the member as argument 2; .TAB has them as 0 and 1. The
  // argument after the member must be the end.
  const std::size_t dot = has_library ? 1 : 0;
  const CommandToken& member = argument(dot + 1);
  if (!argument(dot).is(".")) {
    xncdrcm();
    log_error(Msg::bad_output_name);
    return std::nullopt;
  }
  OutputName name;
  if (has_library) name.library = cut(first.text, kLongestLibrary);
  if (member.kind == CommandToken::end && has_library) {
    log_error(Msg::output_member_missing);
    return std::nullopt;
  }
  const bool fits =
      member.kind == CommandToken::word || (has_library && member.kind == CommandToken::quoted);
  if (!fits || argument(dot + 2).kind != CommandToken::end) {
    xncdrcm();
    log_error(Msg::bad_output_name);
    return std::nullopt;
  }
  name.member = cut(member.text, kLongestMember);
  return name;
}

}  // namespace

// Taken before the writing, since producing the pages changes the page state and painting sets the
// origins back to 1.
ShownPage shown_page(const Window& window) {
  return {shown_panel(*data_of<ReportWindowData>(window).page_state), body_pane(window).origin};
}

Status show_page_again(Window& window, const ShownPage& shown) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const PageNode* node = data.page_list;
  if (!node) return Status::ok;
  if (data.saved_break_states) TRY(data.break_lines.restore_state(data.saved_break_states));
  if (data.compiler && node->snapshot) TRY(data.compiler.restore_symbols(node->snapshot));
  gtpginfo(block.log, data, node->page_number);
  // One short of the node's counter, because reppage is told to advance: for a node with counter 4
  // it starts from 3.
  data.page_counter = node->counter - 1;
  reppage(block.log, data, /*restart=*/false, /*advance=*/true);
  // show_panel follows first_page without a check, so a step that made no page has to leave here.
  if (!data.page_state->first_page) return poke_command(window, Command::clear).status;

  TRY(show_panel(window, shown.panel, /*keep_cursor=*/true));
  Pane& body = body_pane(window);
  // Painting has put the origin back to 1, so scrolling comes last. Row 40 on a body that now has
  // 25 lines becomes 25. The inner max keeps the upper bound at 1 or more for an empty body, as
  // clamp requires.
  body.origin.row = std::clamp(shown.origin.row, 1, std::max(body.last_line(), 1));
  scroll_to_column(window, shown.origin.column);
  return Status::ok;
}

bool repsavs(Window* report, LibraryName& library, MemberName member) {
  GlobalReportBlock& block = report_block();
  if (!report) report = repwpk(WindowId::report);
  if (!report) return false;
  Window& window = *report;
  ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.row_buffer) {
    log_error(Msg::no_report_to_write);
    return false;
  }
  // Without a member, the output data set that is already open is used. library is also a result:
  // it comes back as the library reported for the output data set.
  if (member.length > 0 && failed(repopen(block, library, RepopenMode::output, member))) {
    return false;
  }
  if (!block.output_data_set) return false;

  const ShownPage shown = shown_page(window);
  const bool was_logged = std::exchange(block.logged_error, false);
  const Result<Written> written = write_rows(data);
  // Read while the data set is still open; the messages after the close need the names.
  const DataSetInfo output = xoinfo(block.output_data_set);
  library = output.library;
  const std::string names[] = {std::string{output.library}, std::string{output.member}};
  release_output_buffer();

  bool wrote = !failed(written) && (*written).wrote;
  // Output is kept only if it was written without an error, and a failed close makes it count as
  // not written. The exchange leaves the block without a pointer to the closed data set.
  const Status closed = xoclose(std::exchange(block.output_data_set, nullptr),
                                wrote ? Closing::keep : Closing::discard);
  if (failed(closed)) log_error(closed);
  wrote = wrote && !failed(closed);
  if (wrote) {
    show_message(window, Msg::output_written, names[0], names[1]);
  } else {
    log_error(Msg::output_not_written, names[0], names[1]);
  }

  if (!failed(written) && (*written).produced) {
    if (const Status shown_again = show_page_again(window, shown); failed(shown_again)) {
      fatal_error(shown_again);
    }
  }
  block.logged_error = block.logged_error || was_logged;
  if (failed(written)) fatal_error(written.status);
  return wrote;
}

NextWindow save_output(Window& window) {
  const std::optional<OutputName> name = output_name();
  if (!name) return &window;
  LibraryName library = name->library;
  ignore(repsavs(&window, library, name->member));
  return &window;
}

}  // namespace vyx::winmod
