// How a line of a list is read.
#pragma once

#include <string>

#include "winmod/env/marks.h"

namespace vyx::winmod {

/// A line of DATA COLUMNS or REPORT COLUMNS has its column's name here, where it is never shown.
inline constexpr int kHiddenNameColumn = 259;

inline std::string shown_item(const Field& line) {
  return std::string{trimmed(line.text(kItemColumn, kHiddenNameColumn - kItemColumn))};
}

inline std::string hidden_name(const Field& line) {
  return std::string{trimmed(line.text(kHiddenNameColumn, kNameLength))};
}

}  // namespace vyx::winmod
