// Errors at a place in a source text: the place, the line and the caret.
#include "host/parse/source_text.h"

#include <algorithm>

#include "host/kernel/log.h"
#include "host/kernel/session.h"
#include "host/parse/scanner.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

constexpr char kStruckOut = '\0';
constexpr std::size_t kContextBytes = 100;  // of a long line, on each side of the caret
constexpr int kLongestQuotation = 40;

std::size_t end_of_word(std::string_view text, std::size_t at) {
  while (at < text.size() && continues_name(text[at])) ++at;
  return at;
}

/// A value that is being written wrongly is a secret all the same, so this errs on the long side.
std::size_t end_of_value(std::string_view text, std::size_t at) {
  if (at < text.size() && (text[at] == '=' || text[at] == '(')) at = skip_blanks(text, at + 1);
  while (at < text.size() && !is_blank(text[at]) && text[at] != ')' && text[at] != ';') {
    const bool quoted = is_quote(text[at]);
    at = quoted ? std::min(end_of_quoted(text, at), text.size()) : at + 1;
  }
  return at;
}

/// Goes by characters and not by tokens, so that a stray quote or comment uncovers nothing.
std::string strike_out_passwords(std::string_view text) {
  std::string shown{text};
  std::ranges::replace(shown, kStruckOut, '?');
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view word = text.substr(at, end_of_word(text, at) - at);
    at += std::max<std::size_t>(word.size(), 1);
    if (!equal_ignoring_case(word, "READ") && !equal_ignoring_case(word, "PROTECT")) continue;
    const std::size_t sign = skip_blanks(text, at);
    if (!text.substr(sign).starts_with('=')) continue;
    const std::size_t value = skip_blanks(text, sign + 1);
    at = end_of_value(text, value);
    std::fill(shown.begin() + value, shown.begin() + at, kStruckOut);
  }
  return shown;
}

std::string_view shown_source(const SourceText& source) {
  if (source.shown.empty()) source.shown = strike_out_passwords(source.text);
  return source.shown;
}

/// Every password becomes the same three asterisks, whatever its length.
std::string for_display(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kStruckOut) {
      result += text[i];
    } else if (i == 0 || text[i - 1] != kStruckOut) {
      result += "***";
    }
  }
  return printable(result);
}

/// What stands on the token's line before it.
std::string_view line_before(std::string_view text, const Token& token) {
  const std::size_t start =
      std::string_view{token.source->text}.substr(0, token.offset).rfind('\n') + 1;
  return text.substr(start, token.offset - start);
}

void echo_line(const Token& token) {
  const std::string_view text = shown_source(*token.source);
  const std::string_view before = line_before(text, token);
  const std::size_t line_end = token.source->text.find_first_of("\r\n", token.offset);
  const std::string_view after = text.substr(0, line_end).substr(token.offset);

  const std::size_t excess = before.size() - std::min(before.size(), kContextBytes);
  const std::size_t hidden = cut_to_bytes(before, excess).size();
  const std::string left = (hidden ? "  ..." : "  ") + for_display(before.substr(hidden));
  const std::string_view right = cut_to_bytes(after, kContextBytes);

  Log& log = session().part<Log>();
  log.write(Severity::plain, left + for_display(right) + (right == after ? "" : "..."));
  log.write(Severity::plain, std::string(display_width(left), ' ') + '^');
}

}  // namespace

std::string place_of(const Token& token) {
  const SourceText& source = *token.source;
  SourceText::Place& place = source.last_place;
  if (token.offset < place.offset) place = {};
  for (const char c : std::string_view{source.text}.substr(0, token.offset).substr(place.offset)) {
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else if (!continues_character(c)) {
      ++place.column;
    }
  }
  place.offset = std::min(token.offset, source.text.size());
  const auto line = std::to_string(place.line), column = std::to_string(place.column);
  if (source.name.empty()) return "line " + line + ", column " + column;
  return source.name + ':' + line + ':' + column;
}

std::string shown_text(const Token& token) {
  const std::string text =
      for_display(shown_source(*token.source).substr(token.offset, token.text.size()));
  const std::string_view start = cut_to_width(text, kLongestQuotation);
  return start == text ? text : std::string{start} + "...";
}

void write_error_at(const Token& token, Msg message, Inserts values) {
  Log& log = session().part<Log>();
  if (!token.source) return log.write_message(message, values);
  if (!token.source->name.empty()) log.set_place(token.offset);
  log.write_message(message, values, place_of(token));
  echo_line(token);
}

}  // namespace vyx::host
