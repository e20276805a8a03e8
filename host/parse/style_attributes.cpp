// Reads the attribute list of a style specification.
#include "host/parse/style_attributes.h"

#include <optional>

#include "host/parse/token_stream.h"

namespace vyx::host {
namespace {

bool at_attribute(TokenStream& stream) {
  return stream.current().kind == TokenKind::name && stream.peek().is("=");
}

bool ends_value(const Token& token) {
  return token.ends_statement() || token.kind == TokenKind::invalid || token.is("}") ||
         token.is("]");
}

/// A value is whatever stands before the next attribute: 10pt, #FF0000, ("Times", 8pt). One that is
/// just a quoted text loses its quotes.
std::optional<std::string> read_value(TokenStream& stream) {
  std::string value;
  Token last;
  for (; !ends_value(stream.current()) && !at_attribute(stream); stream.next()) {
    const Token& token = stream.current();
    if (!value.empty() && token.offset > last.offset + last.text.size()) value += ' ';
    value += token.text;
    last = token;
  }
  if (value.empty()) return std::nullopt;
  return last.kind == TokenKind::string && value == last.text ? xtokstr(last) : value;
}

}  // namespace

bool read_style_attributes(TokenStream& stream, std::string_view closing,
                           std::map<std::string, std::string>& attributes) {
  while (at_attribute(stream)) {
    const std::string name = upper_case(stream.current().text);
    stream.next();
    stream.next();
    const auto value = read_value(stream);
    if (!value) {
      log_error_at(stream.current(), Msg::style_value_wanted, name);
      return false;
    }
    attributes[name] = *value;
  }
  if (stream.current().is(closing)) return true;
  log_error_at(stream.current(), Msg::style_attribute_form, closing);
  return false;
}

}  // namespace vyx::host
