// What the parts of REPORT LAYOUT ask of each other: its handlers, its drawing and its boxes.
#pragma once

#include "winmod/env/layout/view.h"

namespace vyx::winmod {

// The handlers of REPORT LAYOUT, of PROPERTIES and of ADD TEXT.
NextWindow edtdsgn(Window& window, HandlerContext context);  // the layout's edit handler
NextWindow cmddsgn(Window& window, HandlerContext context);  // the layout's command handler
NextWindow edtbrkl(Window& window, HandlerContext context);  // PROPERTIES' edit handler
NextWindow edtdtxt(Window& window, HandlerContext context);  // ADD TEXT's edit handler

/// Paints the layout: its redraw routine, which the command handler also calls after a change.
void repdraw(Control* area, Window* window);

/// Writes the picture as lines of text, for the display context.
void layout_bd_exit(HostWindow* host, TraceWriter* write, Window* window);

/// The bevel of a rectangle given by its corner and size, as the boxes have it.
void drawBevel(Control* area, int x, int y, int width, int height);

/// The length of what an entry holds between its leading and its trailing blanks and underscores,
/// which `first` and `last` give by their indexes; 0 when it holds nothing else.
int getlength(const Field& field, int& first, int& last);

/// The scroll bars' routine.
void dsgnscl(ScrollAction action, std::int64_t value, ScrollAxis axis, Window* window);

/// Gives the layout to the report model and runs the report again. It leaves the window's code
/// as the command handler is to see it.
NextWindow apply_layout(Window& window, HandlerContext context, LayoutView& view);

// The boxes.

/// What a deleted box stood for. Its top edge keeps it until END or CANCEL.
enum DeletedKind : std::int32_t {
  kNoObject = 0,
  kColumnBox = 1,
  kSummaryBox = 2,
  kLineBox = 3,
};

inline Pool& box_pool() { return *report_block().environment_pool; }

int row_pitch(const LayoutView& view);
int column_pitch(const LayoutView& view);

/// Fills a box's rectangle with the background.
void erase_box(const LayoutView& view, const ReportBox& box);

/// Moves a box onto the rows of the target box and, in the column area, onto its columns and a
/// width of whole columns.
void snap_box(const LayoutView& view, ReportBox& box);

/// Remakes the summary boxes and the line boxes, and adds the number of line boxes to `count`.
Status boxsum(LayoutView& view, int& count);

/// Deletes the selected boxes, or without a selection the target summary box.
Status boxdlt(LayoutView& view);

/// Gives a box a new rectangle and snaps it.
void boxupdt(ReportBox& box, GraphicsPoint top_left, GraphicsPoint bottom_right,
             const LayoutView& view);

/// The first box of a list that holds a point, or null.
ReportBox* box_at(ReportBox* list, GraphicsPoint point);

/// Empties the selection, and makes room in it for one more box than there are column and line
/// boxes.
Status make_room_for_selection(LayoutView& view, int boxes);

int count_boxes(const ReportBox* list);

/// Frees the boxes of a list, and empties it.
void free_boxes(ReportBox*& list);

}  // namespace vyx::winmod
