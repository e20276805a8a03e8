// The portable form: integers and IEEE doubles with the high byte first, and texts in UTF-8.
#include "hostif/services/portable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "host/kernel/services.h"
#include "host/kernel/session.h"

namespace vyx::host {
namespace {

// Turns numbers and texts into byte fields and back, with doubles passing through the integer
// routines as their 64-bit patterns. Integers are written from the last byte backwards, so 258 in
// four bytes is 0, 0, 1, 2, and a field too short loses the high bytes.
void write_integer(std::int64_t value, std::span<char> field) {
  for (auto byte = field.rbegin(); byte != field.rend(); ++byte, value >>= 8) {
    *byte = static_cast<char>(value);
  }
}

std::int64_t read_integer(std::string_view field) {
  // Starting from -1 extends the sign: the bytes FF FE give -2. An empty field gives 0.
  std::int64_t value = !field.empty() && static_cast<signed char>(field.front()) < 0 ? -1 : 0;
  for (const unsigned char byte : field) value = value << 8 | byte;
  return value;
}

/// The host's own encoding is the portable one.
void copy_characters(std::string_view text, std::span<char> destination) {
  const std::size_t count = std::min(text.size(), destination.size());
  // The two may overlap. What lies beyond the copied text is left as it was.
  if (count > 0) std::memmove(destination.data(), text.data(), count);
}

LeadingNumber leading_number(std::string_view text) {
  const std::string_view digits = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
  if (error != std::errc{}) return {};
  // The length counts the leading blanks too: "  42abc" gives 42 and 4. Text without a number, or
  // with one too large, gives the empty result.
  return {value, static_cast<std::size_t>(end - text.begin())};
}

}  // namespace

void install_portable(Session& host) {
  host.provide(wzctint, write_integer);
  host.provide(wzrtint, read_integer);
  host.provide(wzctchr, copy_characters);
  host.provide(wzrtchr, copy_characters);
  // The field must have eight bytes, since a shorter one would lose the sign and exponent.
  host.provide(wzctdbl, [](double value, std::span<char> field) {
    write_integer(std::bit_cast<std::int64_t>(value), field);
  });
  host.provide(wzrtdbl,
               [](std::string_view field) { return std::bit_cast<double>(read_integer(field)); });
  host.provide(wzrlchr, leading_number);
}

}  // namespace vyx::host
