// The font of a column or a break line. It is kept and stored, but changes no text page.
#pragma once

#include <cstdint>

#include "hostif/fields.h"

namespace vyx {

/// The numbers by which a report may name a font in place of its name.
struct FontNumber {
  static constexpr std::int16_t first = 1;
  static constexpr std::int16_t last = 10;
};

struct Font {
  std::int32_t number = 0;  // 0 when the font is given by name
  std::int64_t handle = 0;
  char* name = nullptr;  // ends with NUL
  std::int32_t size = 0;
  Flag32 has_name;
};

}  // namespace vyx
