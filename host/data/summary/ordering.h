// The order of unformatted values.
#pragma once

#include <compare>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/fields.h"

namespace vyx::host {

/// A missing number is below all others.
inline std::partial_ordering compare(double a, double b) {
  if (is_missing(a) || is_missing(b)) return is_missing(b) <=> is_missing(a);
  return a <=> b;
}

/// Byte order; trailing blanks do not count.
inline std::partial_ordering compare(std::string_view a, std::string_view b) {
  return trimmed(a) <=> trimmed(b);
}

}  // namespace vyx::host
