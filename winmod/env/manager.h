// The window manager: building, opening, finding and closing windows, and making them act.
#pragma once

#include <initializer_list>

#include "hostif/services/window_module.h"
#include "winmod/env/tables.h"

namespace vyx::winmod {

/// The catalog of the help library that holds the windows' menus and help.
inline constexpr std::string_view kWindowsCatalog = "TREPORT";

/// What a builder is told about the window that it is to make.
struct Opening {
  WindowId id;
  DataSet* data_set;
  Position place;
};

struct BuildOptions {
  int lines = 1;                // of a pane whose builder says how many it has
  HostWindow* reuse = nullptr;  // is emptied and used instead of a new host window
};

/// Makes a window from the tables, with its title, panes, fields, controls and button codes. Its
/// handlers, data, menu and place are the builder's to give.
NextWindow repwget(WindowId id, BuildOptions options = {});

/// The same for a dialog, with its two handlers.
NextWindow make_dialog(WindowId id, Handler* edit_handler, Handler* command_handler);

/// Makes the record of a window that is not in the tables, and gives it its host window.
NextWindow new_record(WindowId id);
Status attach_host_window(Window& window, HostWindow& host);

/// Opens a window, closing any other of its id; an open REPORT window is answered as it is. A
/// builder may answer a window that is already open. A failure is fatal, so this is never null.
Window* repwstk(WindowId id, DataSet* data_set, Position place, Window* caller);

/// `repwstk` on the current data set.
inline Window* open_window(WindowId id, Window* caller = nullptr) {
  return repwstk(id, report_block().data_set, {}, caller);
}

/// Builds a window, or builds an open one again, without linking it.
Window* repwnew(WindowId id, DataSet* data_set = nullptr, Position place = {});

/// Puts a window at the head of the open-window list, unless it is in the list.
void link_window(Window& window);

/// Takes a window out of the list. Answers whether it was there.
bool unlink_window(Window& window);

/// The open window of an id, or null.
Window* repwpk(WindowId id);

/// The open window of the first of these ids that has one, or null.
Window* first_open(std::initializer_list<WindowId> ids);

/// The open page of the PROMPTER, or null.
Window* prompter_page();

/// The REPORT window and its data. They are there for as long as the event loop runs.
inline Window& report_window() { return *repwpk(WindowId::report); }
inline ReportWindowData& report_data() {
  return *static_cast<ReportWindowData*>(report_window().data);
}

/// Closes a window and answers the newest that is still open: null if it was not in the list.
Window* repwcls(Window& window);

/// Closes every window but the REPORT window.
void close_dialogs();

/// Deletes the pools that hold the pages of the REPORT window's report.
void delete_report_pools(Window& report);

/// Closes every window, or lets the user store the report and then ends the procedure.
void repwxit(CloseMode mode);

/// The fatal path: logs the status, then goes to the error mode, or without one ends the procedure.
[[noreturn]] void fatal_error(Status status);

/// The window that a handler answered; the newest if it answered none. A failure is fatal.
Window* go_on_with(NextWindow next);

/// Paints the screen with a window on it, without waiting.
void show_once(Window& window);

// Pokes: a window is given a code, its handlers run, and the code of the window that comes back is
// cleared. They do not change which window is the current one.

NextWindow poke(Window& window, Command code, HandlerContext context = nullptr);
NextWindow poke_edit(Window& window, Command code, HandlerContext context = nullptr);
NextWindow poke_command(Window& window, Command code, HandlerContext context = nullptr);

/// Gives a window a code and answers it: `return with_code(repwcls(window), Command::none);`
inline Window* with_code(Window* window, Command code) {
  if (window) window->code = code;
  return window;
}

/// Gives a window data of its own, from the environment pool. It goes when the window is closed.
template <class Data>
Result<Data*> make_data(Window& window) {
  Data* data = TRY(report_block().environment_pool->make<Data>());
  window.data = data;
  window.data_size = sizeof(Data);
  return data;
}

template <class Data>
Data& data_of(const Window& window) {
  return *static_cast<Data*>(window.data);
}

}  // namespace vyx::winmod
