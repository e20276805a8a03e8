// The tokenizer (vectors 40 and 198): token streams over a source text or over pushed lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/ascii.h"
#include "hostif/item.h"
#include "hostif/services/supervisor.h"

namespace vyx {

struct SourceText;
class TokenStream;
template <>
inline constexpr bool kIsHostHandle<TokenStream> = true;

/// The positive kinds are the codes of the lexical classes, which all grammars number alike.
enum class TokenKind : std::int16_t {
  end_of_input = -69,
  invalid = -1,  // an open quote or comment, an impossible date, a number out of range
  symbol = 0,    // punctuation, an operator, or a character that belongs to no token
  statement_end = 1,
  name = 2,  // keywords too: only a grammar tells them apart
  string = 3,
  integer = 4,
  number = 5,
  compound = 6,   // units.sum
  format = 7,     // COMMA8.2, $10.
  date = 8,       // '31JAN2024'd or '2024-01-31'd, in days from 1970-01-01
  time = 9,       // '13:05:30't, in seconds
  datetime = 10,  // '31JAN2024:13:05:30'dt, in seconds from 1970-01-01
  missing = 11,
  name_literal = 12,  // 'Origin State'n
  bit_string = 21,    // '1.0'b

  // No token is of these kinds; a token routine may offer one to a grammar as such.
  array_name = 20,
  iterator = 22,      // an integer before "*"
  argument_tag = 23,  // a name before ":"
};

/// A token may be copied. It is good until its source text or its run of pushed lines is closed.
struct Token {
  TokenKind kind = TokenKind::end_of_input;
  double number = 0;      // the value of a numeric constant of any kind
  std::string_view text;  // as written, with its quotes and its suffix
  const SourceText* source = nullptr;
  std::size_t offset = 0;

  bool at_end() const { return kind == TokenKind::end_of_input; }
  bool is(std::string_view word) const { return equal_ignoring_case(text, word); }
  bool begins_with(std::string_view start) const {
    return equal_ignoring_case(text.substr(0, start.size()), start);
  }
  bool ends_statement() const { return at_end() || text == ";"; }
};

/// All options start off. The stand-in keeps them all, but only `labels` changes what it does: it
/// never lists the source, makes up a semicolon or reads beyond a run of pushed lines.
enum class TokenOption : std::int32_t {
  list_source = 4,
  labels = 16,  // `xttkst` takes "name:" off the front of a statement
  suppress_end_of_job = 29,
  verbatim = 30,
  pushed_lines_only = 32,
};

enum class ScanState : std::int32_t {
  statements = 1,
  text = 3,  // a semicolon is a symbol like any other
};

enum class StatementStart : std::int32_t { plain = 1, end_of_input = 99 };

enum class NameCase : std::int32_t { upper = 1, as_written = 101 };

template <int kSlot, class Signature>
using TokenizerService = Service<Vector::tokenizer, kSlot, Signature>;

/// The task's own stream, from which the procedure's statements are read.
inline constexpr TokenizerService<1, TokenStream*()> xtanch;

/// Opens a private stream in a pool, or answers null; and closes it.
inline constexpr TokenizerService<2, TokenStream*(Pool*)> xtrakcp;
inline constexpr TokenizerService<3, void(TokenStream*)> xtrakdp;

/// Opens a run of pushed lines, copies a line into it, and closes it. The line pushed last is read
/// first, and the end of the run is the end of the input. Afterwards the stream is where it was.
/// Lines that were captured from a source text report their errors at their place in that text.
inline constexpr TokenizerService<4, void(TokenStream*)> xttpshi;
inline constexpr TokenizerService<5, void(TokenStream*, std::string_view line)> xttpsh;
inline constexpr TokenizerService<6, void(TokenStream*)> xttpshe;

inline constexpr TokenizerService<7, void(TokenStream*, TokenOption, bool)> xttksp;
inline constexpr TokenizerService<8, bool(TokenStream*, TokenOption)> xttkqsp;
inline constexpr TokenizerService<9, void(TokenStream*, ScanState)> xttksss;

/// Moves on from the last token of a statement to the first of the next, which may be its ";".
inline constexpr TokenizerService<10, StatementStart(TokenStream*)> xttkst;

/// The label that `xttkst` took off the current statement, or an empty text.
inline constexpr TokenizerService<11, std::string_view(TokenStream*)> xttklab;

/// The current token; the next, which becomes current; and the next, which does not.
inline constexpr TokenizerService<12, Token(TokenStream*)> xttkcur;
inline constexpr TokenizerService<13, Token(TokenStream*)> xttknx;
inline constexpr TokenizerService<14, Token(TokenStream*)> xttkpk;

/// Drops the rest of the statement, so that its ";" is current.
inline constexpr TokenizerService<15, void(TokenStream*)> xttkdr;

/// From now on the source that is read is appended to a text, on one line; null ends that.
inline constexpr TokenizerService<16, void(TokenStream*, std::string* capture)> xttkrs;

/// The characters that, standing after the first word of a statement, make that word a name.
inline constexpr TokenizerService<17, void(TokenStream*, std::string_view)> xttkid;
inline constexpr Service<Vector::identifiers, 1, std::string(TokenStream*)> xttkidq;

/// The name that a token stands for: a name literal loses its quotes.
inline constexpr TokenizerService<18, std::string(const Token&, NameCase)> xtoknam;

/// What stands between the quotes of a token, undoubled. Any other token gives its text.
inline constexpr TokenizerService<19, std::string(const Token&)> xtokstr;

/// Logs an error as FILE:LINE:COLUMN, with the token's line and a caret under it.
inline constexpr TokenizerService<20, void(const Token&, Msg, Inserts)> xttkerr;

template <class... T>
void log_error_at(const Token& token, Msg message, const T&... values) {
  xttkerr(token, message, inserts(values...));
}

/// The parts of a dotted name, name literals without their quotes.
inline constexpr SupervisorService<140, std::vector<std::string>(std::string_view)> znamdiv;

}  // namespace vyx
