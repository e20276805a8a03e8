// Drawing the desktop: the title line, the windows, the message and command lines, the key line.
#pragma once

#include <span>
#include <string>

#include "host/screen/desktop.h"

namespace vyx::host {

void paint_desktop(Desktop& desktop, const Surface& screen);

/// Draws the bottom line from hints like "F1 Help", as many as fit.
void paint_key_line(const Surface& screen, std::span<const std::string> hints);

/// The text of an entry without its empty part.
inline std::string_view filled_part(const Field& entry) {
  return std::string_view{entry.text()}.substr(0, entry.text().find_last_not_of(" _") + 1);
}

}  // namespace vyx::host
