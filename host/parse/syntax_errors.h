// What the engine does about a token that the grammar does not accept: say so, and repair it.
#pragma once

#include <optional>

#include "host/parse/parse_stack.h"

namespace vyx::host {

/// Logs what was found and what was expected.
void report_syntax_error(Grammar grammar, Symbols stack, const Token& found);

struct Repair {
  std::size_t deletions = 0;
  std::vector<GrammarSymbol> insertions;
  int cost = 0;
};

/// The cheapest way to drop tokens and make up terminals so that the next token is accepted. The
/// tokens begin with the faulty one, and the last of them is never dropped.
std::optional<Repair> cheapest_repair(Grammar grammar, Symbols stack,
                                      std::span<const Token> tokens);

}  // namespace vyx::host
