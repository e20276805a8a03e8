// Reading numbers in general, and the calendar.
#include "host/data/values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "hostif/fields.h"

namespace vyx::host {

namespace chrono = std::chrono;

// Reads numbers that the short cut in the header passes on, and converts between calendar dates
// and days counted from 1970-01-01. A text that is no number gives NaN, while a date that fails
// gives an empty optional. For a written date, parse_date checks only the shape and leaves the
// calendar to days_of.
double any_number_in(std::string_view text) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // Without this test from_chars would accept "inf", "nan" and the second sign of "--5".
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return kNone;

  double magnitude = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), magnitude);
  if (error != std::errc{} || end != text.end()) return kNone;
  return negative ? -magnitude : magnitude;
}

std::optional<double> days_of(Date date) {
  // The bounds come first because chrono's month and day cannot hold every int; ok() then rejects
  // the likes of 2023-02-30.
  if (date.year > 9999 || date.month > 12 || date.day > 31) return {};
  const auto day = chrono::year{date.year} / date.month / date.day;
  if (!day.ok()) return {};
  return chrono::sys_days{day}.time_since_epoch().count();
}

std::optional<Date> date_of(double days) {
  constexpr double kFirstDay = -719'528;  // 0000-01-01
  constexpr double kLastDay = 2'932'896;  // 9999-12-31
  // Rounding down puts -0.5 on day -1, 1969-12-31.
  days = std::floor(days);
  // Written as a negation so that NaN fails too, before the cast to int.
  if (!(days >= kFirstDay && days <= kLastDay)) return {};
  const chrono::year_month_day date{chrono::sys_days{chrono::days{static_cast<int>(days)}}};
  return Date{int{date.year()}, static_cast<int>(unsigned{date.month()}),
              static_cast<int>(unsigned{date.day()})};
}

std::optional<double> parse_date(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00";
  const auto fits = [](char c, char shape) { return shape == '-' ? c == '-' : is_digit(c); };
  if (!std::ranges::equal(text, kShape, fits)) return {};
  const auto pair = [&](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return days_of({pair(0) * 100 + pair(2), pair(5), pair(8)});
}

std::string_view stripped(std::string_view text) {
  // In a text of blanks alone the search gives npos, which substr would throw on; the size gives
  // an empty text instead.
  return trimmed(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

}  // namespace vyx::host
