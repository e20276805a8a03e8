// The statistics that come from moments. A division by zero makes one missing.
#include "host/data/summary/moments.h"

#include <boost/math/special_functions/beta.hpp>
#include <cmath>

namespace vyx::host {

// Sums built apart are merged here, and finished sums are turned into statistics. Merging adds up
// the plain sums and joins the centred squares through move_mean, which takes the other side as a
// single value of its whole weight at its mean. A request for a statistic answers the counts and
// the weight at once, sends the rest through of_some_values, and makes any result that is not
// finite missing.
void Moments::add(const Moments& other) {
  count_ += other.count_;
  missing_ += other.missing_;
  min_ = std::min(min_, other.min_);
  max_ = std::max(max_, other.max_);
  sum_.add(other.sum_);
  squares_ += other.squares_;
  centred_squares_ += other.centred_squares_;
  move_mean(other.origin_, other.running_mean_, other.weight_);
}

double Moments::statistic(Statistic which, VarianceDivisor divisor) const {
  if (which == Statistic::n) return count_;
  if (which == Statistic::nmiss) return missing_;
  if (which == Statistic::sumwgt) return weight_;
  // Without values min_ and max_ are still infinite, and a sum is missing, not 0.
  const double value = count_ > 0 ? of_some_values(which, divisor) : kMissing;
  return std::isfinite(value) ? value : kMissing;
}

double Moments::of_some_values(Statistic which, VarianceDivisor divisor) const {
  switch (which) {
    case Statistic::sum: return sum_.value();
    case Statistic::mean: return mean();
    case Statistic::min: return min_;
    case Statistic::max: return max_;
    case Statistic::range: return max_ - min_;
    case Statistic::uss: return squares_;
    case Statistic::css: return centred_squares_;
    case Statistic::var: return variance(divisor);
    case Statistic::std_dev: return std::sqrt(variance(divisor));
    case Statistic::std_err: return standard_error(divisor);
    case Statistic::cv: return 100 * std::sqrt(variance(divisor)) / mean();
    case Statistic::t: return mean() / standard_error(divisor);
    case Statistic::prt:
    case Statistic::probt: return t_probability(divisor);
    default: return kMissing;
  }
}

/// Rounding must not carry the mean of equal values away from them.
double Moments::mean() const {
  // Values of weight 0 are counted but add no weight, so weight_ can be 0 while count_ is not.
  return weight_ > 0 ? std::clamp(sum_.value() / weight_, min_, max_) : kMissing;
}

double Moments::variance(VarianceDivisor divisor) const {
  const bool by_weight = divisor == VarianceDivisor::weight || divisor == VarianceDivisor::wdf;
  const bool less_one = divisor == VarianceDivisor::df || divisor == VarianceDivisor::wdf;
  // For 5 observations of total weight 8, df gives 4, wdf 7 and weight 8. A single observation
  // under df gives 0, and so no variance.
  const double size = (by_weight ? weight_ : count_) - less_one;
  return size > 0 && weight_ > 0 ? centred_squares_ / size : kMissing;
}

double Moments::standard_error(VarianceDivisor divisor) const {
  return std::sqrt(variance(divisor) / weight_);
}

/// Both tails of Student's distribution. Of the two forms, each is exact where its ratio is small.
double Moments::t_probability(VarianceDivisor divisor) const {
  const double square = std::pow(mean() / standard_error(divisor), 2);
  const double freedom = count_ - 1;
  // Equal values have a standard error of 0, which makes the square infinite or undefined; this
  // test catches both.
  if (!std::isfinite(square + freedom) || freedom < 1) return kMissing;
  // The ratio handed over never exceeds one half. With 10 degrees of freedom, t = 4 gives 10 / 26
  // here, and t = 2 gives 4 / 14 below.
  if (square > freedom) return boost::math::ibeta(freedom / 2, 0.5, freedom / (freedom + square));
  return boost::math::ibetac(0.5, freedom / 2, square / (freedom + square));
}

}  // namespace vyx::host
