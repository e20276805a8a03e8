// The two panes of the REPORT window, and the objects that its boxes lead to.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/report_box.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The titles and column headers; the rows and footnotes below them.
inline Pane& header_pane(const Window& window) { return window.host->panes.front(); }
inline Pane& body_pane(const Window& window) { return window.host->panes.back(); }

/// The header that a box shows a piece of, and its column. Null without a box or an owner.
inline Header header_of(const ReportBox* box) {
  return box && box->owner ? box->owner->object.as<Header>() : Header{};
}
inline Definition column_of(const BoxOwner* owner) {
  return owner && owner->object ? *owner->object.get<Definition>(Attr::owner) : Definition{};
}
inline Definition column_of(const ReportBox* box) { return column_of(box ? box->owner : nullptr); }

}  // namespace vyx::winmod
