// Builds FORMATS, in which a format is chosen from examples, and COMPUTED VAR, in which a COMPUTED
// column is added.
#include "winmod/commands/attribute_commands.h"
#include "winmod/commands/list_commands.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marks.h"

namespace vyx::winmod {
namespace {

struct FormatSize {
  int width = 0;
  int decimals = 0;
};

/// A column that has no format width shows its width; without a column the report's width.
Result<FormatSize> size_to_show(Definition column) {
  if (!column) return FormatSize{report_data().column_width, 0};
  int width = TRY(column.length());
  if (width == 0) width = TRY(column.width());
  if (width == 0) width = report_data().column_width;
  return FormatSize{width, std::max(TRY(column.decimals()), 0)};
}

}  // namespace

/// The builder of FORMATS. It opens on the first format, with the width and decimals of the
/// column whose format is to be chosen.
NextWindow getfmt(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtfmt, cmdcls));
  set_choice_number(window, 1);
  set_marked(entry(window, Label::example).attributes(), true);
  const auto [width, decimals] = TRY(size_to_show(formats_column()));
  set_entry(window, Label::format_width, width);
  set_entry(window, Label::decimals, decimals);
  with_code(TRY(poke_edit(window, Command::show_example)), Command::none);
  focus(window, Label::format_width);
  place_dialog(window);
  return &window;
}

/// The builder of COMPUTED VAR, which REPORT LAYOUT opens under an id of its own.
NextWindow getncol(const Opening& opening) {
  Window& window = *TRY(repwget(WindowId::computed_var));
  window.id = opening.id;
  window.edit_handler = edtncol;
  window.command_handler = cmdattr;
  focus(window, Label::variable_name);
  place_dialog(window);
  report_block().new_column = {};
  return &window;
}

}  // namespace vyx::winmod
