// The sums behind every statistic that needs no sorting. They grow by one value, or by merging.
#pragma once

#include <algorithm>
#include <limits>

#include "hostif/codes.h"
#include "hostif/model/templates.h"

namespace vyx::host {

/// A sum that keeps what each addition rounds away.
class CompensatedSum {
 public:
  void add(double term) {
    const double sum = sum_ + term;
    const double taken = sum - sum_;
    lost_ += (sum_ - (sum - taken)) + (term - taken);
    sum_ = sum;
  }

  void add(const CompensatedSum& other) {
    add(other.sum_);
    lost_ += other.lost_;
  }

  double value() const { return sum_ + lost_; }

 private:
  double sum_ = 0;
  double lost_ = 0;
};

/// Squares are summed about a running mean, which is measured from the first value, so that a large
/// common offset costs no precision.
class Moments {
 public:
  void add(double value, double frequency, double weight) {
    if (is_missing(value)) {
      missing_ += frequency;
      return;
    }
    count_ += frequency;
    min_ = std::min(min_, value);
    max_ = std::max(max_, value);
    weight *= frequency;
    sum_.add(weight * value);
    squares_ += weight * value * value;
    move_mean(value, 0, weight);
  }

  void add(const Moments& other);

  /// Missing where it is not defined, and for a statistic that is not made of moments.
  double statistic(Statistic which, VarianceDivisor divisor) const;

 private:
  /// Takes in so much weight at `origin + offset`.
  void move_mean(double origin, double offset, double weight) {
    if (weight == 0) return;
    if (weight_ == 0) origin_ = origin;
    const double deviation = (origin - origin_) + offset - running_mean_;
    const double step = deviation * (weight / (weight_ + weight));
    centred_squares_ += weight_ * deviation * step;
    running_mean_ += step;
    weight_ += weight;
  }

  double mean() const;
  double variance(VarianceDivisor divisor) const;
  double standard_error(VarianceDivisor divisor) const;
  double t_probability(VarianceDivisor divisor) const;
  double of_some_values(Statistic which, VarianceDivisor divisor) const;

  double count_ = 0;
  double missing_ = 0;
  double weight_ = 0;
  CompensatedSum sum_;
  double squares_ = 0;
  double origin_ = 0;
  double running_mean_ = 0;  // from the origin
  double centred_squares_ = 0;
  double min_ = std::numeric_limits<double>::infinity();
  double max_ = -std::numeric_limits<double>::infinity();
};

}  // namespace vyx::host
