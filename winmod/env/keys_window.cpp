// Builds RKEYS: a strip at the foot of the screen that lists the function keys which stand for a
// command of the REPORT window, each as the command and the key's name.
#include <string>

#include "hostif/services/kernel.h"
#include "winmod/commands/list_commands.h"
#include "winmod/edit/keys_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kWordWidth = 10;  // the longest command and a blank
constexpr std::size_t kKeyNameWidth = 8;

/// The command of the REPORT window for which a key stands, when it stands for that word alone.
/// The key's definition is compared as a copy, and stays as the user wrote it.
std::string_view command_of(std::string_view definition) {
  std::string typed{trimmed(definition)};
  wzstrup(typed);
  for (const std::string_view word : repcmds) {
    std::string upper{word};
    wzstrup(upper);
    if (typed == upper) return word;
  }
  return {};
}

std::string listed(std::string_view word, std::string_view key_name) {
  std::string text{word};
  text.resize(kWordWidth, ' ');
  return ((text += '<') += key_name.substr(0, kKeyNameWidth)) += '>';
}

void list_keys(const Window& window) {
  const KeyDefinitions* keys = report_block().keys;
  auto field = pane(window, PaneName::list).fields.begin();
  const auto end = pane(window, PaneName::list).fields.end();
  for (int key = 1; key <= xunumky() && field != end; ++key) {
    const std::string_view word = command_of(xukeyrd(keys, key));
    if (!word.empty()) (field++)->set_text(listed(word, xukeylb(key)));
  }
}

/// The REPORT window gives up the rows that the strip takes at its foot.
void make_room(const Window& strip) {
  Window* report = repwpk(WindowId::report);
  if (!report) return;
  const int first_row = wuxwinf(strip.host).place.row;
  const Area below = wuxwinf(report->host).place;
  if (below.last_row() < first_row) return;
  xuszwnd(report->host, {1, 1, first_row - 1, below.columns});
}

void give_room_back(Window&) {
  if (Window* report = repwpk(WindowId::report)) xuszwnd(report->host, wuxwaws(report->host));
}

}  // namespace

/// The builder of RKEYS.
NextWindow getkeys(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtcmd, cmdcls));
  window.on_close = give_room_back;
  list_keys(window);
  focus(window, PaneName::list);

  const Area work = wuxwaws(window.host);
  const int rows = window.row->rows;
  xuszwnd(window.host, {work.rows - rows - 1, 1, rows, window.row->columns});
  make_room(window);
  return &window;
}

}  // namespace vyx::winmod
