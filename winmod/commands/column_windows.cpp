// BREAK, RBREAK and DEFINE: the commands that open a window on the column under the cursor, or on
// the whole report.
#include "winmod/commands/column_commands.h"
#include "winmod/env/cursor.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/marks.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

/// The BREAK window of the whole report stands below the headers, a little in from the left.
constexpr Position kReportBreakPlace{5, 15};

/// BEFORE and AFTER choose a break window; anything else lets the user choose in LOCATION.
WindowId break_window() {
  if (is_word(argument(), "BEFORE")) return WindowId::break_before;
  if (is_word(argument(), "AFTER")) return WindowId::break_after;
  return WindowId::location;
}

}  // namespace

bool is_word(const CommandToken& token, std::string_view word) {
  return token.kind == CommandToken::word && std::string_view{token.text}.substr(0, 8) == word;
}

NextWindow break_on_column(Window& window) {
  const Definition column = repwgdf(&window);
  if (!column) {
    show_message(window, Msg::no_column_to_break);
    return &window;
  }
  const Usage usage = TRY(column.usage());
  if (usage == Usage::group && TRY(column.checked_usage()) == Usage::across) {
    show_message(window, Msg::break_on_across);
    return &window;
  }
  if (usage != Usage::group && usage != Usage::order) {
    show_message(window, Msg::break_needs_class);
    return &window;
  }

  const WindowId id = break_window();
  Window* opened = open_window(id, &window);
  // A break window keeps its column in its data; LOCATION only carries it to the one it opens.
  if (opened->id != id) return opened;
  if (id == WindowId::location) {
    if (opened->data_size == 0) opened->data = column.raw();
  } else if (opened->data && opened->data_size >= static_cast<int>(sizeof(Definition))) {
    data_of<Definition>(*opened) = column;
  }
  return opened;
}

NextWindow break_on_report(Window& window) {
  for (Field& line : header_pane(window).fields) set_marked(line.attributes(), false);
  window.cursor = {};
  return repwstk(break_window(), report_block().data_set, kReportBreakPlace, &window);
}

NextWindow define_column(Window& window, HandlerContext context) {
  const Definition column = repwgdf(&window);
  if (!column) {
    show_message(window, Msg::no_column_to_define);
    return &window;
  }
  if (TRY(column.usage()) == Usage::bracket) {
    show_message(window, Msg::bracket_cannot_be_defined);
    return &window;
  }
  Window* definition = open_window(WindowId::definition, &window);
  if (definition->id != WindowId::definition) return definition;
  return poke_edit(*definition, Command::define, context);
}

}  // namespace vyx::winmod
