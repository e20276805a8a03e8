// The report boxes and the text zones of the REPORT window's page (vector 526).
#pragma once

#include "hostif/page_state.h"
#include "hostif/report_box.h"
#include "hostif/service.h"

namespace vyx {

/// It is installed together with the main module.
inline constexpr VectorId kBoxServices{Vector::boxes, 7};
inline constexpr int kBoxSlots = 19;

template <int kSlot, class Signature>
using BoxService = Service<Vector::boxes, kSlot, Signature>;

// Boxes.

/// Shows a box unselected, and selected, in the pane that holds the header lines.
inline constexpr BoxService<2, void(ReportBox&, Pane*, const PageState&)> boxdsel;
inline constexpr BoxService<3, void(ReportBox&, Pane*, const PageState&)> boxsel;

/// Frees the boxes that `trpzhd` made, and empties their list.
inline constexpr BoxService<4, void(ReportBox*& list)> repcboxs;

/// Frees one box of `repgbox`, and a list of them.
inline constexpr BoxService<5, void(Pool*, ReportBox*)> repdbox;
inline constexpr BoxService<6, void(Pool*, ReportBox* list)> repdboxs;

/// A new box, or null. Its `owner` points to an empty record of its own.
inline constexpr BoxService<7, ReportBox*(Pool*)> repgbox;

/// The first box that covers a place, or null.
inline constexpr BoxService<19, ReportBox*(int row, int column, ReportBox* list)> zrepbox;

// Text zones.

/// The page state of the procedure's one display, as new.
inline constexpr BoxService<15, PageState*(Task* log)> trpzini;

/// The lines of a page that titles, footnotes and the page-top lines leave.
inline constexpr BoxService<9, int(Task* log, const PageState&)> trplzlf;

/// The lines of header text in each segment; 0 when headers are not shown.
inline constexpr BoxService<16, int(const ColumnBlock*, const PageState&)> trpznln;

/// Makes a page of headers alone, for a report of which no row has been produced.
inline constexpr BoxService<11, void(Task* log, ReportBox*& list, PageState&)> trpzctl;

/// Drops the produced page.
inline constexpr BoxService<12, void(PageState&)> trpzflb;

/// Fills in the lines around the body of the current page record, and replaces the list with a box
/// for each piece of header text. A box's row counts upwards from 1, the last of `header_rows`, and
/// its columns leave out the centring offset.
inline constexpr BoxService<14, void(Task* log, PageState&, ReportBox*& list)> trpzhd;

/// What the column headers, the page-bottom lines and BOX leave of a page for rows.
inline int body_lines(const ReportWindowData& report) {
  const PageState& state = *report.page_state;
  int lines = trplzlf(nullptr, state) - report.top_rule;
  lines -= trpznln(report.column_blocks, state) * report.header_multiplier;
  if (!report.no_header) lines -= report.headline + report.headskip + report.top_rule;
  if (const BreakLine bottom = report_block().page_break_line) lines -= *bottom.line_count();
  return report.box ? lines / 2 : lines;
}

/// The lines per display page, when the body has so many: whole rows, in every panel.
inline int display_lines(const ReportWindowData& report, int body) {
  return (body - body % std::max(report.header_multiplier, 1)) * report.page_state->panel_count;
}

}  // namespace vyx
