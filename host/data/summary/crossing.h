// Observations sorted into cells, one for each combination of the values of some classes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/data/summary/classifier.h"

namespace vyx::host {

using Cell = std::uint32_t;

struct CellRange {
  Cell first = 0;
  Cell last = 0;  // one past the end

  bool empty() const { return first == last; }
  bool operator==(const CellRange&) const = default;
};

/// Only cells with observations exist. They are numbered in the order of their keys, so the cells
/// that share their first values are neighbours.
class Crossing {
 public:
  /// The observations must outlast the crossing.
  Crossing(std::span<const Observation> observations, std::span<const Classifier* const> classes);
  Crossing(const Crossing&) = delete;

  Cell cell_count() const { return cell_count_; }
  std::span<const ValueNumber> key(Cell cell) const {
    return std::span{keys_}.subspan(cell * key_size_, key_size_);
  }

  /// The cells whose keys begin so.
  CellRange cells_under(std::span<const ValueNumber> start) const;

  /// Cell by cell, and within a cell in the order of the data.
  std::span<const Observation> observations(CellRange cells);

  /// Calls `visit(cell, observation)` in the order of the data. An observation with several
  /// labels is visited once for each of its cells.
  template <class Visit>
  void for_each(Visit visit) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) visit(cells_[i], entries_[i]);
  }

 private:
  std::vector<ValueNumber> repeat_for_each_label(const Classifier& by);
  template <class ValueAt>
  void split(std::size_t value_count, ValueAt value_at);
  void sort_by_cell();

  std::span<const Observation> entries_;
  std::vector<Observation> repeated_entries_;
  std::vector<Cell> cells_;  // of the entries
  Cell cell_count_;
  std::vector<ValueNumber> keys_;
  std::size_t key_size_ = 0;

  // Made when observations are first asked for.
  std::vector<Observation> by_cell_;
  std::vector<std::uint32_t> cell_starts_;
};

}  // namespace vyx::host
