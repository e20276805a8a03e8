// A colour that a column or a break line has by name. It is kept, but changes no text page.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vyx {

struct ColourName {
  std::int32_t value = 0;
  std::array<char, 24> name = {};
  std::int32_t length = 0;

  std::string_view view() const {
    return std::string_view{name.data(), name.size()}.substr(0, length);
  }
};
static_assert(sizeof(ColourName) == 32);

}  // namespace vyx
