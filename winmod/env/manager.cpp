// Opening windows by their builders, the open-window list, closing, and pokes.
#include "winmod/env/manager.h"

#include <algorithm>

#include "hostif/services/boxes.h"
#include "hostif/services/catalogs.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/error_mode.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

// Used by place_from when there is no caller, or the caller has no host window: row 7, column 20.
constexpr Position kPlaceWithoutCaller{7, 20};

bool is_among(WindowId id, std::initializer_list<WindowId> ids) {
  return std::ranges::find(ids, id) != ids.end();
}

// Each entry of builders.def expands to one test of the id against that entry's list. The first
// entry that names the id wins, and an id that no entry names gives no_such_window.
NextWindow run_builder(const Opening& opening) {
  using enum WindowId;
#define BUILDER(routine, ...) \
  if (is_among(opening.id, {__VA_ARGS__})) return routine(opening);
#include "winmod/env/builders.def"
#undef BUILDER
  return Status::no_such_window;
}

void make_ready(Window& window) {
  HostWindow& host = *window.host;
  host.help_library = kHelpLibrary;
  host.help_catalog = kWindowsCatalog;
  host.help_type = kTutorialType;
  host.keys = report_block().keys;
  if (window.id != WindowId::layout) xuiwnd(&host);
}

/// Where the caller's cursor is.
Position place_from(const Window* caller) {
  // A window without a current pane or field falls back to position 1, 1 for the part that is
  // missing.
  if (!caller || !caller->host) return kPlaceWithoutCaller;
  HostWindow* host = caller->host;
  Position pane{1, 1};
  Position field{1, 1};
  if (caller->id == WindowId::report) {
    // The REPORT window counts from its first pane and its own saved cursor, not from the current
    // field.
    pane = {wuxpinf(&host->panes.front()).row, 0};
    field = caller->cursor;
  } else if (host->current_pane) {
    pane = wuxpinf(host->current_pane).corner();
    if (const Field* current = host->current_field()) field = current->place;
  }
  const Area origin = wuxwinf(host).place;
  // Field positions count from 1, hence the subtraction: a window at row 5, a pane corner at row 2
  // and a field on row 3 give row 9.
  return {origin.row + pane.row + field.row - 1, origin.column + pane.column + field.column - 1};
}

/// The link that points to the first such window, or to nothing at the end of the list.
template <class Test>
Window*& link_to_first(Test is_wanted) {
  // The walk keeps the address of the link, not of the window, so the caller can change the list
  // through the answer: it is either the list head or the next member of the window before.
  Window** link = &report_block().open_windows;
  while (*link && !is_wanted(**link)) link = &(*link)->next;
  return *link;
}

// Compares addresses rather than ids, so another window with the same id is not mistaken for this
// one.
Window*& link_to(const Window& window) {
  return link_to_first([&](const Window& each) { return &each == &window; });
}

void free_host_window(Window& window) {
  HostWindow& host = *window.host;
  // The colours go back to the table row while the host window still exists. A window without a
  // row does not keep them.
  if (WindowRow* row = window_row(window.id)) {
    row->colours.background = host.background;
    row->colours.command = host.command_colour;
    row->colours.banner = host.banner_colour;
  }
  GlobalReportBlock& block = report_block();
  // The trace exit and the frame pointer both refer to the host window, so they must go before it
  // is freed.
  if (window.trace_exit) bdvexit(block.log, TraceMode::remove, &host, window.trace_exit, nullptr);
  if (block.frame == &host) block.frame = nullptr;
  xufrwnd(&host);
}

template <class T>
void give_back(T* block, std::size_t count) {
  report_block().environment_pool->free(block, count);
}

void free_data(Window& window) {
  if (window.id == WindowId::report) {
    // The log intercept hands this pointer to repmsgq, so it must not outlive the data.
    if (report_block().prepared == window.data) report_block().prepared = nullptr;
    give_back(static_cast<ReportWindowData*>(window.data), 1);
  } else if (window.data_size > 0) {
    give_back(static_cast<char*>(window.data), window.data_size);
  }
}

// The undo copies, the saved reports, the summary and the page pool are all reached through the
// window's data, so they must go before repwcls frees it.
void close_report(Window& window) {
  if (auto* report = static_cast<ReportWindowData*>(window.data)) {
    delete_undo_copies(*report);
    drop_saved_reports(*report);
    ignore(std::exchange(report->summary, {}).destroy());
  }
  delete_report_pools(window);
  repwcls(window);
}

}  // namespace

NextWindow make_dialog(WindowId id, Handler* edit_handler, Handler* command_handler) {
  Window* window = TRY(repwget(id));
  window->edit_handler = edit_handler;
  window->command_handler = command_handler;
  return window;
}

Window* repwnew(WindowId id, DataSet* data_set, Position place) {
  const NextWindow built = run_builder({id, data_set, place});
  Window* const window = built.ignore_failure();  // none after a failure, which is told below
  // A builder that succeeds without answering a window is reported as no_such_window.
  if (!window) enter_error_mode(failed(built) ? built.status : Status::no_such_window);
  if (window->host) make_ready(*window);
  return window;
}

Window* repwstk(WindowId id, DataSet* data_set, Position place, Window* caller) {
  // An open REPORT window is answered before anything else, so the data set and place given are
  // ignored.
  if (Window* report = id == WindowId::report ? repwpk(id) : nullptr) return report;
  if (place.row <= 0 || place.column <= 0) place = place_from(caller);  // which may be closed next
  while (Window* earlier = repwpk(id)) repwcls(*earlier);
  Window* window = repwnew(id, data_set, place);
  // The builder may have answered a window that is already in the list; it then keeps its position
  // there.
  link_window(*window);
  return window;
}

void link_window(Window& window) {
  // A null link means that the walk reached the end without finding the window. A new window
  // becomes the head, so the list runs from the newest to the oldest.
  if (!link_to(window)) window.next = std::exchange(report_block().open_windows, &window);
}

bool unlink_window(Window& window) {
  Window*& link = link_to(window);
  if (!link) return false;
  // With A, B and C in the list, taking out B makes A point to C and leaves B with a null next.
  link = std::exchange(window.next, nullptr);
  return true;
}

Window* repwpk(WindowId id) {
  return link_to_first([&](const Window& window) { return window.id == id; });
}

Window* first_open(std::initializer_list<WindowId> ids) {
  // The order of the ids decides, not the age of the windows.
  const auto id = std::ranges::find_if(ids, repwpk);
  return id == ids.end() ? nullptr : repwpk(*id);
}

Window* prompter_page() {
  return link_to_first([](const Window& window) { return is_prompter_page(window.id); });
}

Window* repwcls(Window& window) {
  // The window leaves the list first, so on_close no longer finds it there, but its host window,
  // data and boxes still exist at that point. The record goes last, and the caller's reference is
  // dead afterwards.
  const bool was_open = unlink_window(window);
  if (window.on_close) window.on_close(window);
  if (window.host) free_host_window(window);
  give_back(window.toggles.data(), window.toggles.size());
  give_back(window.buttons.data(), window.buttons.size());
  free_data(window);
  if (window.boxes) repcboxs(window.boxes);
  give_back(&window, 1);
  return was_open ? report_block().open_windows : nullptr;
}

void close_dialogs() {
  // The search starts again from the head each time, because closing changes the list.
  const auto is_dialog = [](const Window& window) { return window.id != WindowId::report; };
  while (Window* dialog = link_to_first(is_dialog)) repwcls(*dialog);
}

void delete_report_pools(Window& report) {
  const auto delete_pool = [](Pool*& pool) {
    // The pointer is cleared as the pool is deleted, so a second call finds nothing to delete.
    if (pool) xmpoold(std::exchange(pool, nullptr));
  };
  if (report.data) delete_pool(data_of<ReportWindowData>(report).page_pool);
  delete_pool(report_block().first_report_pool);
  delete_pool(report_block().second_report_pool);
}

void repwxit(CloseMode mode) {
  // This comes before any closing, while the report is still there to be stored.
  if (mode == CloseMode::fatal_error) enter_error_mode(Status::ok);
  // With the dialogs gone, only REPORT windows remain, which is what close_report needs to treat
  // the data as report data. The loop ends because each close unlinks the head.
  close_dialogs();
  while (Window* report = report_block().open_windows) close_report(*report);
}

Window* go_on_with(NextWindow next) {
  if (failed(next)) fatal_error(next.status);
  // The answer is still null when the handler answered none and the list is empty.
  return *next ? *next : report_block().open_windows;
}

void show_once(Window& window) {
  window.host->no_wait = true;
  xufsio(window.host);
  window.host->no_wait = false;
}

NextWindow poke(Window& window, Command code, HandlerContext context) {
  window.code = code;
  // TRY passes a failure to the caller, so go_on_with only has to replace a null answer here. The
  // command handler then runs on the window that came back, with whatever code the edit handler
  // left in it.
  Window& edited = *go_on_with(TRY(window.edit_handler(window, context)));
  return poke_command(edited, edited.code, context);
}

NextWindow poke_edit(Window& window, Command code, HandlerContext context) {
  window.code = code;
  return with_code(go_on_with(TRY(window.edit_handler(window, context))), Command::none);
}

NextWindow poke_command(Window& window, Command code, HandlerContext context) {
  window.code = code;
  // The code is cleared in the window that came back; the one that was poked may have been closed
  // by its handler.
  return with_code(go_on_with(TRY(window.command_handler(window, context))), Command::none);
}

}  // namespace vyx::winmod
