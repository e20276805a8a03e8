// The MESSAGES window, which lists what was logged while a command ran.
#include "hostif/display_text.h"
#include "winmod/commands/scrolling.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/help.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

constexpr int kFewestLines = 10;
constexpr int kIndent = 2;

/// Continues each message that is wider than the pane on further, indented lines.
Status fold_lines(Pane& list) {
  const int width = wuxpinf(&list).columns;
  // The messages are copied because the pane's own fields are freed next and then built anew.
  const std::deque<Field> messages = list.fields;
  xufrfld(&list);
  for (const Field& message : messages) {
    // A message that is too wide is wrapped two columns narrower throughout, its first piece
    // included. In a pane of 76 columns the pieces have at most 74; the first starts in column 1
    // and the others in column 3.
    const bool fits = display_width(trimmed(message.text())) <= width;
    int column = 1;
    for (const std::string_view piece : wrapped(message.text(), fits ? width : width - kIndent)) {
      const Position place{list.last_line() + 1, 1};
      TRY(xugtfld(&list, place, width, FieldKind::label, message.colour))->put(column, piece);
      column = 1 + kIndent;
    }
  }
  return Status::ok;
}

Window* close(Window& window) {
  Window* below = repwcls(window);
  // An open PROMPTER page takes precedence over the newest window.
  return prompter_page() ? prompter_page() : below;
}

/// The command handler of the MESSAGES window.
NextWindow cmdtext(Window& window, HandlerContext) {
  if (is_scroll(window.code)) zrepwed(*window.host, pane(window, PaneName::list), window.code);
  switch (window.code) {
    // Only END calls repmsgc, and it does so before the window closes.
    case Command::end: repmsgc(report_data()); return close(window);
    case Command::close:
    case Command::cancel: return close(window);
    case Command::roptions: return open_window(WindowId::roptions, &window);
    case Command::help: return give_help(window);
    default: return &window;
  }
}

}  // namespace

NextWindow getmsg(const Opening&) {
  // report_data follows the REPORT window without a test, so its absence has to be caught here.
  if (!repwpk(WindowId::report)) return Status::no_such_window;
  ReportWindowData& report = report_data();
  const int count = report.pending_message_count;
  // No messages give 1 line, 3 give 10 and 25 give 25.
  const int lines = count == 0 ? 1 : std::max(count, kFewestLines);

  Window& window = *TRY(repwget(WindowId::messages, {.lines = lines}));
  window.edit_handler = edtvoid;
  window.command_handler = cmdtext;
  attach_menu(window, Menu::list);
  place_dialog(window);
  repmsgd(&window);
  repmsgc(report);
  // Folding rewrites the fields that the pane holds at this moment, so it has to come after they
  // have been put there.
  TRY(fold_lines(pane(window, PaneName::list)));
  return &window;
}

}  // namespace vyx::winmod
