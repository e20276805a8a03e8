// A token stream: a source text, and over it the runs of pushed lines that are open.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/parse/source_text.h"

namespace vyx {

/// A stretch of a source text.
struct SourceSpan {
  std::shared_ptr<const SourceText> source;
  std::size_t begin = 0;
  std::size_t end = 0;
};

class TokenStream {
 public:
  /// Puts a source text in place of all that the stream had to read.
  void open(std::string_view name, std::string_view text);

  void begin_run() { inputs_.emplace_back(); }
  void push_line(std::string_view line) { inputs_.back().pushed.emplace_back(line); }
  void end_run();

  const Token& current() const { return inputs_.back().current; }
  const Token& next();
  Token peek() { return scan(input().rest).token; }

  /// The current token and at most so many after it, up to the end of the statement.
  std::vector<Token> upcoming(std::size_t most);

  /// Whether the next token is that symbol and touches the current one.
  bool is_joined_to(std::string_view symbol);

  /// Leaves only the first character of the current token in it; the rest is read again.
  void split_current();

  /// Makes a word current that does not stand in the text.
  void imply_word(std::string_view word);

  StatementStart start_statement();
  void drop_statement();
  void capture_into(std::string* text);

  std::set<TokenOption> options;
  ScanState scan_state = ScanState::statements;
  std::string identifier_marks = "={[:";
  std::string_view label;

 private:
  struct Input {
    std::vector<std::string> pushed;  // until the first token is read
    SourceSpan rest;
    Token current;
  };
  struct Scanned {
    Token token;
    std::size_t end;
  };
  struct Capture {
    std::string* receiver = nullptr;  // which may empty its text at any time
    std::string all;
    SourceSpan span;
  };

  Input& input();
  Scanned scan(const SourceSpan& rest) const;
  void record(std::string_view gap, const Token& token);

  std::vector<Input> inputs_{1};
  Capture capture_;
};

}  // namespace vyx
