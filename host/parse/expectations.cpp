// The wording of syntax errors: what was found, and what would have been right.
#include <algorithm>
#include <string>

#include "host/parse/scanner.h"
#include "host/parse/source_text.h"
#include "host/parse/syntax_errors.h"

namespace vyx::host {
namespace {

using Words = std::vector<std::string>;

// Beyond this many keywords, only kExamples of them are named.
constexpr std::size_t kMostKeywords = 16;
constexpr std::size_t kMostPunctuation = 8;
constexpr std::size_t kExamples = 3;
constexpr std::string_view kOperatorWords[] = {"AND", "EQ", "GE", "GT", "IN",  "LE",    "LT", "MAX",
                                               "MIN", "NE", "NG", "NL", "NOT", "NOTIN", "OR"};

/// Empty for the classes that another one speaks for.
std::string_view describe_class(TokenKind kind, const Words& so_far) {
  switch (kind) {
    case TokenKind::name: return "a name";
    case TokenKind::string: return "a quoted text";
    case TokenKind::integer: return "a whole number";
    case TokenKind::number: return "a number";
    // Only classes described earlier are in so_far, so this relies on names having a lower
    // terminal number than dotted names and formats.
    case TokenKind::compound: return std::ranges::count(so_far, "a name") ? "" : "a dotted name";
    case TokenKind::format: return std::ranges::count(so_far, "a name") ? "" : "a format";
    default: return "";
  }
}

std::string in_quotes(std::string_view text) { return '"' + std::string{text} + '"'; }

std::string listed(const Words& words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Gives "a", "a or b" or "a, b or c", and an empty text for no words.
    if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
    list += words[i];
  }
  return list;
}

/// How many characters must be added, dropped or changed to turn one word into the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough: row[j] is the distance from the part of a read so far to
  // the first j characters of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
  for (const char c : a) {
    std::size_t diagonal = row[0]++;
    for (std::size_t j = 1; j < row.size(); ++j) {
      const std::size_t changed = diagonal + (c != b[j - 1]);
      // The minimum is worked out from the old row[j] and the new row[j - 1] before the exchange.
      // The old row[j] then becomes the diagonal for the next column.
      diagonal = std::exchange(row[j], std::min({changed, row[j] + 1, row[j - 1] + 1}));
    }
  }
  return row.back();
}

/// A long list of keywords is cut down to those most like the word that was written.
Words shorten_keywords(Words keywords, const std::string& found) {
  if (keywords.size() <= kMostKeywords) return keywords;
  std::ranges::stable_sort(keywords, {}, [&](const std::string& word) {
    const auto common_start = std::ranges::mismatch(found, word).in1 - found.begin();
    // A shared beginning counts in a word's favour: for VA, VAR scores 1 - 2 = -1 and BY scores 2
    // - 0 = 2. The subtraction is unsigned, and without the cast a negative score would sort last
    // instead of first.
    return static_cast<int>(edit_distance(found, word) - common_start);
  });
  keywords.resize(kExamples);
  return {"a keyword (such as " + listed(keywords) + ")"};
}

/// So many signs are accepted only after an operand. One phrase then stands for all operators.
void sum_up_operators(Words& keywords, Words& signs) {
  if (signs.size() <= kMostPunctuation) return;
  // The phrase covers these words too, so they would otherwise be mentioned twice.
  std::erase_if(keywords,
                [](const auto& word) { return std::ranges::count(kOperatorWords, word); });
  // Separators and closing brackets are kept, as they are not operators. The signs are in quotes
  // by now, which does not disturb the search.
  std::erase_if(signs, [](const auto& sign) { return sign.find_first_of(",)]}") == sign.npos; });
  signs.insert(signs.begin(), "an operator");
}

std::string expected(Grammar grammar, const Trial& trial, const std::string& found) {
  Words all, keywords, signs;
  // The statement end is left out here and added after the loop, so that ";" comes last in the
  // list.
  for (GrammarSymbol terminal = kStatementEnd + 1; terminal < grammar.end_marker(); ++terminal) {
    if (!trial.accepts(terminal)) continue;
    const std::string_view text = grammar.text(terminal);
    if (grammar.is_class(terminal)) {
      const std::string_view description = describe_class(static_cast<TokenKind>(terminal), all);
      // A whole number is a number too, so the wider phrase replaces the narrower one.
      if (description == "a number") std::erase(all, "a whole number");
      if (!description.empty()) all.emplace_back(description);
    } else if (!starts_name(text.front())) {
      signs.push_back(in_quotes(text));
    } else if (!text.ends_with('$')) {  // those are the system's own
      keywords.emplace_back(text);
    }
  }
  // This comes before the shortening, so that operator words neither count towards the limit nor
  // turn up as examples.
  sum_up_operators(keywords, signs);
  std::ranges::move(shorten_keywords(keywords, upper_case(found)), std::back_inserter(all));
  std::ranges::move(signs, std::back_inserter(all));
  if (trial.accepts(kStatementEnd)) all.push_back(in_quotes(";"));
  return listed(all);
}

void report_invalid_token(const Token& token) {
  // The order matters: a lone quote must be caught by its length before the first character is
  // looked at, or it would pass for a bad date or time.
  if (token.text.starts_with("/*")) return log_error_at(token, Msg::open_comment);
  if (token.text.size() == 1) return log_error_at(token, Msg::open_quote);
  const Msg message = is_quote(token.text.front()) ? Msg::bad_moment : Msg::number_out_of_range;
  log_error_at(token, message, shown_text(token));
}

}  // namespace

void report_syntax_error(Grammar grammar, Symbols stack, const Token& found) {
  // Such a token is wrong in itself, whatever the grammar would accept, so no list of expectations
  // is made.
  if (found.kind == TokenKind::invalid) return report_invalid_token(found);
  const std::string text = shown_text(found);
  const std::string wanted = expected(grammar, Trial{grammar, stack}, text);
  if (found.at_end()) return log_error_at(found, Msg::unexpected_end, wanted);
  // A text that brings its own quotes is not put in quotes again.
  log_error_at(found, Msg::unexpected_token, wanted,
               is_quote(text.front()) ? text : in_quotes(text));
}

}  // namespace vyx::host
