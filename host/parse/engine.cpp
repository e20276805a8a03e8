// The table-driven LL(1) engine, which parses one statement of any grammar on a stack of its own.
#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/parse/syntax_errors.h"
#include "host/parse/token_stream.h"
#include "hostif/services/parsing.h"

namespace vyx::host {
namespace {

/// Enough for a few hundred levels of brackets in either grammar.
constexpr std::size_t kDeepestStack = 5000;

/// The tokens after a faulty one at which a repair may take up the parse again.
constexpr std::size_t kRepairWindow = 8;

TokenStream& stream_of(const ParseTableBlock& block) {
  return block.anchor ? *block.anchor : *xtanch();
}

class StatementParse {
 public:
  StatementParse(ParseTableBlock& block, ParseState& state)
      : block_(block), state_(state), grammar_(block), stream_(stream_of(block)) {}

  Status run() {
    block_.status = 0;
    state_.error = block_.failed = false;
    if (token().is(";") && !trial().accepts(kStatementEnd)) return Status::ok;

    while (!stack_.empty() && step()) {
    }
    if (!stack_.empty()) stream_.drop_statement();
    if (block_.status & kSourceRead) stream_.scan_state = ScanState::statements;
    return block_.failed ? Status::syntax_error : Status::ok;
  }

 private:
  const Token& token() const { return stream_.current(); }
  Trial trial() const { return {grammar_, stack_}; }
  void fail() { state_.error = block_.failed = true; }

  /// Takes a token or repairs an error. False when the statement has to be given up.
  bool step() {
    if (stack_.size() > kDeepestStack) {
      log_error_at(token(), Msg::nested_too_deeply);
      fail();
      return false;
    }
    if (ended_) return finish();
    const GrammarSymbol terminal = read_token();
    if (terminal == kNoTerminal) return repair();
    shift(terminal);
    move_past(terminal);
    return true;
  }

  /// Supplies the statement ends that the grammar still wants, and then the end marker.
  bool finish() {
    for (const GrammarSymbol terminal : {kStatementEnd, grammar_.end_marker()}) {
      if (!trial().accepts(terminal)) continue;
      shift(terminal);
      return true;
    }
    ended_ = false;
    block_.status &= ~kEndsAfterToken;
    if (!token().ends_statement()) stream_.next();
    return true;
  }

  /// Never moves beyond the statement's last token.
  void move_past(GrammarSymbol terminal) {
    at_first_token_ = false;
    ended_ = terminal == kStatementEnd || (block_.status & kEndsAfterToken);
    if (ended_ || token().ends_statement()) return;
    const bool has_dollar =
        token().kind == TokenKind::name && grammar_.text(terminal).ends_with('$');
    if (has_dollar && stream_.is_joined_to("$")) stream_.next();
    stream_.next();
  }

  /// The terminal as which the grammar accepts the current token, if it does.
  GrammarSymbol read_token() {
    const Trial here = trial();
    const TokenKind offered = block_.token_routine(block_, token());
    if (offered != token().kind && here.accepts(grammar_.class_terminal(offered))) {
      return grammar_.class_terminal(offered);
    }
    std::vector<GrammarSymbol> readings = grammar_.readings(token());
    std::erase_if(readings, [&](GrammarSymbol terminal) { return !here.accepts(terminal); });
    if (readings.empty()) return split_dollar_sign();
    const GrammarSymbol keyword = readings.front(), name = readings.back();
    return keyword != name && reads_as_name(keyword, name) ? name : keyword;
  }

  /// No word is reserved: where a word could be either, the token after it decides.
  bool reads_as_name(GrammarSymbol keyword, GrammarSymbol name) {
    const Token following = stream_.peek();
    const std::vector<GrammarSymbol> next = grammar_.readings(following);
    if (!trial().accepts_both(name, next)) return false;
    const bool marked = stream_.identifier_marks.find(following.text) != std::string::npos;
    return (at_first_token_ && marked) || !trial().accepts_both(keyword, next);
  }

  /// What looks like a character format may be "$" and a length.
  GrammarSymbol split_dollar_sign() {
    if (token().kind != TokenKind::format) return kNoTerminal;
    const auto sign =
        grammar_.readings({.kind = TokenKind::symbol, .text = token().text.substr(0, 1)});
    if (!trial().accepts_any(sign)) return kNoTerminal;
    stream_.split_current();
    return sign.front();
  }

  /// Predicts and runs actions until the terminal, which is known to be accepted, is matched.
  void shift(GrammarSymbol terminal) {
    for (Symbols right_side;;) {
      const GrammarSymbol top = stack_.back();
      stack_.pop_back();
      if (is_action(top)) {
        call(grammar_.action(top));
      } else if (!grammar_.is_terminal(top) && grammar_.predict(top, terminal, right_side)) {
        stack_.insert(stack_.end(), right_side.begin(), right_side.end());
      } else {
        return;
      }
    }
  }

  void call(Action action) {
    const Token lookahead = token();
    const Status status = block_.semantic_routine(block_, lookahead, action);
    if (failed(status) || block_.failed || state_.error) fail();
  }

  /// Only a statement's first syntax error is logged; the others mostly come from the repair.
  bool repair() {
    if (!std::exchange(reported_, true)) report_syntax_error(grammar_, stack_, token());
    fail();
    const auto repair = cheapest_repair(grammar_, stack_, stream_.upcoming(kRepairWindow));
    if (!repair && token().ends_statement()) return false;
    for (std::size_t n = repair ? repair->deletions : 1; n > 0; --n) stream_.next();
    if (!repair) return true;
    for (const GrammarSymbol terminal : repair->insertions) shift(terminal);
    block_.status &= ~kEndsAfterToken;
    return true;
  }

  ParseTableBlock& block_;
  ParseState& state_;
  const Grammar grammar_;
  TokenStream& stream_;
  std::vector<GrammarSymbol> stack_{block_.start_symbol};
  bool at_first_token_ = true;
  bool ended_ = false;
  bool reported_ = false;
};

TokenKind offer_token(ParseTableBlock& block, const Token& token) {
  if (token.kind == TokenKind::integer && stream_of(block).peek().is("*"))
    return TokenKind::iterator;
  if (token.kind == TokenKind::name && stream_of(block).peek().is(":"))
    return TokenKind::argument_tag;
  return token.kind;
}

ParseTableBlock* begin_statements(ParseTableBlock& block, TokenRoutine* tokens,
                                  SemanticRoutine* semantics) {
  block.token_routine = tokens;
  block.semantic_routine = semantics;
  return &block;
}

}  // namespace

void install_parse_engine(Session& host) {
  host.provide(xsproc, [](ParseTableBlock& block, ParseState& state, int) {
    return StatementParse{block, state}.run();
  });
  host.provide(xsstmti, begin_statements);
  host.provide(xsstmt, [](ParseTableBlock& block) { return xsproc(block, parse_state(), 0); });
  host.provide(xsstmte, [](ParseTableBlock& block) { begin_statements(block, nullptr, nullptr); });
  host.provide(xttk, offer_token);
  host.provide(wztxdotr, [] { return false; });  // terminals and source are both in UTF-8
}

}  // namespace vyx::host
