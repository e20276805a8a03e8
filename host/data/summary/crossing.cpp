// A crossing starts as one cell, which is split by one class after the other.
#include "host/data/summary/crossing.h"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace vyx::host {
namespace {

// Both routines replace each of `cells` with the rank of `pair_at` of its position among the
// distinct pairs, and answer those pairs in order.

/// With a table of all pairs that are possible.
template <class PairAt>
std::vector<std::uint64_t> rank_by_table(std::vector<Cell>& cells, std::size_t possible,
                                         PairAt pair_at) {
  std::vector<Cell> ranks(possible);
  // Each cell is read by pair_at before it is overwritten with its pair. Pairs 4, 1, 4 of 6
  // possible mark places 1 and 4, which become ranks 0 and 1, so the cells end as 1, 0, 1.
  for (std::size_t i = 0; i < cells.size(); ++i) ranks[cells[i] = pair_at(i)] = 1;

  std::vector<std::uint64_t> pairs;
  for (std::size_t pair = 0; pair < possible; ++pair) {
    if (ranks[pair] == 0) continue;
    ranks[pair] = static_cast<Cell>(pairs.size());
    pairs.push_back(pair);
  }
  // If every possible pair occurs, each pair is already its own rank.
  if (pairs.size() < possible)
    for (Cell& cell : cells) cell = ranks[cell];
  return pairs;
}

/// By sorting the pairs that occur.
template <class PairAt>
std::vector<std::uint64_t> rank_by_sorting(std::vector<Cell>& cells, PairAt pair_at) {
  Numbering<std::uint64_t> distinct;
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = distinct.number_of(pair_at(i));

  std::vector<std::uint64_t> pairs = distinct.keys();
  std::ranges::sort(pairs);
  std::vector<Cell> ranks(pairs.size());
  // The first numbers follow appearance, and asking again for a known pair returns its number.
  // Pairs 9, 2, 9 are numbered 0, 1, 0; sorted, 2 has rank 0 and 9 has rank 1, which gives 1, 0,
  // 1.
  for (Cell rank = 0; rank < pairs.size(); ++rank) ranks[distinct.number_of(pairs[rank])] = rank;
  for (Cell& cell : cells) cell = ranks[cell];
  return pairs;
}

}  // namespace

Crossing::Crossing(std::span<const Observation> observations,
                   std::span<const Classifier* const> classes)
    : entries_(observations), cells_(observations.size()), cell_count_(!observations.empty()) {
  for (const Classifier* by : classes) {
    if (by->is_multilabel()) {
      const std::vector<ValueNumber> values = repeat_for_each_label(*by);
      split(by->values().size(), [&](std::size_t entry) { return values[entry]; });
    } else {
      split(by->values().size(), [&](std::size_t entry) { return by->value_of(entries_[entry]); });
    }
  }
}

/// Answers the value of each new entry.
std::vector<ValueNumber> Crossing::repeat_for_each_label(const Classifier& by) {
  std::vector<Observation> entries;
  std::vector<Cell> cells;
  std::vector<ValueNumber> values;
  for_each([&](Cell cell, Observation observation) {
    for (const ValueNumber value : by.values_of(observation)) {
      entries.push_back(observation);
      cells.push_back(cell);
      values.push_back(value);
    }
  });
  // The old entries and cells are read until the loop ends, so they are replaced only here, and
  // entries_ must then be pointed at the new storage. An observation left without a label has no
  // entry any more.
  repeated_entries_ = std::move(entries);
  entries_ = repeated_entries_;
  cells_ = std::move(cells);
  return values;
}

template <class ValueAt>
void Crossing::split(std::size_t value_count, ValueAt value_at) {
  // With 3 values, cell 2 and value 1 make pair 7, taken apart below as 7 / 3 and 7 % 3. Pairs
  // thus sort by cell first and then by value, which keeps the keys in order.
  const auto pair_at = [&](std::size_t i) { return cells_[i] * value_count + value_at(i); };
  const std::size_t possible = cell_count_ * value_count;
  // The table is used only while its size stays within twice the number of entries.
  const std::vector<std::uint64_t> pairs = possible <= 2 * entries_.size()
                                               ? rank_by_table(cells_, possible, pair_at)
                                               : rank_by_sorting(cells_, pair_at);
  std::vector<ValueNumber> keys;
  keys.reserve(pairs.size() * (key_size_ + 1));
  for (const std::uint64_t pair : pairs) {
    // The old keys and key size are still read here, so both change only after the loop.
    std::ranges::copy(key(static_cast<Cell>(pair / value_count)), std::back_inserter(keys));
    keys.push_back(static_cast<ValueNumber>(pair % value_count));
  }
  keys_ = std::move(keys);
  ++key_size_;
  cell_count_ = static_cast<Cell>(pairs.size());
}

CellRange Crossing::cells_under(std::span<const ValueNumber> start) const {
  const auto all = std::views::iota(Cell{0}, cell_count_);
  // Searching by halves works because cells are numbered in key order. Keys 0 1, 1 0, 1 2, 2 0
  // with start 1 give first 1 and last 3; an empty start gives all cells.
  const auto found =
      std::ranges::equal_range(all, start, std::ranges::lexicographical_compare,
                               [&](Cell cell) { return key(cell).first(start.size()); });
  return {static_cast<Cell>(found.begin() - all.begin()),
          static_cast<Cell>(found.end() - all.begin())};
}

std::span<const Observation> Crossing::observations(CellRange cells) {
  if (cell_starts_.empty()) sort_by_cell();
  return {by_cell_.data() + cell_starts_[cells.first], by_cell_.data() + cell_starts_[cells.last]};
}

void Crossing::sort_by_cell() {
  cell_starts_.assign(cell_count_ + 1, 0);
  // Counting one place further on makes the running sum give the starts: cells 1, 0, 1 lead to 0,
  // 1, 3, the last being the number of entries.
  for (const Cell cell : cells_) ++cell_starts_[cell + 1];
  std::partial_sum(cell_starts_.begin(), cell_starts_.end(), cell_starts_.begin());

  std::vector<std::uint32_t> next = cell_starts_;
  by_cell_.resize(entries_.size());
  for_each([&](Cell cell, Observation observation) { by_cell_[next[cell]++] = observation; });
}

}  // namespace vyx::host
