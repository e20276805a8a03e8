// The cycle of the event loop: an event, its command code, the handlers, the messages.
#include "winmod/env/event_loop.h"

#include <algorithm>

#include "hostif/ascii.h"
#include "hostif/services/windows.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"
#include "winmod/env/marking.h"

namespace vyx::winmod {
namespace {

// Turns what happens at the terminal into command codes and passes them to the windows' handlers.
// In each cycle repevnt takes one event from xufsio, moves the cursor and marks where that
// applies, and has code_of_event choose a code. run_handlers then calls the edit handler and,
// unless the code or that handler stops it, the command handler. The window they return is used
// for the next cycle, unless logged messages put MESSAGES in its place. Typed words become codes
// through the two tables built from commands.def.
constexpr Command repcod1[] = {
#define COMMAND(word, code) Command::code,
#include "hostif/commands.def"
};

/// How a window's own word is compared with the word typed; case counts in each.
enum class WordMatch {
  prefix,       // the typed word starts with the text
  either_case,  // the text, or the text in small letters
  exact,        // the text alone
};

struct WindowWord {
  std::string_view text;
  WordMatch match;
  Command code;
};

// The search takes the first row that matches, so a prefix row hides any later row whose text
// begins the same way.
constexpr WindowWord kWindowWords[] = {
#define WINDOW_WORD(text, match, code) {text, WordMatch::match, Command::code},
#include "hostif/commands.def"
};

bool matches(std::string_view typed, const WindowWord& word) {
  // It lowers the table's letter, not the typed one: for the text ABC, abc matches but Abc does
  // not.
  const auto is_small = [](char small, char given) { return small == to_lower(given); };
  switch (word.match) {
    case WordMatch::prefix: return typed.starts_with(word.text);
    case WordMatch::either_case:
      return typed == word.text || std::ranges::equal(typed, word.text, is_small);
    case WordMatch::exact: return typed == word.text;
  }
  return false;
}

bool has(const Window& window, WindowEvents flag) {
  const WindowRow* row = window_row(window.id);
  return row && (row->events & flag) != 0;
}

bool is_quit(Command code) {
  return code == Command::quit || code == Command::closed || code == Command::exit;
}

bool is_enter(Event event) { return event == Event::enter || event == Event::enter_after_typing; }

Command window_word(std::string_view typed) {
  const auto word = std::ranges::find_if(
      kWindowWords, [&](const WindowWord& each) { return matches(typed, each); });
  return word == std::end(kWindowWords) ? Command::unknown : word->code;
}

Command code_of_word(const Window& window) {
  const CommandText& command = xncgtok();
  const Command code = command_at(command.position >= 0 ? command.position
                                                        : xuinlst(window.host, command.word.text));
  // Window words are only a fallback: a word that already has a command code keeps it, even if the
  // window has the same word.
  const bool is_windows = code == Command::unknown && has(window, kHearsWindowWords);
  return is_windows ? window_word(command.word.text) : code;
}

/// A window that hears its lists (LOAD REPORT) is told of its list boxes, which have no code.
Command code_of_control(const Window& window) {
  if (window.buttons.empty()) return Command::none;
  const auto button =
      std::ranges::find(window.buttons, window.host->last_control, &Button::control);
  const Command code = button == window.buttons.end() ? Command::none : button->code;
  return code == Command::none && has(window, kHearsLists) ? Command::control : code;
}

Command code_of_event(const Window& window, Event event, bool has_waited) {
  const bool selects_word = has(window, kSelectsWords) || !window.host->current_pane;
  if (event == Event::command || (event == Event::select && selects_word)) {
    return code_of_word(window);
  }
  if (event == Event::control) return code_of_control(window);
  if (has(window, kEventsAsCodes)) return command_of(event);
  if (event == Event::double_click || event == Event::second_double_click) {
    return Command::double_click;
  }
  // After a wait, Enter or a selection becomes `cursor` unless the window handles Enter, and
  // run_handlers then normally ends after the edit handler. Otherwise the code already on the
  // window is used again.
  const bool is_handled = !has_waited || has(window, kHandlesEnter);
  return (is_enter(event) || event == Event::select) && !is_handled ? Command::cursor : window.code;
}

void move_and_mark(Window& window, Event event) {
  if (has(window, kEventsAsCodes) || event == Event::closed) return;
  const bool moves =
      is_enter(event) || event == Event::next_field || event == Event::previous_field;
  if (moves && !is_compute_editor(window.id)) repwloc(window, event);
  repwmrk(window, event);
}

NextWindow run_handlers(Window& given, Command code) {
  const HandlerContext context = &report_block().data_set;
  given.code = code;
  if (code == Command::none) return &given;
  // CANCEL skips the edit handler. For other codes that handler may return a different window, and
  // the command handler called below is that window's own.
  Window* window =
      code == Command::cancel ? &given : go_on_with(given.edit_handler(given, context));
  if (is_quit(code)) return with_code(window, Command::none);
  // This tests the window's code, not the local one, so an edit handler can hold back the command
  // handler by leaving `cursor` there.
  if (!window || window->code == Command::cursor) return window;
  return window->command_handler(*window, context);
}

/// The MESSAGES window if the cycle has left something for it, else the given one.
Window* after_messages(Window* window) {
  GlobalReportBlock& block = report_block();
  // The exchange stands first so that logged_error is cleared on every call; after the || it would
  // be skipped whenever message_waiting is set.
  const bool was_flagged = std::exchange(block.logged_error, false) || block.message_waiting;
  if (!was_flagged || !block.prepared || block.prepared->pending_message_count == 0) return window;
  return open_window(WindowId::messages);
}

void show_owner(HostWindow& host) {
  if (!host.owner) return;
  host.owner->no_wait = false;
  xufsio(host.owner);
}

}  // namespace

Command command_at(int position) {
  // From kFirstHostCommand on, a position is itself the code; below that it is an index into
  // repcod1.
  if (position >= kFirstHostCommand) return static_cast<Command>(position);
  return position >= 0 && position < std::ssize(repcod1) ? repcod1[position] : Command::unknown;
}

bool repevnt(Window* window) {
  while (window && repwpk(WindowId::report)) {
    report_block().prepared = &report_data();
    xureact(window->host);
    const bool has_waited = !window->host->no_wait;
    const Event event = xufsio(window->host);
    if (event == Event::show_owner) {
      show_owner(*window->host);
      continue;
    }
    if (has_waited) move_and_mark(*window, event);
    if (event == Event::cursor_moved) continue;

    const Command code = code_of_event(*window, event, has_waited);
    window = after_messages(go_on_with(run_handlers(*window, code)));
    // The local code is tested because run_handlers has already reset the window's code to `none`.
    // A closed terminal therefore returns true in a window that takes events as codes, while
    // elsewhere it normally reaches the next test and returns false.
    if (is_quit(code)) return true;
    if (event == Event::closed) return false;
    if (window && window->code != Command::execute) xncdrcm();
  }
  return false;
}

}  // namespace vyx::winmod
