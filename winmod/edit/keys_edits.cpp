// Choosing a key in RKEYS does what typing its command in the REPORT window does.
#include "winmod/edit/keys_edits.h"

#include <string>

#include "hostif/services/command_line.h"
#include "hostif/services/kernel.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {
namespace {

/// The first field that ends at the cursor or after it, from the cursor's row on; null on a blank
/// one, since nothing is listed there.
const Field* field_at_cursor(Pane& strip) {
  for (const Field& field : strip.fields) {
    const bool reaches = field.place.row > strip.cursor.row ||
                         (field.place.row == strip.cursor.row &&
                          field.place.column + field.width() >= strip.cursor.column + 1);
    if (reaches) return field.is_blank() ? nullptr : &field;
  }
  return nullptr;
}

/// The two words that only the REPORT window knows.
Command report_word(std::string_view word) {
  std::string upper{word};
  wzstrup(upper);
  if (upper.starts_with("CONTRACT")) return Command::contract;
  return upper.starts_with("EXPAND") ? Command::expand : Command::unknown;
}

}  // namespace

NextWindow edtcmd(Window& window, HandlerContext context) {
  if (window.code >= Command::none) return &window;
  const Field* field = field_at_cursor(window.host->panes.front());
  if (!field) return with_code(&window, Command::none);

  const std::string_view text = field->text();
  const std::string_view word = text.substr(0, text.find(' '));
  const int position = xuinlst(window.host, word);
  if (position < -1) return &window;
  Command code = position == -1 ? Command::unknown : command_at(position);
  if (code == Command::unknown) code = report_word(word);
  if (code == Command::unknown) return &window;

  DataSet* data_set = context ? *context : report_block().data_set;
  Window* report = repwstk(WindowId::report, data_set, {1, 1}, nullptr);
  report->code = code;
  Window* next = go_on_with(report->edit_handler(*report, context));
  next = go_on_with(next->command_handler(*next, context));
  if (next != report) return next;
  show_once(*report);
  return with_code(&window, Command::none);
}

}  // namespace vyx::winmod
