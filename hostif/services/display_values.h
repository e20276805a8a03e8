// The display's current colours.
#pragma once

#include "hostif/services/supervisor.h"

namespace vyx {

/// The background value of a display that does not tell its colour.
inline constexpr std::int16_t kUnknownBackground = 13;

struct DisplayValues {
  std::int16_t reserved_1[16];
  std::int16_t background;
  std::int16_t reserved_2;
  std::int16_t second_background;
  std::int16_t reserved_3[21];
  std::int16_t text;
};
static_assert(offsetof(DisplayValues, second_background) == 18 * 2);
static_assert(offsetof(DisplayValues, text) == 40 * 2);

inline constexpr SupervisorService<60, const DisplayValues*()> xucpp;

}  // namespace vyx
