// Numbers and dates as they are written in data.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "hostif/ascii.h"

namespace vyx::host {

/// As `number_in`, without its short cut.
double any_number_in(std::string_view text);

/// The number that a whole text of the form [sign] digits [. digits] [E [sign] digits] holds,
/// correctly rounded; otherwise not a number, which no such text holds.
inline double number_in(std::string_view text) {
  // Up to 15 digits are exact in a double, as is their power of ten, so one division rounds right.
  static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = text.starts_with('-');
  const std::string_view body = text.substr(negative);
  if (body.empty() || body.size() >= std::size(kPowers) || !is_digit(body.front()))
    return any_number_in(text);

  std::int64_t digits = 0;
  const char* next = body.data();
  const char* const end = next + body.size();
  const auto take_digits = [&] {
    for (; next != end && is_digit(*next); ++next) digits = digits * 10 + (*next - '0');
  };
  take_digits();
  if (next != end && *next == '.') ++next;
  const auto decimals = end - next;
  take_digits();
  if (next != end) return any_number_in(text);

  const double magnitude = static_cast<double>(digits) / kPowers[decimals];
  return negative ? -magnitude : magnitude;
}

/// The number in a field of data, or not a number. A number with a leading zero, like 00501, is a
/// code: as a number it would lose its zeros.
inline double quantity_in(std::string_view field) {
  const std::string_view digits = field.substr(field.starts_with('-') || field.starts_with('+'));
  if (digits.size() > 1 && digits[0] == '0' && is_digit(digits[1]))
    return std::numeric_limits<double>::quiet_NaN();
  return number_in(field);
}

/// The same as `number_in`, or none. The number is carried as a double up to here, so that its two
/// ways meet in a register rather than in memory.
inline std::optional<double> parse_number(std::string_view text) {
  const double number = number_in(text);
  if (std::isnan(number)) return {};
  return number;
}

struct Date {
  int year;
  int month;
  int day;
};

/// The months as a date names them.
inline constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr int kSecondsInDay = 86'400;

/// The days from 1970-01-01, if the calendar has that date.
std::optional<double> days_of(Date date);

/// The date that so many days lead to, if it lies in the years 0 to 9999.
std::optional<Date> date_of(double days);

/// A whole text of the form YYYY-MM-DD, as days.
std::optional<double> parse_date(std::string_view text);

/// The text without the blanks around it.
std::string_view stripped(std::string_view text);

}  // namespace vyx::host
