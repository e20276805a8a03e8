// The lexical rules.
#include "host/parse/scanner.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "host/parse/calendar_constants.h"
#include "hostif/codes.h"

namespace vyx::host {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kDoubleSymbols[] = {
    "**", "//", "<=", "<>", "><", ">=", "@@", "!!", "||", "^=", "~="};

/// Reading beyond the end gives a character that belongs to nothing.
char char_at(std::string_view text, std::size_t at) { return at < text.size() ? text[at] : '\0'; }

std::size_t skip_while(std::string_view text, std::size_t at, bool (*belongs)(char)) {
  while (at < text.size() && belongs(text[at])) ++at;
  return at;
}

/// The end of the name or name literal at `at`, which is `at` itself when there is none.
std::size_t end_of_name(std::string_view text, std::size_t at) {
  if (starts_name(char_at(text, at))) return skip_while(text, at, continues_name);
  const std::size_t suffix = is_quote(char_at(text, at)) ? end_of_quoted(text, at) : npos;
  const bool literal = to_upper(char_at(text, suffix)) == 'N';
  return literal && !continues_name(char_at(text, suffix + 1)) ? suffix + 1 : at;
}

Token token_of(TokenKind kind, std::string_view text, std::size_t length) {
  return {.kind = kind, .text = text.substr(0, length)};
}

Token constant(TokenKind kind, std::string_view text, std::optional<double> value) {
  return {.kind = value ? kind : TokenKind::invalid, .number = value.value_or(0), .text = text};
}

Token format_with_period(std::string_view text, std::size_t period) {
  return token_of(TokenKind::format, text, skip_while(text, period + 1, is_digit));
}

Token scan_name(std::string_view text) {
  const std::size_t first_end = end_of_name(text, 0);
  std::size_t end = first_end;
  while (char_at(text, end) == '.' && end_of_name(text, end + 1) > end + 1) {
    end = end_of_name(text, end + 1);
  }
  if (end > first_end) return token_of(TokenKind::compound, text, end);
  if (is_quote(text.front())) return token_of(TokenKind::name_literal, text, end);
  if (char_at(text, end) == '.') return format_with_period(text, end);
  return token_of(TokenKind::name, text, end);
}

Token scan_number(std::string_view text) {
  const std::size_t digits_end = skip_while(text, 0, is_digit);
  std::size_t end = digits_end;
  if (char_at(text, end) == '.') end = skip_while(text, end + 1, is_digit);
  if (to_upper(char_at(text, end)) == 'E') {
    const char sign = char_at(text, end + 1);
    const std::size_t exponent = end + (sign == '+' || sign == '-' ? 2 : 1);
    if (is_digit(char_at(text, exponent))) end = skip_while(text, exponent, is_digit);
  }
  double value = 0;
  const bool in_range = std::from_chars(text.data(), text.data() + end, value).ec == std::errc{};
  return constant(end == digits_end ? TokenKind::integer : TokenKind::number, text.substr(0, end),
                  in_range ? std::optional{value} : std::nullopt);
}

/// An open quote is a token by itself, so that the statements after it are still read.
Token scan_quoted(std::string_view text) {
  const std::size_t end = end_of_quoted(text, 0);
  if (end == npos) return token_of(TokenKind::invalid, text, 1);
  const std::string_view whole = text.substr(0, skip_while(text, end, continues_name));
  const std::string suffix = upper_case(whole.substr(end));
  if (suffix == "D") return constant(TokenKind::date, whole, date_value(unquoted(whole)));
  if (suffix == "T") return constant(TokenKind::time, whole, time_value(unquoted(whole)));
  if (suffix == "DT") return constant(TokenKind::datetime, whole, datetime_value(unquoted(whole)));
  if (suffix == "B") return token_of(TokenKind::bit_string, text, whole.size());
  return token_of(TokenKind::string, text, end);
}

/// A period, or a period and one letter.
Token scan_missing(std::string_view text) {
  const bool lettered = starts_name(char_at(text, 1)) && !continues_name(char_at(text, 2));
  return constant(TokenKind::missing, text.substr(0, lettered ? 2 : 1), kMissing);
}

Token scan_symbol(std::string_view text) {
  if (text.front() == ';') return token_of(TokenKind::statement_end, text, 1);
  if (text.starts_with("/*")) return token_of(TokenKind::invalid, text, npos);
  if (text.front() == '$') {
    const std::size_t end = skip_while(text, 1, continues_name);
    if (char_at(text, end) == '.') return format_with_period(text, end);
  }
  const bool is_double = std::ranges::count(kDoubleSymbols, text.substr(0, 2)) > 0;
  return token_of(TokenKind::symbol, text,
                  is_double ? 2 : skip_while(text, 1, continues_character));
}

}  // namespace

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  for (;;) {
    at = skip_while(text, at, is_blank);
    const std::size_t close = text.substr(at).starts_with("/*") ? text.find("*/", at + 2) : npos;
    if (close == npos) return at;
    at = close + 2;
  }
}

std::size_t end_of_quoted(std::string_view text, std::size_t at) {
  const char quote = text[at];
  while ((at = text.find(quote, at + 1)) != npos) {
    if (char_at(text, ++at) != quote) break;
  }
  return at;
}

Token scan_token(std::string_view text) {
  const char first = text.front();
  if (end_of_name(text, 0) > 0) return scan_name(text);
  if (is_quote(first)) return scan_quoted(text);
  if (is_digit(first) || (first == '.' && is_digit(char_at(text, 1)))) return scan_number(text);
  return first == '.' ? scan_missing(text) : scan_symbol(text);
}

std::string unquoted(std::string_view text) {
  const std::size_t end = is_quote(char_at(text, 0)) ? end_of_quoted(text, 0) : npos;
  if (end == npos) return std::string{text};
  std::string result;
  for (std::size_t at = 1; at < end - 1; at += text[at] == text.front() ? 2 : 1) {
    if (!is_line_end(text[at])) result += text[at];
  }
  return result;
}

std::vector<std::string> split_dotted_name(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('.', end_of_name(text, at)), text.size());
    parts.push_back(unquoted(text.substr(at, end - at)));
    at = end + 1;
  }
  return parts;
}

}  // namespace vyx::host
