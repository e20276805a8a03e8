// Least-cost repair of syntax errors.
#include "host/parse/syntax_errors.h"

namespace vyx::host {
namespace {

class RepairSearch {
 public:
  RepairSearch(Grammar grammar, Symbols stack) : grammar_(grammar), stack_(stack) {}

  /// Tries the insertions that could follow the given deletions and lead up to `wanted`.
  void try_insertions(const Repair& deletions, Symbols wanted) {
    complete_stack(deletions, wanted);
    insert_one_terminal(deletions, wanted);
  }

  std::optional<Repair> best;

 private:
  bool is_cheaper(int cost) const { return !best || cost < best->cost; }

  /// Makes up the cheapest string for one stack symbol after another, from none on.
  void complete_stack(Repair repair, Symbols wanted) {
    Trial trial{grammar_, stack_};
    for (auto top = stack_.rbegin(); top != stack_.rend() && is_cheaper(repair.cost); ++top) {
      if (is_action(*top)) continue;
      if (trial.accepts_any(wanted)) {
        best = std::move(repair);
        return;
      }
      if (grammar_.insertion_cost(*top) >= grammar_.never()) return;
      repair.cost += grammar_.insertion_cost(*top);
      const Symbols string =
          grammar_.is_terminal(*top) ? Symbols{&*top, 1} : grammar_.cheapest_string(*top);
      for (const GrammarSymbol terminal : string) {
        if (!trial.shift(terminal)) return;
        repair.insertions.push_back(terminal);
      }
    }
  }

  void insert_one_terminal(const Repair& deletions, Symbols wanted) {
    const Trial trial{grammar_, stack_};
    for (GrammarSymbol terminal = 1; terminal < grammar_.end_marker(); ++terminal) {
      const int cost = deletions.cost + grammar_.insertion_cost(terminal);
      if (is_cheaper(cost) && trial.accepts_both(terminal, wanted)) {
        best = Repair{deletions.deletions, {terminal}, cost};
      }
    }
  }

  Grammar grammar_;
  Symbols stack_;
};

}  // namespace

std::optional<Repair> cheapest_repair(Grammar grammar, Symbols stack,
                                      std::span<const Token> tokens) {
  RepairSearch search{grammar, stack};
  Repair deletions;
  for (const Token& token : tokens) {
    const std::vector<GrammarSymbol> readings = grammar.readings(token);
    search.try_insertions(deletions, readings);
    ++deletions.deletions;
    if (!readings.empty()) deletions.cost += grammar.deletion_cost(readings.back());
    if (deletions.cost > grammar.repair_limit()) break;
  }
  return search.best;
}

}  // namespace vyx::host
