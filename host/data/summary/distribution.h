// The sorted values of some observations, which give the quantiles and the mode.
#pragma once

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

  /// `definition` is that of PCTLDEF=. Missing when there are no values.
  double statistic(Statistic which, int definition) const;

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
  Place place_of(double weight_below) const;
  double percentile(int percent, int definition) const;
  double mode() const;

  std::vector<Run> runs_;
  double total_weight_ = 0;
  double weighted_count_ = 0;  // of the observations whose weight is not 0
};

}  // namespace vyx::host
