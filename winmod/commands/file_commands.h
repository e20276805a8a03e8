// The commands of the REPORT window that move the report and its data in and out. Each is a branch
// of `cmdrept`, which has cleared the window's code, and answers the window to go on with.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// RSTORE and RLOAD; without a name they open SAVE DEFINITION and LOAD REPORT.
NextWindow store_report(Window& window);
NextWindow load_report(Window& window);

/// RSOURCE.
NextWindow show_source(Window& window);

/// WHERE, OPEN and SAVE.
NextWindow apply_where(Window& window);
NextWindow open_data_set(Window& window);
NextWindow save_output(Window& window);

/// PRINT and PRINTALL; ENDPRINT; FILE and FORM.
NextWindow print_report(Window& window);
NextWindow end_print(Window& window);
NextWindow set_up_printing(Window& window, Command code);

/// Where the REPORT window stands in the report, so that it can show the same again after the
/// pages were produced for a printer or a data set.
struct ShownPage {
  int panel = 0;
  Position origin;  // of the report lines
};
ShownPage shown_page(const Window& window);
Status show_page_again(Window& window, const ShownPage& shown);

/// GOBACK, END and CANCEL. It leaves the code `quit` in the window when the windows are to end.
NextWindow go_back(Window& window, Command code);

}  // namespace vyx::winmod
