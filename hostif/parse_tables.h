// The parse table block: the tables of one LL(1) grammar and the routines that the engine calls.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/services/tokenizer.h"

namespace vyx {

struct ParseTableBlock;

/// One call of a semantic routine, as it stands in a production.
struct Action {
  std::int16_t routine;
  std::span<const std::int16_t> arguments;

  /// An argument that was not given reads as 0.
  template <class T = int>
  T argument(std::size_t position = 0) const {
    return static_cast<T>(position < arguments.size() ? arguments[position] : 0);
  }
};

/// Answers the class as which a token is offered to the grammar. Where the grammar has no use for
/// that class, the token counts as what it is.
using TokenRoutine = TokenKind(ParseTableBlock&, const Token&);

/// Is given the lookahead, which is the stream's current token. It may read on in the stream; the
/// token that it leaves current then stands for the lookahead. It is still called after an error,
/// when the tokens need not be those of the production. A negative status fails the statement.
using SemanticRoutine = Status(ParseTableBlock&, const Token&, Action);

/// Terminals count from 1: the lexical classes, the keywords and punctuation in byte order, and the
/// end marker. The nonterminals follow them, and the actions count down from the top.
using GrammarSymbol = std::uint16_t;
inline constexpr GrammarSymbol kFirstAction = 0xFFFF;
constexpr bool is_action(GrammarSymbol symbol) { return symbol >= 0x8000; }

inline constexpr std::uint16_t kNoArguments = 0xFFFF;

/// The cost of a symbol that is never inserted or deleted.
inline constexpr std::uint16_t kNever = 127;

/// `argndx` and `argtbl` of a grammar with these actions and this length of shared lists.
template <std::size_t Actions, std::size_t Length>
struct ArgumentTables {
  std::array<std::uint16_t, Actions> argndx{};
  std::array<std::int16_t, Length> argtbl{};
};

/// Packs the actions' counted argument lists, one after another in `lists`: a list that equals an
/// earlier one is kept once, and an action without arguments has kNoArguments. Answers the length
/// of the packed lists, and writes them where `table` is not null.
template <std::size_t Actions>
constexpr std::size_t pack_lists(std::span<const std::int16_t> lists,
                                 std::array<std::uint16_t, Actions>& index, std::int16_t* table) {
  const auto list_at = [&](std::size_t at) { return lists.subspan(at, lists[at] + 1u); };
  std::size_t length = 0;
  for (std::size_t action = 0, at = 0; action < Actions; at += lists[at] + 1u, ++action) {
    const auto list = list_at(at);
    index[action] = kNoArguments;
    if (list.size() == 1) continue;
    for (std::size_t earlier = 0, from = 0; earlier < action; from += lists[from] + 1u, ++earlier) {
      if (std::ranges::equal(list_at(from), list)) index[action] = index[earlier];
      if (index[action] != kNoArguments) break;
    }
    if (index[action] != kNoArguments) continue;
    index[action] = static_cast<std::uint16_t>(length);
    if (table) std::ranges::copy(list, table + length);
    length += list.size();
  }
  return length;
}

template <std::size_t Actions>
constexpr std::size_t packed_length(std::span<const std::int16_t> lists) {
  std::array<std::uint16_t, Actions> index{};
  return pack_lists(lists, index, nullptr);
}

template <std::size_t Actions, std::size_t Length>
constexpr ArgumentTables<Actions, Length> pack_arguments(std::span<const std::int16_t> lists) {
  ArgumentTables<Actions, Length> tables;
  pack_lists(lists, tables.argndx, tables.argtbl.data());
  return tables;
}

/// What semantic routines tell the engine. It clears the bits at the start of each statement.
enum ParseStatus : std::uint16_t {
  kEndsAfterToken = 0x2,    // the statement ends with the lookahead, as after THEN, without a ";"
  kSourceRead = 0x4,        // the routine has read source text itself,
  kStatementEndRead = 0x8,  // up to the end of a statement
  kBadStyleElement = 0x100,
};

struct ParseTableBlock {
  std::uint16_t version = 1;
  GrammarSymbol start_symbol;
  std::uint16_t terminals;
  std::uint16_t predictions;  // the entries of `prslst`

  const GrammarSymbol* prdlst;  // each production's length, then its right side reversed
  const std::uint16_t* prdndx;  // by production: its place in `prdlst`
  const std::uint16_t* lhstbl;  // by production: its nonterminal, from 0
  const std::int16_t* prslst;   // production + 1; negative when the terminal only follows it
  const std::int16_t* prsndx;   // by nonterminal: the base of its row in `prslst`
  const std::uint16_t* actmap;  // by action: its routine
  const std::uint16_t* argndx;  // by action: its place in `argtbl`
  const std::int16_t* argtbl;   // counted argument lists
  const char* symtbl;           // the counted texts of the terminals
  const std::uint16_t* symndx;  // by terminal: its place in `symtbl`
  const std::uint16_t* symmap;  // by terminal: its token code
  const std::uint8_t* delcost;  // by terminal
  const std::uint8_t* inscost;  // by terminal, then by nonterminal
  const std::uint16_t* insndx;  // by nonterminal: its place in `instbl`
  const GrammarSymbol* instbl;  // counted cheapest terminal strings

  std::uint16_t never = kNever;
  std::uint16_t repair_limit = 63;  // what the tokens that one repair deletes may cost
  std::uint16_t insertion_words;    // the entries of `instbl`
  TokenRoutine* token_routine;
  SemanticRoutine* semantic_routine;
  void* context;  // for the semantic routine
  void* reserved_1[4];
  std::uint64_t classes;
  void* reserved_2;
  std::uint16_t status;  // ParseStatus bits
  bool failed;           // the last statement had an error; a semantic routine may set it too
  void* reserved_3[4];
  TokenStream* anchor;  // null stands for the task's stream
  void* reserved_4[10];

  std::string_view terminal_text(GrammarSymbol terminal) const {
    const char* counted = symtbl + symndx[terminal - 1];
    return {counted + 1, static_cast<std::size_t>(*counted)};
  }
};
static_assert(offsetof(ParseTableBlock, never) == 128 && offsetof(ParseTableBlock, classes) == 192);
static_assert(offsetof(ParseTableBlock, token_routine) == 136);
static_assert(offsetof(ParseTableBlock, status) == 208 && offsetof(ParseTableBlock, anchor) == 248);
static_assert(sizeof(ParseTableBlock) == 336);

}  // namespace vyx
