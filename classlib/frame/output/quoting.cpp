// Putting quotes around a text.
#include "classlib/frame/output/quoting.h"

#include <string>
#include <string_view>

namespace vyx::classlib {
namespace {

// Quotes in a separate string, which quote_me copies over the caller's characters only when it
// fits, so that a refusal changes nothing.
std::string with_quotes(std::string_view text, QuoteMode mode) {
  const char quote = mode == QuoteMode::macro_text ? '"' : '\'';
  // Between double quotes the macro language would act on these, unless it is told not to.
  const bool masked = quote == '"' && text.find_first_of("&%") != text.npos;

  std::string result = masked ? "%nrstr(" : "";
  result += quote;
  for (const char c : text) {
    if (c == quote) result += quote;
    // Inside the masking call, percent signs and parentheses each get a percent sign in front:
    // a(b)&c becomes %nrstr("a%(b%)&c").
    if (masked && (c == '%' || c == '(' || c == ')')) result += '%';
    result += c;
  }
  result += quote;
  if (masked) result += ')';
  if (mode == QuoteMode::name_literal) result += 'n';
  return result;
}

}  // namespace

int quote_me(std::span<char> room, int length, QuoteMode mode, int inner_length) {
  if (inner_length < 0 || inner_length > length || length > std::ssize(room)) return -1;
  const std::string_view text{room.data(), static_cast<std::size_t>(length)};
  const std::size_t inner = inner_length ? inner_length : length;
  // What follows the inner part is added unquoted: abcde with an inner length of 3 gives 'abc'de
  // in text mode.
  const std::string result = with_quotes(text.substr(0, inner), mode).append(text.substr(inner));
  if (result.size() > room.size()) return -1;
  return static_cast<int>(result.copy(room.data(), room.size()));
}

}  // namespace vyx::classlib
