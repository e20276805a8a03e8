// Builds ADD TEXT, in which the user types a header over columns of REPORT LAYOUT or a text of a
// LINE statement, either new or in place of the selected one.
#include "winmod/commands/list_commands.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {

/// The builder of ADD TEXT.
NextWindow getdtxt(const Opening& opening) {
  Window* window = TRY(make_dialog(opening.id, edtdtxt, cmdcls));
  focus(*window, Label::ask_text);

  const Window* layout = repwpk(WindowId::layout);
  if (layout && layout->code == Command::define) {
    const LayoutView& view = data_of<LayoutView>(*layout);
    if (view.targets_columns()) {
      window = go_on_with(TRY(poke_edit(*window, Command::define)));
    } else if (const LineElement* element = view.selected_element()) {
      Field& text = entry(*window, Label::ask_text);
      text.fill(' ');
      text.put(1, element->string().substr(0, static_cast<std::size_t>(text.width())));
    }
  }
  place_dialog(*window);
  return window;
}

}  // namespace vyx::winmod
