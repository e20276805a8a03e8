// Computes the LL(1) predictions and the repair costs of a grammar, and packs them into tables.
#include "tools/tables.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>

namespace vyx::tools {
namespace {

using Kind = Symbol::Kind;

// Actions are numbered downwards from here and the other symbols upwards from 1, so one 16-bit
// word can hold either kind.
constexpr int kFirstAction = 0xFFFF;

int size_of(const auto& list) { return static_cast<int>(list.size()); }
int terminal_code(int index) { return index + 1; }

// With 10 terminals, terminal 0 is 1, nonterminal 0 is 11, and actions 0 and 2 are 65535 and
// 65533.
int code_of(const Grammar& grammar, Symbol symbol) {
  if (symbol.kind == Kind::action) return kFirstAction - symbol.index;
  return terminal_code(symbol.index) +
         (symbol.kind == Kind::terminal ? 0 : size_of(grammar.terminals));
}

/// A table of counted lists in which equal lists are stored once.
class SharedLists {
 public:
  explicit SharedLists(Table& table) : table_(table) {}

  // Answers the offset of the list's count. The offset is taken before anything is appended, so a
  // new list starts exactly there, and an equal list later gets the same offset. An empty list
  // takes one cell, a zero.
  int place_of(const Table& list) {
    const auto [entry, is_new] = places_.try_emplace(list, size_of(table_));
    if (is_new) {
      table_.push_back(size_of(list));
      table_.insert(table_.end(), list.begin(), list.end());
    }
    return entry->second;
  }

 private:
  Table& table_;
  std::map<Table, int> places_;
};

void add_terminals(const Grammar& grammar, Tables& tables) {
  for (const Terminal& terminal : grammar.terminals) {
    // symndx has no entry for this terminal yet, so its size is the terminal's index.
    tables.symmap.push_back(terminal_code(size_of(tables.symndx)));
    tables.symndx.push_back(size_of(tables.symtbl));
    // The text is stored behind its length: "IF" becomes 2, 'I', 'F', and symndx points at the 2.
    tables.symtbl.push_back(size_of(terminal.text));
    tables.symtbl.insert(tables.symtbl.end(), terminal.text.begin(), terminal.text.end());
    tables.delcost.push_back(terminal.deletion_cost);
    tables.inscost.push_back(terminal.insertion_cost);
  }
}

void add_productions(const Grammar& grammar, Tables& tables) {
  for (const auto& [left, right] : grammar.productions) {
    tables.lhstbl.push_back(left);
    tables.prdndx.push_back(size_of(tables.prdlst));
    tables.prdlst.push_back(size_of(right));
    // The symbols go in from right to left, so that a stack that takes them in table order ends
    // with the leftmost on top. An empty production is just the count 0.
    for (auto symbol = right.rbegin(); symbol != right.rend(); ++symbol) {
      tables.prdlst.push_back(code_of(grammar, *symbol));
    }
  }
}

// Predictions.

using Terminals = std::set<int>;

/// Answers whether the set grew.
bool add_all(Terminals& set, const Terminals& more) {
  const std::size_t before = set.size();
  set.insert(more.begin(), more.end());
  return set.size() != before;
}

/// What a string of symbols can begin with, and whether it can be empty.
struct Beginning {
  Terminals first;
  bool nullable = false;
};

class Analysis {
 public:
  explicit Analysis(const Grammar& grammar)
      : beginnings_(grammar.nonterminals.size()), follow_(grammar.nonterminals.size()) {
    // Each pass uses what the earlier ones found, since productions may refer to each other in any
    // order or to themselves. The sets only grow and the terminals are finite, so a pass without
    // change comes at last.
    for (bool changed = true; changed;) {
      changed = false;
      for (const Production& production : grammar.productions) {
        changed |= learn_beginning(production);
        changed |= learn_followers(production);
      }
    }
  }

  // Goes on past a symbol only while everything so far can be empty. An empty string, or one of
  // actions alone, is therefore nullable and begins with nothing.
  Beginning beginning(std::span<const Symbol> symbols) const {
    Beginning result;
    for (const auto [kind, index] : symbols) {
      if (kind == Kind::action) continue;
      const Beginning next =
          kind == Kind::terminal ? Beginning{{terminal_code(index)}} : beginnings_[index];
      add_all(result.first, next.first);
      if (!next.nullable) return result;
    }
    result.nullable = true;
    return result;
  }

  const Terminals& follow(int nonterminal) const { return follow_[nonterminal]; }

 private:
  bool learn_beginning(const Production& production) {
    const Beginning found = beginning(production.right);
    Beginning& known = beginnings_[production.left];
    const bool becomes_nullable = found.nullable && !known.nullable;
    known.nullable |= found.nullable;
    // add_all stands first because || would skip it whenever the nonterminal had just become
    // nullable, and the new terminals would wait for another pass.
    return add_all(known.first, found.first) || becomes_nullable;
  }

  bool learn_followers(const Production& production) {
    bool changed = false;
    for (std::span rest{production.right}; !rest.empty(); rest = rest.subspan(1)) {
      if (rest.front().kind != Kind::nonterminal) continue;
      Beginning after = beginning(rest.subspan(1));
      // When all that comes after the nonterminal can vanish, whatever follows the left side
      // follows it too. This also covers a nonterminal at the very end, where the rest is empty.
      if (after.nullable) add_all(after.first, follow_[production.left]);
      changed |= add_all(follow_[rest.front().index], after.first);
    }
    return changed;
  }

  std::vector<Beginning> beginnings_;
  // Filled from the productions alone: the end marker gets into a set only where a production
  // contains it.
  std::vector<Terminals> follow_;
};

/// The entries of one nonterminal, by terminal code.
using Row = std::map<int, int>;

/// Beginning with the terminal beats being followed by it. Of two productions that begin with it
/// the earlier wins, and of two nullable ones the later.
int settle(int earlier, int later) { return earlier > 0 ? earlier : later; }

std::vector<Row> predict(const Grammar& grammar, int& conflicts) {
  const Analysis analysis{grammar};
  std::vector<Row> rows(grammar.nonterminals.size());
  // A set of cells, so a cell that three productions claim counts as one conflict.
  std::set<std::pair<int, int>> contested;
  int entry = 0;
  for (const Production& production : grammar.productions) {
    const auto claim = [&](const Terminals& terminals, int value) {
      for (const int terminal : terminals) {
        const auto [cell, is_free] = rows[production.left].try_emplace(terminal, value);
        // A production that can both begin with the terminal and be empty before it claims the
        // cell twice, as 4 and then -4. That is no conflict, and the 4 stays.
        if (is_free || cell->second == -value) continue;
        contested.emplace(production.left, terminal);
        cell->second = settle(cell->second, value);
      }
    };
    const Beginning beginning = analysis.beginning(production.right);
    // Entries count from 1, which leaves 0 for an empty cell and the sign for the reason of the
    // choice: production n has its symbols at prdndx[n - 1], and -n means that it was chosen by
    // what follows it.
    claim(beginning.first, ++entry);
    if (beginning.nullable) claim(analysis.follow(production.left), -entry);
  }
  conflicts = size_of(contested);
  return rows;
}

/// Lays a row over the others at the first base where it meets none of their entries.
int overlay(const Row& row, Table& cells) {
  if (row.empty()) return 0;
  int base = -row.begin()->first;
  const auto collides = [&](const auto& entry) {
    return base + entry.first < size_of(cells) && cells[base + entry.first] != 0;
  };
  while (std::ranges::any_of(row, collides)) ++base;
  // The base may be negative: a row with terminals 3 and 5 starts at base -3 and fills cells 0 and
  // 2, or 1 and 3 if cell 0 or 2 is taken. The max keeps a short row from cutting off entries of
  // the others.
  cells.resize(std::max(size_of(cells), base + row.rbegin()->first + 1));
  for (const auto& [terminal, entry] : row) cells[base + terminal] = entry;
  return base;
}

void add_predictions(const Grammar& grammar, Tables& tables) {
  const std::vector<Row> rows = predict(grammar, tables.conflicts);
  Table fullest_first(rows.size());
  std::iota(fullest_first.begin(), fullest_first.end(), 0);
  // Full rows are the hardest to fit, so they go in while there is room, and sparse ones fill the
  // gaps. The stable sort keeps rows of equal size in grammar order, so the same grammar gives the
  // same tables.
  std::ranges::stable_sort(fullest_first, std::greater{},
                           [&](int row) { return rows[row].size(); });
  tables.prsndx.resize(rows.size());
  for (const int row : fullest_first) tables.prsndx[row] = overlay(rows[row], tables.prslst);
}

// Insertions.

struct Insertion {
  int cost = 0;
  Table terminals;
};
using Cheapest = std::vector<std::optional<Insertion>>;

/// Nothing while one of the production's nonterminals has no insertion yet.
std::optional<Insertion> insertion_of(const Grammar& grammar, const Production& production,
                                      const Cheapest& cheapest) {
  // A production that is empty or has only actions keeps this value, an insertion of no terminals
  // at cost 0, which is not the same as having none.
  Insertion total;
  for (const auto [kind, index] : production.right) {
    if (kind == Kind::action) continue;
    const auto part = kind == Kind::nonterminal ? cheapest[index]
                                                : Insertion{grammar.terminals[index].insertion_cost,
                                                            {terminal_code(index)}};
    if (!part) return std::nullopt;
    total.cost += part->cost;
    total.terminals.insert(total.terminals.end(), part->terminals.begin(), part->terminals.end());
  }
  return total;
}

void add_insertions(const Grammar& grammar, Tables& tables) {
  Cheapest cheapest(grammar.nonterminals.size());
  for (bool changed = true; changed;) {
    changed = false;
    for (const Production& production : grammar.productions) {
      auto found = insertion_of(grammar, production, cheapest);
      auto& known = cheapest[production.left];
      // Only a strictly lower cost replaces what is known. On a tie the insertion found first
      // stays, and equal costs can't keep the loop going.
      if (!found || (known && known->cost <= found->cost)) continue;
      known = std::move(found);
      changed = true;
    }
  }

  SharedLists strings{tables.instbl};
  const int empty = strings.place_of({});
  for (const auto& insertion : cheapest) {
    // A nonterminal that reaches no string of terminals, or only strings costing 127 or more, gets
    // kNever and the shared empty list.
    const bool possible = insertion && insertion->cost < kNever;
    // The nonterminals' costs go behind those of the terminals, so the cost of any symbol code c
    // is at inscost[c - 1].
    tables.inscost.push_back(possible ? insertion->cost : kNever);
    tables.insndx.push_back(possible ? strings.place_of(insertion->terminals) : empty);
  }
}

}  // namespace

Tables make_tables(const Grammar& grammar) {
  Tables tables;
  // This must run before add_insertions, because both append to inscost and the terminals have the
  // lower codes.
  add_terminals(grammar, tables);
  add_productions(grammar, tables);
  add_predictions(grammar, tables);
  add_insertions(grammar, tables);
  return tables;
}

}  // namespace vyx::tools
