// The lexical rules: where a token ends, what kind it is and what it stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/services/tokenizer.h"

namespace vyx::host {

constexpr bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_line_end(char c) { return c == '\n' || c == '\r'; }
constexpr bool is_quote(char c) { return c == '\'' || c == '"'; }
constexpr bool continues_character(char c) { return (c & 0xC0) == 0x80; }

/// The first place from `at` on that is neither blank nor in a closed comment.
std::size_t skip_blanks(std::string_view text, std::size_t at);

/// The place behind the quote that closes the one at `at`, or npos.
std::size_t end_of_quoted(std::string_view text, std::size_t at);

/// The token with which a text begins. The text is not empty and does not begin with a blank.
Token scan_token(std::string_view text);

/// What stands between the quotes of a token's text; a text without quotes stays as it is.
std::string unquoted(std::string_view text);

std::vector<std::string> split_dotted_name(std::string_view text);

}  // namespace vyx::host
