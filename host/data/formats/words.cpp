// The formats that write a number in letters. What has no such form, or is too long, stays digits.
#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "host/data/formats/built_in.h"
#include "host/data/formats/decimal.h"

namespace vyx::host {
namespace {

// Spells numbers as English words or Roman numerals. Both word writers go through spelled, which
// rounds to hundredths, has in_words say the whole part and leaves the hundredths to a function
// from the caller. write_roman instead takes numerals off the number from the largest down.
// Results end in or_digits, which turns to write_best for a text that is empty or too long.
struct Unit {
  std::int64_t size;
  std::string_view name;
};

constexpr std::string_view kBelowTwenty[] = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::string_view kTens[] = {"twenty", "thirty",  "forty",  "fifty",
                                      "sixty",  "seventy", "eighty", "ninety"};
// The order must stay descending, as in_words takes the first scale that is not above the number.
constexpr Unit kScales[] = {{1'000'000'000'000, "trillion"},
                            {1'000'000'000, "billion"},
                            {1'000'000, "million"},
                            {1'000, "thousand"},
                            {100, "hundred"}};
// Below this, the count of trillions stays under a thousand, and the number in hundredths, under
// 1e17, fits 64 bits.
constexpr double kBeyondWords = 1e15;

// The subtractive pairs have entries of their own, so plain repeated subtraction gives 1994 as M,
// CM, XC, IV.
constexpr Unit kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                              {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                              {5, "V"},    {4, "IV"},   {1, "I"}};
constexpr double kBeyondNumerals = 4000;

// 12345 splits into "twelve" thousand and 345, which gives "three hundred" and "forty-five". An
// exact multiple stops early, so "zero" is said only for 0 itself.
std::string in_words(std::int64_t number) {
  for (const auto [size, name] : kScales) {
    if (number < size) continue;
    const std::string start = fmt::format("{} {}", in_words(number / size), name);
    return number % size == 0 ? start : start + ' ' + in_words(number % size);
  }
  if (number < 20) return std::string{kBelowTwenty[number]};
  const std::string tens{kTens[number / 10 - 2]};
  return number % 10 == 0 ? tens : tens + '-' + in_words(number % 10);
}

std::string or_digits(std::string text, double value, int width) {
  text = if_fits(std::move(text), width);
  return text.empty() ? write_best(value, width, 0) : text;
}

template <class SayHundredths>
std::string spelled(double value, int width, SayHundredths say_hundredths) {
  if (std::fabs(value) >= kBeyondWords) return write_best(value, width, 0);
  // The number is rounded once, before it is split, so that a carry reaches the whole part: 1.999
  // becomes 200 hundredths, "two", with none left over.
  const Decimal rounded = Decimal{value}.shifted(2).to_decimals(0);
  std::string digits;
  rounded.append_to(digits, 0);
  const std::int64_t hundredths = std::stoll(digits);

  std::string text = (rounded.is_negative() ? "minus " : "") + in_words(hundredths / 100);
  if (hundredths % 100 != 0) text += " and " + say_hundredths(hundredths % 100);
  return or_digits(std::move(text), value, width);
}

}  // namespace

std::string write_words(double value, int width, int) {
  return spelled(value, width, [](std::int64_t count) {
    return in_words(count) + (count == 1 ? " hundredth" : " hundredths");
  });
}

std::string write_words_and_fraction(double value, int width, int) {
  return spelled(value, width, [](std::int64_t count) { return fmt::format("{:02}/100", count); });
}

std::string write_roman(double value, int width, int) {
  std::string text;
  // The range is tested before the cast, which is undefined for a double too large for the
  // integer. Anything outside becomes 0, leaves the text empty and so is written in digits; 3999.9
  // is cut to 3999.
  auto rest = static_cast<std::int64_t>(value >= 1 && value < kBeyondNumerals ? value : 0);
  for (const auto [size, numeral] : kNumerals)
    for (; rest >= size; rest -= size) text += numeral;
  return or_digits(std::move(text), value, width);
}

}  // namespace vyx::host
