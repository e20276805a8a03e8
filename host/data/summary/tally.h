// One variable under one weighting, summarized over the cells of a crossing.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/data/summary/crossing.h"
#include "host/data/summary/distribution.h"
#include "host/data/summary/moments.h"

namespace vyx::host {

/// What a statistic is taken of.
struct Analysis {
  /// Without a variable every observation has the value 1, and so can be counted.
  double value(Observation observation) const { return values.empty() ? 1 : values[observation]; }

  double statistic(Statistic which, Observation observation) const;

  std::span<const double> values;
  // When the entries of the crossing are the combinations of tallies, each of one cell: their
  // moments, in place of the values.
  std::span<const Moments> tallied;
  Weighting weighting;
  VarianceDivisor divisor;
  int percentile_definition;
};

/// One pass over the observations gives the moments of every cell; those of a range are merged.
class Tally {
 public:
  Tally(Crossing& crossing, const Analysis& analysis) : crossing_(crossing), analysis_(analysis) {}

  const Crossing& crossing() const { return crossing_; }
  double statistic(Statistic which, CellRange cells);

 private:
  Moments moments_of(CellRange cells);
  Distribution& distribution_of(CellRange cells);
  void accumulate();

  Crossing& crossing_;
  Analysis analysis_;
  std::vector<Moments> moments_;  // by cell, once they are needed

  // The columns of a row ask for the same cells in turn, so the values last gathered are kept.
  Distribution distribution_;
  std::optional<CellRange> gathered_cells_;
};

}  // namespace vyx::host
