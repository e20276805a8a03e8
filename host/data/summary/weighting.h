// How much an observation counts: FREQ, WEIGHT and EXCLNPWGT.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "hostif/services/data_sets.h"

namespace vyx::host {

struct Weighting {
  /// An observation is as good as absent when its frequency is missing or below 1, when its weight
  /// is missing, or when that is not positive and such weights are excluded.
  bool counts(Observation observation) const {
    if (!frequencies.empty() && !(frequencies[observation] >= 1)) return false;
    if (weights.empty()) return true;
    return exclude_nonpositive ? weights[observation] > 0 : !is_missing(weights[observation]);
  }

  /// How many observations one stands for.
  double frequency(Observation observation) const {
    return frequencies.empty() ? 1 : std::trunc(frequencies[observation]);
  }

  /// A negative weight counts as 0.
  double weight(Observation observation) const {
    return weights.empty() ? 1 : std::max(weights[observation], 0.0);
  }

  bool is_uniform() const { return frequencies.empty() && weights.empty(); }

  // Each is empty when there is no such variable.
  std::span<const double> frequencies;
  std::span<const double> weights;
  bool exclude_nonpositive = false;
};

}  // namespace vyx::host
