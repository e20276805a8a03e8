// The informats of numbers.
#include <cmath>

#include "host/data/formats/built_in.h"
#include "host/data/values.h"

namespace vyx::host {

/// The decimals of an informat count only where the text has no point or exponent of its own.
std::optional<double> read_plain(std::string_view text, int decimals) {
  const std::optional<double> number = parse_number(text);
  if (!number || text.find_first_of(".eE") != text.npos) return number;
  return *number / std::pow(10, decimals);
}

/// Commas, blanks, "$" and "%" are dropped, and brackets around the number make it negative.
std::optional<double> read_amount(std::string_view text, int decimals) {
  std::string plain{text};
  if (text.starts_with('(') && text.ends_with(')')) {
    plain.front() = '-';
    plain.pop_back();
  }
  std::erase_if(plain, [](char c) { return c == ',' || c == ' ' || c == '$' || c == '%'; });
  return read_plain(plain, decimals);
}

std::optional<double> read_percent(std::string_view text, int decimals) {
  const std::optional<double> number = read_amount(text, decimals);
  return number && text.find('%') != text.npos ? *number / 100 : number;
}

}  // namespace vyx::host
