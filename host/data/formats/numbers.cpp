// The formats that write a number in digits, and the rule for one that is too wide.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "host/data/formats/built_in.h"
#include "host/data/formats/decimal.h"

namespace vyx::host {
namespace {

struct Ornaments {
  bool commas = false;
  std::string_view currency;
};

/// The magnitude times a power of ten, rounded to a whole count, where that needs none of the
/// number's digits: the count is exact, and no half lies within the reach of the double, so the
/// digits that identify the number round to the same count. Otherwise, nothing.
std::optional<std::uint64_t> units_of(double magnitude, int places) {
  static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr double kMostUnits = 1e15;
  if (places >= std::ssize(kPowers)) return {};
  const double scaled = magnitude * kPowers[places];
  if (!(scaled < kMostUnits)) return {};
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double part = scaled - static_cast<double>(whole);
  // The product strays from the exact one, and the numbers the double stands for spread around
  // it, each by at most a unit in its last place; four such units keep clear of both.
  if (std::fabs(part - 0.5) <= scaled * 0x1p-50) return {};
  return whole + (part > 0.5);
}

/// The first form that `positional` tries, taken straight from the double where that is plain;
/// otherwise, or where it is too wide, an empty text. The number is shown times a power of ten,
/// so that a percentage is shifted with its digits.
std::string plain_positional(double value, int width, int decimals, Ornaments ornaments = {},
                             int shift = 0) {
  decimals = std::clamp(width - 2, 0, decimals);
  const std::optional<std::uint64_t> units = units_of(std::fabs(value), decimals + shift);
  if (!units) return {};

  // The digits come after as many zeros as leave a whole one before the point.
  char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
  const auto count = static_cast<int>(std::to_chars(digits, std::end(digits), *units).ptr - digits);
  const int zeros = std::max(decimals + 1 - count, 0);
  const int whole = count + zeros - decimals;
  const int commas = ornaments.commas ? (whole - 1) / 3 : 0;
  const bool sign = value < 0 && *units != 0;
  const int size = sign + static_cast<int>(ornaments.currency.size()) + whole + commas +
                   (decimals > 0) + decimals;
  if (size > width) return {};

  std::string text(size, '0');
  char* next = text.data();
  if (sign) *next++ = '-';
  next = std::ranges::copy(ornaments.currency, next).out;
  char* digit = digits;
  if (zeros > 0) {
    ++next;  // the whole zero, and those that follow the point are already in place
  } else {
    for (int place = 0; place < whole; ++place) {
      if (place > 0 && commas > 0 && (whole - place) % 3 == 0) *next++ = ',';
      *next++ = *digit++;
    }
  }
  if (decimals > 0) *next++ = '.';
  std::copy(digit, digits + count, next + std::max(zeros - 1, 0));
  return text;
}

/// With as many of the decimals as fit.
std::string positional(const Decimal& number, int width, int decimals, Ornaments ornaments = {}) {
  std::string text;
  for (decimals = std::clamp(width - 2, 0, decimals); decimals >= 0; --decimals) {
    const Decimal rounded = number.to_decimals(decimals);
    text.assign(rounded.is_negative(), '-').append(ornaments.currency);
    rounded.append_to(text, decimals, ornaments.commas);
    if (std::ssize(text) <= width) return text;
  }
  return {};
}

std::string mantissa(const Decimal& number, int decimals) {
  std::string text(number.is_negative(), '-');
  number.shifted(1 - number.point()).append_to(text, decimals);
  return text;
}

struct ExponentForm {
  std::string text;
  int digits = 0;
};

/// Like 1.23E7, with as many digits as fit. Where a point would leave room for one digit alone, a
/// whole mantissa may show more, like 17E3.
ExponentForm with_exponent(const Decimal& number, int width) {
  ExponentForm form;
  for (int digits = std::min<int>(width, number.digits().size()); digits > 0; --digits) {
    const Decimal rounded = number.to_digits(digits);
    const int decimals = static_cast<int>(rounded.digits().size()) - 1;
    std::string text = fmt::format("{}E{}", mantissa(rounded, decimals), rounded.point() - 1);
    if (std::ssize(text) <= width) {
      form = {std::move(text), decimals + 1};
      break;
    }
  }
  if (form.digits > 1) return form;
  for (int digits = std::min<int>(width, number.digits().size()); digits > 1; --digits) {
    const Decimal rounded = number.to_digits(digits);
    const auto shown = static_cast<int>(rounded.digits().size());
    if (shown < 2) continue;
    std::string text = fmt::format("{}{}E{}", rounded.is_negative() ? "-" : "", rounded.digits(),
                                   rounded.point() - shown);
    if (std::ssize(text) <= width) return {std::move(text), shown};
  }
  return form;
}

/// A number that is too wide gives up its decimals, then its ornaments, then takes an exponent.
std::string squeezed(const Decimal& number, int width, int decimals, Ornaments ornaments = {}) {
  std::string text = positional(number, width, decimals, ornaments);
  if (text.empty()) text = positional(number, width, 0, {.currency = ornaments.currency});
  if (text.empty()) text = positional(number, width, 0);
  if (text.empty()) text = with_exponent(number, width).text;
  return text;
}

}  // namespace

/// The form that shows the most digits; without an exponent where both show as many.
std::string write_best(double value, int width, int) {
  constexpr double kMostWhole = 1e15;  // whole numbers below this are their own fewest digits
  if (value == std::trunc(value) && std::fabs(value) < kMostWhole)
    if (std::string text = plain_positional(value, width, 0); !text.empty()) return text;
  const Decimal number{value};
  const int room = width - number.is_negative() - std::max(number.point(), 1) - 1;
  const int decimals = std::clamp(room, 0, number.decimals());
  if (decimals < number.decimals() && number.point() < 1) {
    ExponentForm form = with_exponent(number, width);
    if (form.digits > std::max(number.point() + decimals, 0)) return std::move(form.text);
  }
  return squeezed(number, width, number.to_decimals(decimals).decimals());
}

// Each writer returns the one text it fills, so that it is not copied on the way out.
std::string write_fixed(double value, int width, int decimals) {
  std::string text = plain_positional(value, width, decimals);
  if (text.empty()) text = squeezed(Decimal{value}, width, decimals);
  return text;
}

std::string write_comma(double value, int width, int decimals) {
  std::string text = plain_positional(value, width, decimals, {.commas = true});
  if (text.empty()) text = squeezed(Decimal{value}, width, decimals, {.commas = true});
  return text;
}

std::string write_dollar(double value, int width, int decimals) {
  constexpr Ornaments kDollars = {.commas = true, .currency = "$"};
  std::string text = plain_positional(value, width, decimals, kDollars);
  if (text.empty()) text = squeezed(Decimal{value}, width, decimals, kDollars);
  return text;
}

std::string write_percent(double value, int width, int decimals) {
  constexpr int kShift = 2;
  std::string text = plain_positional(value, width - 1, decimals, {}, kShift);
  if (text.empty()) text = squeezed(Decimal{value}.shifted(kShift), width - 1, decimals);
  return text.empty() ? text : text + '%';
}

std::string write_zero_filled(double value, int width, int decimals) {
  std::string text = plain_positional(value, width, decimals);
  if (text.empty()) text = positional(Decimal{value}, width, decimals);
  if (text.empty()) return write_fixed(value, width, decimals);
  return text.insert(text.starts_with('-'), width - text.size(), '0');
}

/// Like -1.235E+04. Without decimals it takes as many as leave room for a sign.
std::string write_scientific(double value, int width, int decimals) {
  const Decimal number{value};
  const int room = width - static_cast<int>(std::size("-0.E+00") - 1);
  for (int shown = decimals > 0 ? decimals : std::max(room, 0); shown >= 0; --shown) {
    const Decimal rounded = number.to_digits(shown + 1);
    std::string text = fmt::format("{}E{:+03}", mantissa(rounded, shown), rounded.point() - 1);
    if (std::ssize(text) <= width) return text;
  }
  return write_best(value, width, 0);
}

/// Like 1+2/3: the first convergent of the continued fraction that is right to four digits, or
/// the last that fits.
std::string write_fraction(double value, int width, int) {
  constexpr double kTolerance = 1e-4;
  const double whole = std::floor(std::fabs(value));
  const double part = std::fabs(value) - whole;
  const std::string_view sign = value < 0 ? "-" : "";
  const std::string start =
      whole > 0 ? fmt::format("{}{:.0f}{}", sign, whole, value < 0 ? '-' : '+') : std::string{sign};

  std::string best;
  double top = 0, bottom = 1, earlier_top = 1, earlier_bottom = 0;
  for (double rest = part; rest > 0 && std::fabs(top / bottom - part) > kTolerance * part;) {
    const double term = std::floor(1 / rest);
    rest = 1 / rest - term;
    earlier_top = std::exchange(top, term * top + earlier_top);
    earlier_bottom = std::exchange(bottom, term * bottom + earlier_bottom);
    std::string text = fmt::format("{}{:.0f}/{:.0f}", start, top, bottom);
    if (!std::isfinite(bottom) || std::ssize(text) > width) break;
    if (top < bottom) best = std::move(text);
  }
  return best.empty() ? write_best(value, width, 0) : best;
}

/// Nine digits, as 123-45-6789.
std::string write_ssn(double value, int width, int) {
  constexpr int kDigits = 9, kWidth = kDigits + 2;
  constexpr int kFirstDash = 3, kSecondDash = 5;  // after so many digits
  std::string text = value >= 0 ? positional(Decimal{value}, kDigits, 0) : "";
  if (text.empty() || width < kWidth) return write_best(value, width, 0);
  text.insert(0, kDigits - text.size(), '0');
  return text.insert(kSecondDash, 1, '-').insert(kFirstDash, 1, '-');
}

}  // namespace vyx::host
