// The BREAK window, in which a break line's options, summary and colour are set.
#pragma once

#include <array>

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The data of a BREAK window: the column whose break it shows, or null for a break of the whole
/// report and for the break that REPORT LAYOUT has chosen. The window's COMPUTE button hands it on
/// to the COMPUTE window that it opens.
struct BreakWindowData {
  Definition owner;
};

/// The check boxes of the line options, in the order of the options.
inline constexpr std::array<Label, kLineOptions> kLineOptionBoxes = {
    Label::overline,         Label::double_overline, Label::underline,
    Label::double_underline, Label::skip_line,       Label::new_page};

/// The location of the break lines that a BREAK or COMPUTE window of that id works on.
constexpr Location location_of(WindowId id) {
  return id == WindowId::break_before || id == WindowId::compute_before ? Location::before
                                                                        : Location::after;
}

/// The break line that a BREAK window shows; null while it has none. That of REPORT LAYOUT's
/// window is the view's chosen one.
Result<BreakLine> shown_break_line(const Window& window);

}  // namespace vyx::winmod
