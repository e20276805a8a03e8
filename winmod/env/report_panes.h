// The two panes of the REPORT window, and the objects that its boxes lead to.
#pragma once

#include <algorithm>

#include "hostif/services/boxes.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The titles and column headers; the rows and footnotes below them.
inline Pane& header_pane(const Window& window) { return window.host->panes.front(); }
inline Pane& body_pane(const Window& window) { return window.host->panes.back(); }

/// The lowest row that has column headers. Only rules and blank lines stand below it in the pane.
inline int last_header_row(const Window& window) {
  const ReportBox* last = window.boxes;
  while (last && last->next) last = last->next;
  return last ? last->row : std::max(header_pane(window).last_line(), 1);
}

/// The box under the saved cursor, or from below the headers the lowest one above it.
inline ReportBox* box_at_cursor(const Window& window) {
  return zrepbox(std::min(window.cursor.row, last_header_row(window)), window.cursor.column,
                 window.boxes);
}

/// The header that a box shows a piece of, and its column. Null without a box or an owner.
inline Header header_of(const ReportBox* box) {
  return box && box->owner ? box->owner->object.as<Header>() : Header{};
}
inline Definition column_of(const BoxOwner* owner) {
  return owner && owner->object ? *owner->object.get<Definition>(Attr::owner) : Definition{};
}
inline Definition column_of(const ReportBox* box) { return column_of(box ? box->owner : nullptr); }

/// Whether some column of the last run could not be made.
inline bool has_stack_in_error() {
  const StackList stacks = report_block().stacks;
  return stacks && *stacks.search(Method::has_error);
}

}  // namespace vyx::winmod
