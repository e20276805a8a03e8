// Look-ups in a grammar's tables, and trial parses.
#include "host/parse/parse_stack.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

namespace vyx::host {
namespace {

template <class T>
std::span<const T> counted_list(const T* count) {
  return {count + 1, static_cast<std::size_t>(*count)};
}

}  // namespace

GrammarSymbol Grammar::class_terminal(TokenKind kind) const {
  if (kind == TokenKind::end_of_input) return end_marker();
  const auto code = static_cast<GrammarSymbol>(kind);
  return is_class(code) ? code : kNoTerminal;
}

GrammarSymbol Grammar::find_word(std::string_view word) const {
  const auto words =
      std::views::iota(static_cast<GrammarSymbol>(block_->classes + 1), end_marker());
  const auto found =
      std::ranges::lower_bound(words, word, {}, [&](auto code) { return text(code); });
  return found != words.end() && text(*found) == word ? block_->symmap[*found - 1] : kNoTerminal;
}

std::vector<GrammarSymbol> Grammar::readings(const Token& token) const {
  std::vector<GrammarSymbol> terminals;
  if (token.kind == TokenKind::name) {
    const std::string word = upper_case(token.text);
    terminals = {find_word(word), find_word(word + '$')};
  }
  terminals.push_back(token.kind == TokenKind::symbol ? find_word(token.text)
                                                      : class_terminal(token.kind));
  std::erase(terminals, kNoTerminal);
  return terminals;
}

bool Grammar::predict(GrammarSymbol nonterminal, GrammarSymbol terminal,
                      Symbols& right_side) const {
  const int cell = block_->prsndx[row(nonterminal)] + terminal;
  if (cell < 0 || cell >= block_->predictions) return false;
  const int production = std::abs(block_->prslst[cell]) - 1;
  if (production < 0 || block_->lhstbl[production] != row(nonterminal)) return false;
  right_side = counted_list(block_->prdlst + block_->prdndx[production]);
  return true;
}

Action Grammar::action(GrammarSymbol symbol) const {
  const int number = kFirstAction - symbol;
  Action action{static_cast<std::int16_t>(block_->actmap[number])};
  const std::uint16_t list = block_->argndx[number];
  if (list != kNoArguments) action.arguments = counted_list(block_->argtbl + list);
  return action;
}

Symbols Grammar::cheapest_string(GrammarSymbol nonterminal) const {
  return counted_list(block_->instbl + block_->insndx[row(nonterminal)]);
}

GrammarSymbol Trial::pop() {
  GrammarSymbol top = kNoTerminal;
  if (!above_.empty()) {
    top = above_.back();
    above_.pop_back();
  } else if (!below_.empty()) {
    top = below_.back();
    below_ = below_.first(below_.size() - 1);
  }
  return top;
}

bool Trial::shift(GrammarSymbol terminal) {
  if (terminal == kNoTerminal) return false;
  for (Symbols right_side;;) {
    const GrammarSymbol top = pop();
    if (is_action(top)) continue;
    if (grammar_.is_terminal(top)) return top == terminal;
    if (!grammar_.predict(top, terminal, right_side)) return false;
    above_.insert(above_.end(), right_side.begin(), right_side.end());
  }
}

bool Trial::accepts_any(Symbols terminals) const {
  return std::ranges::any_of(terminals, [&](GrammarSymbol terminal) { return accepts(terminal); });
}

bool Trial::accepts_both(GrammarSymbol first, Symbols second) const {
  Trial after = *this;
  return after.shift(first) && after.accepts_any(second);
}

}  // namespace vyx::host
