// Statistics of a range of cells, and of a single observation.
#include "host/data/summary/tally.h"

namespace vyx::host {

// Computes a statistic by one of two routes. Those that Distribution gives need the values
// themselves, gathered for the range; the others come from Moments, which merge across cells. The
// moments of every cell are accumulated at the first request and kept, while only the last range's
// distribution is. A single observation takes the same two routes, without the crossing.
double Analysis::statistic(Statistic which, Observation observation) const {
  if (Distribution::gives(which)) {
    Distribution alone;
    alone.assign({&observation, 1}, values, weighting);
    return alone.statistic(which, percentile_definition);
  }
  Moments alone;
  // An observation that does not count leaves the moments empty, as for a range without
  // observations.
  if (weighting.counts(observation))
    alone.add(value(observation), weighting.frequency(observation), weighting.weight(observation));
  return alone.statistic(which, divisor);
}

double Tally::statistic(Statistic which, CellRange cells) {
  if (Distribution::gives(which))
    return distribution_of(cells).statistic(which, analysis_.percentile_definition);
  return moments_of(cells).statistic(which, analysis_.divisor);
}

Moments Tally::moments_of(CellRange cells) {
  if (moments_.empty()) accumulate();
  Moments merged;
  for (Cell cell = cells.first; cell != cells.last; ++cell) merged.add(moments_[cell]);
  return merged;
}

Distribution& Tally::distribution_of(CellRange cells) {
  // Before the first call the optional is empty and so differs from every range.
  if (gathered_cells_ != cells)
    distribution_.assign(crossing_.observations(cells), analysis_.values, analysis_.weighting);
  gathered_cells_ = cells;
  return distribution_;
}

void Tally::accumulate() {
  moments_.resize(crossing_.cell_count());
  if (!analysis_.tallied.empty()) {
    crossing_.for_each([&](Cell cell, Observation combination) {
      // A plain assignment keeps one combination per cell, so entries must not share a cell.
      moments_[cell] = analysis_.tallied[combination];
    });
    return;
  }
  const Weighting& weighting = analysis_.weighting;
  // Without either variable every observation counts once, so the test for each is skipped.
  if (weighting.is_uniform()) {
    crossing_.for_each(
        [&](Cell cell, Observation at) { moments_[cell].add(analysis_.value(at), 1, 1); });
    return;
  }
  crossing_.for_each([&](Cell cell, Observation at) {
    if (weighting.counts(at))
      moments_[cell].add(analysis_.value(at), weighting.frequency(at), weighting.weight(at));
  });
}

}  // namespace vyx::host
