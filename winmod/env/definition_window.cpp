// Builds DEFINITION, the dialog that shows and changes one column. It is filled from its column
// afterwards, by its edit handler.
#include "winmod/commands/attribute_commands.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marking.h"

namespace vyx::winmod {

/// The builder of DEFINITION, which REPORT LAYOUT opens under an id of its own.
NextWindow getattr(const Opening& opening) {
  Window& window = *TRY(repwget(WindowId::definition));
  window.id = opening.id;
  TRY(make_data<DefinitionData>(window));
  window.edit_handler = edtattr;
  window.command_handler = cmdattr;
  set_pane_mark(window, PaneName::colours, mrkrad);
  colorlst(window.id, pane(window, PaneName::colours), window.host->background, Colour::black);
  set_choice(window, Label::usage_display);
  focus(window, Label::format);
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
