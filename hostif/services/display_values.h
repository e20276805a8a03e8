// The display's current colours.
#pragma once

#include "hostif/services/supervisor.h"

namespace vyx {

/// The background value of a display that does not tell its colour.
inline constexpr std::int16_t kUnknownBackground = 13;

/// Each value is the number of a Colour; 0 leaves it to the terminal.
struct DisplayValues {
  std::int16_t reserved_1[16];
  std::int16_t background;  // of the REPORT window
  std::int16_t reserved_2;
  std::int16_t second_background;  // of the other windows
  std::int16_t reserved_3;
  std::int16_t command;
  std::int16_t reserved_4;
  std::int16_t banner;
  std::int16_t reserved_5;
  std::int16_t second_banner;
  std::int16_t reserved_6[3];
  std::int16_t border;
  std::int16_t reserved_7[7];
  std::int16_t label;
  std::int16_t reserved_8[3];
  std::int16_t text;  // also of entries
};
static_assert(offsetof(DisplayValues, second_background) == 18 * 2);
static_assert(offsetof(DisplayValues, text) == 40 * 2);

inline constexpr SupervisorService<60, const DisplayValues*()> xucpp;

}  // namespace vyx
