// The edit handlers of DEFINITION, of FORMATS and of COMPUTED VAR, and the fill and the apply of
// DEFINITION.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The data of DEFINITION: the column that it shows, which the window does not own.
struct DefinitionData {
  Definition column;
  /// A change that an apply has written needs the report to be run again. It stays set while
  /// applies fail, since what they wrote stays in the column.
  bool rerun_due = false;
};

/// What an apply of DEFINITION comes to.
enum class Applied : std::int32_t { failed = -1, refresh = 0, rerun = 1 };

/// The edit handler of DEFINITION, also when REPORT LAYOUT has opened it: "?" in an entry opens its
/// pick list, `define` fills the window, `apply` and END apply it.
NextWindow edtattr(Window& window, HandlerContext context);

/// Shows the window's column.
Status attrget(Window& window);

/// Shows again in one of the entries that a list fills what the column holds.
Status show_column_value(const Window& window, Label entry);

/// Writes the window to its column. Each check that fails has logged why.
Result<Applied> attrupd(Window& window, Definition column);

/// The edit handler of FORMATS: it shows an example of the chosen format, and on END writes the
/// format into the column and into the entry of the window that opened it.
NextWindow edtfmt(Window& window, HandlerContext context);

/// The column whose format FORMATS shows: that of the window that opened it, or null.
Definition formats_column();

/// The edit handler of COMPUTED VAR: it makes the new column as soon as it has a valid name and
/// type, and hands it on at END.
NextWindow edtncol(Window& window, HandlerContext context);

/// Takes a column that COMPUTED VAR has made out of the report again, and deletes it.
Status remove_new_column();

}  // namespace vyx::winmod
