// The edit handlers of the PROMPTER's pages: each fills its page from the column being asked
// about, and writes the answer back into the report before the page flow moves on.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The column that the PROMPTER is asking about; null when it walks no column.
Definition prompted_column();

/// How many observations the report is to use while the PROMPTER works (page 501).
NextWindow edtprm1(Window& page, HandlerContext context);

/// The usage of the column (page 502).
NextWindow edtprm2(Window& page, HandlerContext context);

/// The statistic of an ANALYSIS column (page 503).
NextWindow edtprm3(Window& page, HandlerContext context);

/// The format, width and header of the column (page 504).
NextWindow edtprm4(Window& page, HandlerContext context);

/// Whether a GROUP or ORDER column is to have a break after it (page 507).
NextWindow edtprm7(Window& page, HandlerContext context);

/// The lines that set that break off (page 508).
NextWindow edtprm8(Window& page, HandlerContext context);

/// The pages that only say something (509 and 511).
NextWindow edtprm9(Window& page, HandlerContext context);

/// Writes the column's name into the question that the page asks about it.
Status ask_about(const Window& page, Definition column);

}  // namespace vyx::winmod
