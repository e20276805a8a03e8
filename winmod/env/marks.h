// Marks: the attribute bits that show a line or a span as chosen, and the star before a marked
// line.
#pragma once

#include <span>
#include <string>

#include "hostif/report_blocks.h"
#include "hostif/screen.h"

namespace vyx::winmod {

/// A line of a list has its star in column 1 and its item from this column on.
inline constexpr int kItemColumn = 3;

/// Sets or clears the bits of the mark mask.
inline void set_marked(std::span<std::uint8_t> attributes, bool on) {
  const auto mask = static_cast<std::uint8_t>(report_block().mark_mask);
  for (std::uint8_t& bits : attributes) bits = on ? bits | mask : bits & ~mask;
}

inline void set_marked(Field& line, bool on) {
  set_marked(line.attributes(), on);
  line.put(1, on ? "*" : " ");
}

inline bool is_marked(const Field& line) {
  return line.text().starts_with('*') || (line.width() > 0 && line.attributes()[0] & kReverse);
}

}  // namespace vyx::winmod
