// Builds the COMPUTE and SOURCE windows around an editor of the host.
#include "winmod/env/editor_windows.h"

#include "hostif/services/display_values.h"
#include "hostif/services/editor_window.h"
#include "winmod/commands/editor_commands.h"
#include "winmod/edit/compute_edits.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

// Makes a host editor, wraps it in a window record and ties the editor's release to the closing of
// that window. Opening runs in two steps: the builder sets up an empty window, then
// `open_compute_window` notes the owner and has the edit handler fill it.
constexpr int kRows = 14;
constexpr int kColumns = 80;

void release_editor(Window& window) {
  // Failure to destroy the saved source is ignored, so that the editor is still ended.
  const EditorData& data = data_of<EditorData>(window);
  ignore(data.saved_source.destroy());
  xnequit(data.editor);
}

}  // namespace

/// The builder of the editor windows. It leaves them empty, since only the opener knows their text.
NextWindow getcomp(const Opening& opening) {
  const bool is_source = opening.id == WindowId::source;
  Window& window = *TRY(new_record(opening.id));
  window.edit_handler = is_source ? edtvoid : edtcomp;
  window.command_handler = cmdcomp;

  EditorData& data = *TRY(make_data<EditorData>(window));
  data.editor = TRY(xnecret(is_source ? EditorKind::read_only : EditorKind::editable,
                            message_text(is_source ? Msg::title_source : Msg::title_compute),
                            static_cast<Colour>(xucpp()->second_background)));
  // Set only once the editor exists, so the release never meets a null one.
  window.on_close = release_editor;
  TRY(attach_host_window(window, *xneinqu(data.editor)));
  attach_menu(window, Menu::compute);
  // COMPUTE starts halfway down, rounded down: 24 rows and 25 rows both give row 12.
  const int row = is_source ? 1 : wuxwaws(window.host).rows / 2;
  wuxmsub(report_block().frame, window.host, {row, 1, kRows, kColumns});
  return &window;
}

NextWindow open_compute_window(WindowId id, Window& caller, Definition owner) {
  Window& window = *open_window(id, &caller);
  // The owner has to be stored before the poke, since filling may depend on it.
  data_of<EditorData>(window).owner = owner;
  return poke_edit(window, Command::compute);
}

}  // namespace vyx::winmod
