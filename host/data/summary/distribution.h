// The values of some observations, which give the quantiles and the mode.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "host/data/summary/weighting.h"

namespace vyx::host {

class Distribution {
 public:
  /// Whether a statistic needs the values in order.
  static bool gives(Statistic which);

  /// Takes the values of these observations in place of any before.
  void assign(std::span<const Observation> observations, std::span<const double> values,
              const Weighting& weighting);

  /// `definition` is that of PCTLDEF=. Missing when there are no values. Under equal weights the
  /// values are put in order only as far as a statistic needs.
  double statistic(Statistic which, int definition);

 private:
  /// So many observations of one value and one weight.
  struct Run {
    double value;
    double weight;
    double count;
  };

  /// A point between the observation of a rank, counted from 1, and the next.
  struct Place {
    double rank;
    double beyond;  // from 0 to below 1
    double value;
    double next_value;
  };

  void append(Run run);
  void sort_values();
  Place place_of(double weight_below);
  Place place_in_runs(double weight_below) const;
  Place place_by_selection(double weight_below);
  double select(std::size_t position);
  double percentile(int percent, int definition);
  double mode();

  // Under equal weights, the values that are not missing, each in its place of the sorted order
  // at the positions selected so far (ascending), and between them in no order.
  std::vector<double> values_;
  std::vector<std::size_t> selected_;
  // Otherwise, and once the values are sorted, the sorted runs; the values are then left empty.
  std::vector<Run> runs_;
  double total_weight_ = 0;
  double weighted_count_ = 0;  // of the observations whose weight is not 0
};

}  // namespace vyx::host
