// Reading a parse table block: terminals, predictions, and trying out what a parse stack accepts.
#pragma once

#include <span>
#include <vector>

#include "hostif/parse_tables.h"

namespace vyx::host {

using Symbols = std::span<const GrammarSymbol>;

inline constexpr GrammarSymbol kNoTerminal = 0;
inline constexpr auto kStatementEnd = static_cast<GrammarSymbol>(TokenKind::statement_end);

class Grammar {
 public:
  explicit Grammar(const ParseTableBlock& block) : block_(&block) {}

  GrammarSymbol end_marker() const { return block_->terminals; }
  bool is_terminal(GrammarSymbol symbol) const { return symbol <= block_->terminals; }
  bool is_class(GrammarSymbol symbol) const { return symbol <= block_->classes; }
  std::string_view text(GrammarSymbol terminal) const { return block_->terminal_text(terminal); }

  /// The terminal of a kind of token, if the grammar has that class.
  GrammarSymbol class_terminal(TokenKind kind) const;

  /// The terminals that a token may stand for, the most particular first.
  std::vector<GrammarSymbol> readings(const Token& token) const;

  /// The reversed right side that replaces a nonterminal before a terminal; false when none does.
  bool predict(GrammarSymbol nonterminal, GrammarSymbol terminal, Symbols& right_side) const;

  Action action(GrammarSymbol symbol) const;

  int never() const { return block_->never; }
  int repair_limit() const { return block_->repair_limit; }
  int deletion_cost(GrammarSymbol terminal) const { return block_->delcost[terminal - 1]; }
  int insertion_cost(GrammarSymbol symbol) const { return block_->inscost[symbol - 1]; }
  Symbols cheapest_string(GrammarSymbol nonterminal) const;

 private:
  GrammarSymbol find_word(std::string_view word) const;
  int row(GrammarSymbol nonterminal) const { return nonterminal - block_->start_symbol; }

  const ParseTableBlock* block_;
};

/// A parse that goes on from a stack without changing it and without running actions.
class Trial {
 public:
  Trial(Grammar grammar, Symbols stack) : grammar_(grammar), below_(stack) {}

  /// Takes one terminal. After false the trial is of no further use.
  bool shift(GrammarSymbol terminal);

  bool accepts(GrammarSymbol terminal) const { return Trial{*this}.shift(terminal); }
  bool accepts_any(Symbols terminals) const;

  /// Whether `first` is accepted, and then one of `second`.
  bool accepts_both(GrammarSymbol first, Symbols second) const;

 private:
  GrammarSymbol pop();

  Grammar grammar_;
  Symbols below_;
  std::vector<GrammarSymbol> above_;
};

}  // namespace vyx::host
