// The portable form (vector 0), in which catalog records hold numbers and characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/services/kernel.h"

namespace vyx {

/// Writes and reads a signed integer as wide as its field, the high byte first.
inline constexpr KernelService<200, void(std::int64_t, std::span<char> field)> wzctint;
inline constexpr KernelService<201, std::int64_t(std::string_view field)> wzrtint;

/// Writes and reads characters. The destination is as long as the source and may be the same.
inline constexpr KernelService<202, void(std::string_view, std::span<char>)> wzctchr;
inline constexpr KernelService<203, void(std::string_view, std::span<char>)> wzrtchr;

/// Writes and reads a double in a field of 8 bytes.
inline constexpr KernelService<204, void(double, std::span<char> field)> wzctdbl;
inline constexpr KernelService<205, double(std::string_view field)> wzrtdbl;

struct LeadingNumber {
  std::int64_t value = 0;
  std::size_t length = 0;  // of the text that it took; 0 when there is no number
};

/// The whole number with which a text begins, after any blanks.
inline constexpr KernelService<206, LeadingNumber(std::string_view)> wzrlchr;

}  // namespace vyx
