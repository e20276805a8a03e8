// The font of a column or a break line. It is kept and stored, but changes no text page.
#pragma once

#include <cstdint>

#include "hostif/fields.h"

namespace vyx {

struct Font {
  std::int32_t number = 0;  // 0 when the font is given by name
  std::int64_t handle = 0;
  char* name = nullptr;  // ends with NUL
  std::int32_t size = 0;
  Flag32 has_name;
};

}  // namespace vyx
