// The codes that describe a report's columns and break lines. Stored reports hold their values.
#pragma once

#include <bit>
#include <cstdint>

namespace vyx {

enum class Usage : std::int32_t {
  compute_item = -2,  // made by the parser for the variable of a COMPUTE statement
  not_given = -1,
  unset = 0,
  analysis = 2,
  statistic = 3,  // an item that names a statistic
  across = 4,
  computed = 6,
  display = 8,
  group = 11,
  bracket = 13,
  order = 15,
};

enum class ValueType : std::int32_t { unknown = 0, numeric = 1, character = 2 };

enum class Justify : std::int16_t { left = -1, center = 0, right = 1, not_given = 99 };

enum class Order : std::int16_t { internal = 1, formatted = 2, freq = 3, data = 4 };

/// VARDEF=: the divisor of variances.
enum class VarianceDivisor : std::int32_t { df = 1, weight, n, wdf };

/// PCTLDEF=: how a percentile is picked from the two observations about its point.
enum class PercentileDefinition : std::int16_t {
  interpolated = 1,    // in proportion between the two
  nearest,             // the nearer, and at half way the one of even rank
  next_up,             // the upper, unless the point falls on the lower
  interpolated_ahead,  // in proportion, on a line one mean weight longer
  next_up_or_between,  // the upper, or midway when the point falls between the two
  first = interpolated,
  last = next_up_or_between,
};

/// Where an item of the COLUMN statement stands in relation to what comes before it.
enum class Mark : char { none = 0, below = '*', beside = '+' };

/// Where `add_new` puts a column in relation to its anchor.
enum class Placement : std::int32_t {
  unset = 0,
  below = 18,
  above = 19,
  left = 20,
  right = 21,
  within_stack = 37,
  after = 59,
};

enum class Location : std::int32_t { unset = -1, page = 0, before = 1, after = 2 };

enum class LineOption : std::int32_t { ol, dol, ul, dul, skip, page };
inline constexpr int kLineOptions = 6;

/// What the parser has found in a LINE statement when it asks for a new element.
enum class LineItem : std::int32_t { position = 1, offset, variable, string };

enum class Colour : std::int32_t {
  none,
  blue,
  red,
  pink,
  green,
  cyan,
  yellow,
  white,
  orange,
  black,
  magenta,
  gray,
  brown,
};

enum class StyleElement : std::int32_t {
  report = 1,
  column,
  header,
  span,
  lines,
  summary,
  calldef
};

/// The kind of statement that a style was written in.
enum class StyleOwner : std::int32_t { procedure, define, span, compute, break_, page, cdstyle };

enum class Statistic : std::int32_t {
  none = -1,
  unknown = 0,
#define STATISTIC(name, keyword, message) name,
#include "hostif/statistics.def"
#undef STATISTIC
};
inline constexpr int kStatistics = static_cast<int>(Statistic::p80);

constexpr bool is_statistic(Statistic statistic) {
  return statistic >= Statistic::n && statistic <= Statistic::p80;
}

/// The host's missing number. Every NaN counts as missing.
inline constexpr double kMissing = std::bit_cast<double>(0xFFFFFE0000000000);
constexpr bool is_missing(double value) { return value != value; }

/// The longest name of a variable, a column, a catalog or an entry.
inline constexpr int kNameLength = 32;

}  // namespace vyx
