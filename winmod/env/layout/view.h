// The layout view block, the data of REPORT LAYOUT, and what the windows opened over it ask of it.
// Its boxes are report boxes in the units of the graphics area.
#pragma once

#include <span>

#include "hostif/added_item.h"
#include "hostif/report_box.h"
#include "hostif/services/graphics.h"
#include "hostif/services/windows.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {

enum class DisplayMode : std::int16_t { dialog, whole_screen };

struct LayoutView {
  /// What the code `add` makes boxes of: columns when the target is the frame, else line elements.
  /// The nodes and the elements are blocks of the state pool.
  AddedItem* chain = nullptr;
  BreakLineList pending_breaks;  // made in this window and not yet in the report; may be null

  ReportBox* column_boxes = nullptr;
  ReportBox* line_boxes = nullptr;
  ReportBox** selection = nullptr;
  ReportBox* deleted_boxes = nullptr;
  GraphicsPoint press;                 // of the last press in the area
  ReportBox frame;                     // of the column area
  ReportBox* summary_boxes = nullptr;  // one for each break line
  ReportBox* target = nullptr;         // a summary box, or the frame
  std::int32_t selection_capacity = 0;
  std::int32_t selection_count = 0;

  ScrollValues vertical;
  ScrollValues horizontal;
  std::int32_t box_height = 0;
  std::int32_t box_width = 0;
  std::int32_t row_gap = 0;
  std::int32_t column_gap = 0;
  std::int32_t title_height = 0;
  std::int32_t title_width = 0;
  DisplayMode mode = DisplayMode::dialog;
  DisplayMode built_mode = DisplayMode::dialog;  // of the window that shows it now
  Control* area = nullptr;

  std::span<ReportBox* const> selected() const {
    return {selection, static_cast<std::size_t>(selection_count)};
  }
  bool targets_columns() const { return !target || target == &frame; }

  /// What the first selected box stands for; null when there is none, or it is of the other kind.
  Definition selected_column() const {
    return selection_count > 0 ? selection[0]->owner->object.as<Definition>() : Definition{};
  }
  LineElement* selected_element() const {
    return selection_count > 0 ? selection[0]->owner->element : nullptr;
  }

  /// The break line of the target box; null when that is the frame.
  BreakLine target_break_line() const {
    return targets_columns() ? BreakLine{} : target->owner->object.as<BreakLine>();
  }

  void target_columns() { target = &frame; }

  /// Makes the first summary box the target, unless a summary box is the target already.
  void target_a_break_line() {
    if (targets_columns() && summary_boxes) target = summary_boxes;
  }

  /// Makes a box the only selected one. There is always room for one.
  void select_only(ReportBox& box) {
    selection[0] = &box;
    selection_count = 1;
  }

  /// Makes the box of a column the only selected one, if it has a box.
  void select_column(Definition column) {
    for (ReportBox* box = column_boxes; box; box = box->next) {
      if (box->owner->object == column) return select_only(*box);
    }
  }

  Result<bool> is_pending(BreakLine line) const {
    return pending_breaks && TRY(pending_breaks.index_of(line)) >= 1;
  }

  /// Takes over a break line that is in no list. The code `redraw` then gives it a box.
  Status add_pending(BreakLine line) {
    if (!pending_breaks) pending_breaks = TRY(report_block().manager.make<BreakLineList>());
    return pending_breaks.add(line);
  }
};

/// The view of the open REPORT LAYOUT window, or null.
inline LayoutView* layout_view() {
  const Window* window = repwpk(WindowId::layout);
  return window ? &data_of<LayoutView>(*window) : nullptr;
}

}  // namespace vyx::winmod
