// The one-time start-up, the first windows, and the teardown.
#include "winmod/env/environment.h"

#include <algorithm>

#include "hostif/services/boxes.h"
#include "hostif/services/data_sets.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/help.h"
#include "winmod/env/messages.h"
#include "winmod/env/profile.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

using Code = EnvironmentCode;

constexpr Position kTopLeft{1, 1};
constexpr std::int64_t kWorkRecordSize = 88;

Code logged(Status status, Code code) {
  xprrlog(report_block().log, status);
  return code;
}

Code logged(Msg message, Code code) {
  log_message(message);
  return code;
}

void log_if_not_ok(Status status) {
  if (status != Status::ok) xprrlog(report_block().log, status);
}

// The one-time start-up.

Code open_display() {
  if (masked(xuropen(current_task(), WindowLevel::shared)) == Status::ok) return Code::ok;
  xurclos(current_task());
  const Status status = xuropen(current_task(), WindowLevel::own);
  if (masked(status) == Status::ok) return Code::ok;
  xpsnlog(report_block().log, "Error: Unable to initialize window environment.");
  return logged(status, Code::no_resources);
}

/// Definitions of the user's own that cannot be read leave every key the command it comes with.
void load_keys(Catalog* keys_catalog) {
  Catalog* const usual = report_block().help_catalog;
  Catalog* const own = catalog_with_entry(keys_catalog, kKeysType);
  Result<KeyDefinitions*> keys = yurldky(current_task(), own ? own : usual, kUserEntry);
  if (failed(keys) && own && own != usual) {
    log_notice(keys.status);
    log_notice(Msg::keys_kept);
    keys = yurldky(current_task(), usual, kUserEntry);
  }
  report_block().keys = *keys;
  if (failed(keys)) log_error(Msg::keys_not_loaded);
}

/// On a display without reverse video, what is marked is bold too.
std::int64_t mark_mask() {
  const auto& attributes = xugtcbp().attributes;
  const bool reverses = std::any_of(attributes.begin(), std::ranges::find(attributes, -1),
                                    [](int bits) { return bits & kReverse; });
  return reverses ? kReverse : kReverse | kBold;
}

/// Lets go of all that the start-up made, so that the next call starts afresh.
void forget_environment() {
  GlobalReportBlock& block = report_block();
  if (block.command_lists) xncrfls(std::exchange(block.command_lists, nullptr));
  if (block.help_catalog) ignore(xlclose(std::exchange(block.help_catalog, nullptr)));
  if (block.environment_pool) xmpoold(std::exchange(block.environment_pool, nullptr));
  block.open_windows = nullptr;
  block.prepared = nullptr;
  block.frame = nullptr;
  block.help_index = nullptr;
  block.window_table = nullptr;
  block.pane_table = nullptr;
  block.field_table = nullptr;
  block.labels = nullptr;
  block.keys = nullptr;
  block.pending_moves = nullptr;
  block.pending_span = {};
}

Code start_tables(Catalog* keys_catalog) {
  GlobalReportBlock& block = report_block();
  block.environment_pool = xmpoolc();
  if (!block.environment_pool) return logged(Msg::no_memory_for_windows, Code::no_resources);
  Finally give_up{forget_environment};
  if (const Status status = repwhin(); failed(status)) return logged(status, Code::not_available);
  if (const Status status = repwint(keys_catalog); failed(status)) {
    return logged(status, Code::no_tables);
  }
  load_keys(keys_catalog);
  block.command_lists = *xncrlls(current_task(), kReportCommands);
  block.mark_mask = mark_mask();
  give_up.dismiss();
  return Code::ok;
}

/// What the start has to say, such as a warning about the profile, waits for the MESSAGES window,
/// since the screen would wipe it from the log. A start that fails says it all in the log.
Code start_up(Catalog* keys_catalog) {
  xyivtlg(current_task(), replog);
  const Code code = start_tables(keys_catalog);
  xyivtlg(current_task(), nullptr);
  if (code != Code::ok) repmsgd(nullptr);
  return code;
}

// The first windows.

/// The REPORT window of the preparing call has done its work; its data lives on as the prepared
/// block.
void drop_preparing_windows() {
  GlobalReportBlock& block = report_block();
  while (Window* window = block.open_windows) {
    if (window->data == block.prepared) window->data = nullptr;
    repwcls(*window);
  }
}

Code check_data_set(DataSet* data_set) {
  if (const Status status = xoreopn(data_set, OpenMode::input); failed(status)) {
    return logged(status, Code::not_available);
  }
  if (!xoinfo(data_set).random_access) {
    return logged(Msg::data_set_is_sequential, Code::unsuitable_data_set);
  }
  if (xffile(data_set) != Status::ok)
    return logged(Msg::data_set_not_rereadable, Code::not_available);
  return Code::ok;
}

struct MessageQueue {
  PendingMessage* first;
  std::int32_t count;
};

MessageQueue take_messages(ReportWindowData& report) {
  return {std::exchange(report.pending_messages, nullptr),
          std::exchange(report.pending_message_count, 0)};
}

void put_in_front(MessageQueue earlier, ReportWindowData& report) {
  PendingMessage** end = &earlier.first;
  while (*end) end = &(*end)->next;
  *end = std::exchange(report.pending_messages, nullptr);
  report.pending_messages = earlier.first;
  report.pending_message_count += earlier.count;
}

/// Moves the prepared report into a new REPORT window's block, which keeps what ties it to its
/// window.
void take_over(ReportWindowData* prepared, ReportWindowData& report, bool keep_own_columns) {
  prepared->page_state = report.page_state;
  prepared->header_pane = report.header_pane;
  prepared->header_fields = report.header_fields;
  if (keep_own_columns) std::swap(prepared->columns, report.columns);
  put_in_front(take_messages(report), *prepared);
  repstde(report);
  report = *prepared;
  report_block().environment_pool->free(prepared);
}

struct FirstWindows {
  Window* report;
  Window* current;
  bool has_report;  // there is something to run
};

Result<FirstWindows> open_first_windows(HandlerContext context) {
  GlobalReportBlock& block = report_block();
  ReportWindowData* prepared = block.prepared;
  const bool has_columns = prepared && prepared->columns && TRY(prepared->columns.num_items()) > 0;
  // The PROMPTER starts with an empty report when there are no columns yet.
  const bool starts_empty = block.prompter && !has_columns;
  const bool introduces = !has_columns && !starts_empty;

  Window* report =
      repwstk(introduces ? WindowId::introduction : WindowId::report, *context, kTopLeft, nullptr);
  if (prepared) take_over(prepared, data_of<ReportWindowData>(*report), introduces);
  block.prepared = &data_of<ReportWindowData>(*report);  // which so gets the first run's messages
  if (introduces || !block.prompter) return FirstWindows{report, report, true};

  show_once(*report);
  Window* page = open_window(has_columns ? WindowId::prompt_finish : WindowId::prompt_observations);
  return FirstWindows{report, TRY(poke_edit(*page, Command::fill, context)), has_columns};
}

Status run_for_the_first_time(Window& window, HandlerContext context) {
  ReportWindowData& report = data_of<ReportWindowData>(window);
  const MessageQueue earlier = take_messages(report);
  const Flag32 deferred = std::exchange(report.deferred, false);
  Finally restore{[&] {
    report.deferred = deferred;
    put_in_front(earlier, report);
  }};
  show_once(*go_on_with(TRY(poke_command(window, Command::run, context))));
  return Status::ok;
}

NextWindow begin(HandlerContext context) {
  GlobalReportBlock& block = report_block();
  auto [report, current, has_report] = TRY(open_first_windows(context));
  if (!block.no_pmenu) {
    xncpcmd("pmenu windows");
    xncptrm();
  }
  if (has_report) {
    TRY(run_for_the_first_time(*report, context));
    if (block.startup_notice) log_message(Msg::startup_notice);
    if (report_data().pending_message_count > 0) current = open_window(WindowId::messages);
    block.logged_error = false;
  }
  TRY(make_undo_copies(report_data()));
  show_once(*current);
  return current;
}

// The end.

void free_work_array(ReportWindowData& report, void*& array, std::int64_t element_size) {
  auto* bytes = static_cast<char*>(std::exchange(array, nullptr));
  report.state_pool->free(bytes, (report.work_count + 1) * element_size);
}

EnvironmentResult hand_back(Window& window) {
  ReportWindowData& report = data_of<ReportWindowData>(window);
  Task* log = report_block().log;
  ignore(std::exchange(report.compiler, {}).destroy());
  log_if_not_ok(std::exchange(report.summary, {}).destroy());
  log_if_not_ok(cleanout(log, report));
  free_work_array(report, report.element_work, report.element_width);
  free_work_array(report, report.record_work, kWorkRecordSize);
  repcboxs(window.boxes);
  repstrt(log, report, nullptr);
  return {Code::ok, report.columns, report.break_lines};
}

/// Gives the terminal and the log back, also after a fatal exit. What was still waiting for the
/// MESSAGES window, such as the reason for that exit, goes to the log.
void leave() {
  xurclos(current_task());
  xyivtlg(current_task(), nullptr);
  report_block().open_windows = nullptr;
  repmsgd(nullptr);
  forget_environment();
}

EnvironmentResult run_windows(HandlerContext context) {
  drop_preparing_windows();
  report_block().no_keys_window = true;
  if (const Code code = check_data_set(*context); code != Code::ok) return {code};

  xyivtlg(current_task(), replog);
  const Finally at_the_end{leave};
  repevnt(go_on_with(begin(context)));
  Window* report = repwpk(WindowId::report);
  const EnvironmentResult result = report ? hand_back(*report) : EnvironmentResult{};
  repwxit(CloseMode::all_windows);
  return result;
}

}  // namespace

EnvironmentResult repfse(DataSet** data_set, Catalog* keys_catalog) {
  GlobalReportBlock& block = report_block();
  if (has_display_context()) block.display_context = true;
  Code code = open_display();
  if (code == Code::ok && !block.environment_pool) code = start_up(keys_catalog);
  if (code != Code::ok) return {code};
  if (data_set) return run_windows(data_set);

  block.prepared =
      &data_of<ReportWindowData>(*repwstk(WindowId::report, nullptr, kTopLeft, nullptr));
  return {};
}

}  // namespace vyx::winmod
