// The formats of dates and times, and the informats of dates.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "host/data/formats/built_in.h"
#include "host/data/values.h"

namespace vyx::host {
namespace {

constexpr int kMostTimeDecimals = 6;

// A year in two digits is read as one of the hundred years from this one on.
constexpr int kFirstShortYear = 1970;

/// Writes a date in the first shape that fits. In a shape, YYYY, YY, MM and DD stand for digits,
/// and NNN for the name of the month.
std::string shaped(double days, int width, std::initializer_list<std::string_view> shapes) {
  const auto shape = std::ranges::find_if(shapes, [&](auto s) { return std::ssize(s) <= width; });
  const std::optional<Date> date = date_of(days);
  if (shape == shapes.end() || !date) return {};

  std::string text{*shape};
  auto [year, month, day] = *date;
  std::string_view name = kMonths[month - 1];
  const auto take_digit = [](int& n) {
    return static_cast<char>('0' + std::exchange(n, n / 10) % 10);
  };
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (*c == 'N') {
      *c = name.back();
      name.remove_suffix(1);
    } else if (is_upper(*c)) {
      *c = take_digit(*c == 'Y' ? year : *c == 'M' ? month : day);
    }
  }
  return text;
}

/// Minutes or seconds in two digits, with their decimals. They are counted in units of the last.
std::string sixtieths(double units, int decimals) {
  const double value = std::fmod(units / std::pow(10, decimals), 60);
  return fmt::format("{:0{}.{}f}", value, decimals > 0 ? decimals + 3 : 2, decimals);
}

/// The runs of digits and the runs of letters in a text.
std::vector<std::string_view> parts_of(std::string_view text) {
  const auto kind = [](char c) { return is_digit(c) ? 1 : starts_name(c) ? 2 : 0; };
  std::vector<std::string_view> parts;
  for (auto start = text.begin(); start != text.end();) {
    const auto end =
        std::find_if(start, text.end(), [&](char c) { return kind(c) != kind(*start); });
    if (kind(*start) != 0) parts.emplace_back(start, end);
    start = end;
  }
  return parts;
}

/// Reads three parts in the given order of Y, M and D. Six or eight digits need no separators.
std::optional<double> read_in_order(std::string_view text, std::string_view order) {
  std::vector<std::string_view> parts = parts_of(text);
  if (parts.size() == 1 && (text.size() == 6 || text.size() == 8)) {
    parts.clear();
    const std::size_t year_digits = text.size() - 4;
    for (const char field : order) {
      parts.push_back(text.substr(0, field == 'Y' ? year_digits : 2));
      text.remove_prefix(parts.back().size());
    }
  }
  if (parts.size() != order.size()) return {};

  Date date{};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string_view part = parts[i];
    int& number = order[i] == 'Y' ? date.year : order[i] == 'M' ? date.month : date.day;
    const auto named = std::ranges::find(kMonths, upper_case(part));
    if (order[i] == 'M' && named != std::end(kMonths))
      number = static_cast<int>(named - kMonths) + 1;
    else if (part.size() > 4 || !is_digit(part[0]) ||
             std::from_chars(part.begin(), part.end(), number).ptr != part.end())
      return {};
    if (order[i] == 'Y' && part.size() <= 2)
      number = kFirstShortYear + (number + 100 - kFirstShortYear % 100) % 100;
  }
  return days_of(date);
}

}  // namespace

std::string write_date(double days, int width, int) {
  return shaped(days, width, {"DD-NNN-YYYY", "DDNNNYYYY", "DDNNNYY", "DDNNN"});
}

std::string write_ddmmyy(double days, int width, int) {
  return shaped(days, width, {"DD/MM/YYYY", "DD/MM/YY", "DDMMYY", "DD/MM", "DDMM", "DD"});
}

std::string write_mmddyy(double days, int width, int) {
  return shaped(days, width, {"MM/DD/YYYY", "MM/DD/YY", "MMDDYY", "MM/DD", "MMDD", "MM"});
}

std::string write_yymmdd(double days, int width, int) {
  return shaped(days, width, {"YYYY-MM-DD", "YY-MM-DD", "YYMMDD", "YY-MM", "YYMM", "YY"});
}

/// Like 02APR2000:13:04:10.5. A narrow field loses the century, then the time from the right.
std::string write_datetime(double seconds, int width, int decimals) {
  constexpr int kShortDate = 7, kLongDate = 9, kTime = 9;
  decimals = std::clamp(width - kShortDate - kTime - 1, 0, std::min(decimals, kMostTimeDecimals));
  const double scale = std::pow(10, decimals);
  const double units = std::round(seconds * scale);
  const double days = std::floor(units / scale / kSecondsInDay);
  const double of_day = units - days * kSecondsInDay * scale;
  if (width < kShortDate || !date_of(days)) return {};

  const auto minutes = static_cast<int>(of_day / scale / 60);
  std::string time =
      fmt::format(":{:02}:{:02}:{}", minutes / 60, minutes % 60, sixtieths(of_day, decimals));
  while (kShortDate + std::ssize(time) > width) time.erase(time.rfind(':'));
  return write_date(days, std::min<int>(width - std::ssize(time), kLongDate), 0) + time;
}

/// Like 13:04.2; the hours alone where the minutes do not fit.
std::string write_hhmm(double seconds, int width, int decimals) {
  for (decimals = std::min(decimals, kMostTimeDecimals); decimals >= 0; --decimals) {
    const double scale = std::pow(10, decimals);
    const double units = std::round(std::fabs(seconds) / 60 * scale);
    std::string text = fmt::format("{}{:.0f}:{}", seconds < 0 && units > 0 ? "-" : "",
                                   std::floor(units / scale / 60), sixtieths(units, decimals));
    if (std::isfinite(units) && std::ssize(text) <= width) return text;
  }
  return write_hour(seconds, width, 0);
}

std::string write_hour(double seconds, int width, int decimals) {
  return write_fixed(seconds / 3600, width, decimals);
}

std::optional<double> read_ddmmyy(std::string_view text, int) { return read_in_order(text, "DMY"); }
std::optional<double> read_mmddyy(std::string_view text, int) { return read_in_order(text, "MDY"); }
std::optional<double> read_yymmdd(std::string_view text, int) { return read_in_order(text, "YMD"); }

}  // namespace vyx::host
