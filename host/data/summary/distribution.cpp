// Exact quantiles. Each observation takes a stretch as long as its weight on a line, and a
// definition picks from the two at a point of that line; equal weights give the usual quantiles.
#include "host/data/summary/distribution.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <utility>

#include "host/data/summary/moments.h"

namespace vyx::host {
namespace {

/// The percent of a statistic that is one percentile, otherwise 0.
int percent_of(Statistic which) {
  using enum Statistic;
  constexpr std::pair<Statistic, int> kPercents[] = {
      {p1, 1},   {p5, 5},   {p10, 10}, {p20, 20}, {p25, 25},    {q1, 25},
      {p30, 30}, {p40, 40}, {p50, 50}, {p60, 60}, {median, 50}, {p70, 70},
      {p75, 75}, {q3, 75},  {p80, 80}, {p90, 90}, {p95, 95},    {p99, 99}};
  for (const auto& [statistic, percent] : kPercents)
    if (statistic == which) return percent;
  return 0;
}

// Weights like 0.1 do not add up exactly: points this close, as a share of the line, are the same.
constexpr double kFuzz = 1e-14;

}  // namespace

bool Distribution::gives(Statistic which) {
  return which == Statistic::mode || which == Statistic::qrange || percent_of(which) > 0;
}

void Distribution::assign(std::span<const Observation> observations, std::span<const double> values,
                          const Weighting& weighting) {
  values_.clear();
  selected_.clear();
  runs_.clear();
  if (weighting.is_uniform()) {
    values_.reserve(observations.size());
    for (const Observation observation : observations)
      if (!is_missing(values[observation])) values_.push_back(values[observation]);
    total_weight_ = weighted_count_ = static_cast<double>(values_.size());
    return;
  }

  for (const Observation at : observations)
    if (!is_missing(values[at]) && weighting.counts(at))
      runs_.push_back({values[at], weighting.weight(at), weighting.frequency(at)});
  std::ranges::sort(runs_, {}, [](const Run& run) { return std::pair{run.value, run.weight}; });
  CompensatedSum weight;
  weighted_count_ = 0;
  for (const Run& run : runs_) {
    weight.add(run.count * run.weight);
    if (run.weight > 0) weighted_count_ += run.count;
  }
  total_weight_ = weight.value();
}

void Distribution::append(Run run) {
  if (!runs_.empty() && runs_.back().value == run.value)
    runs_.back().count += run.count;
  else
    runs_.push_back(run);
}

void Distribution::sort_values() {
  std::ranges::sort(values_);
  for (const double value : values_) append({value, 1, 1});
  values_.clear();
  selected_.clear();
}

double Distribution::statistic(Statistic which, int definition) {
  if (which == Statistic::mode) return mode();
  if (!(total_weight_ > 0)) return kMissing;
  if (which == Statistic::qrange) {
    return percentile(percent_of(Statistic::q3), definition) -
           percentile(percent_of(Statistic::q1), definition);
  }
  return percentile(percent_of(which), definition);
}

Distribution::Place Distribution::place_of(double weight_below) {
  return values_.empty() ? place_in_runs(weight_below) : place_by_selection(weight_below);
}

/// Before the first observation and behind the last, both values are that observation's.
Distribution::Place Distribution::place_in_runs(double weight_below) const {
  const double fuzz = kFuzz * total_weight_;
  CompensatedSum passed;
  double rank = 0;
  double previous = kMissing;
  for (const auto& [value, weight, count] : runs_) {
    if (weight == 0) continue;
    const double within = std::max(weight_below - passed.value(), 0.0);
    const double whole = std::floor((within + fuzz) / weight);
    if (whole < count) {
      const double rest = within - whole * weight;
      const double beyond = rest <= fuzz                           ? 0
                            : std::fabs(rest - weight / 2) <= fuzz ? 0.5
                                                                   : rest / weight;
      return {rank + whole, beyond, whole > 0 || rank == 0 ? value : previous, value};
    }
    passed.add(count * weight);
    rank += count;
    previous = value;
  }
  return {rank, 0, previous, previous};
}

/// The place as the runs would give it, with each value a run of its own. A point falls at least a
/// hundredth of an observation away from a whole rank, or far closer to it than rounding reaches,
/// so the run of the point is that of the value of the point's rank.
Distribution::Place Distribution::place_by_selection(double weight_below) {
  const double fuzz = kFuzz * total_weight_;
  const double count = total_weight_;
  const double rank = std::floor(std::max(weight_below, 0.0) + fuzz);
  if (!(rank < count)) {
    const double last = select(values_.size() - 1);
    return {count, 0, last, last};
  }
  const auto position = static_cast<std::size_t>(rank);
  const double value = select(position);

  // The values before the point's are no greater; those that are less come before its run. Those
  // up to a selected value that is less need not be looked at.
  std::size_t from = 0;
  for (auto at = std::ranges::lower_bound(selected_, position); at != selected_.begin();) {
    if (values_[*--at] < value) {
      from = *at + 1;
      break;
    }
  }
  std::size_t below = from;
  double previous = from > 0 ? values_[from - 1] : -HUGE_VAL;
  for (std::size_t at = from; at < position; ++at) {
    if (values_[at] < value) {
      ++below;
      previous = std::max(previous, values_[at]);
    }
  }

  const double within = std::max(weight_below - static_cast<double>(below), 0.0);
  const double whole = std::floor(within + fuzz);
  const double rest = within - whole;
  const double beyond = rest <= fuzz ? 0 : std::fabs(rest - 0.5) <= fuzz ? 0.5 : rest;
  return {static_cast<double>(below) + whole, beyond, whole > 0 || below == 0 ? value : previous,
          value};
}

/// Puts the value of this rank, counted from 0, in its place, looking only between the places
/// already selected about it.
double Distribution::select(std::size_t position) {
  const auto after = std::ranges::lower_bound(selected_, position);
  if (after != selected_.end() && *after == position) return values_[position];
  const auto begin = values_.begin();
  const std::size_t first = after == selected_.begin() ? 0 : *std::prev(after) + 1;
  const std::size_t last = after == selected_.end() ? values_.size() : *after;
  std::nth_element(begin + first, begin + position, begin + last);
  selected_.insert(after, position);
  return values_[position];
}

double Distribution::percentile(int percent, int definition) {
  using enum PercentileDefinition;
  const auto way = static_cast<PercentileDefinition>(definition);
  const double mean_weight = total_weight_ / weighted_count_;
  const double length = total_weight_ + (way == interpolated_ahead ? mean_weight : 0);
  const auto [rank, beyond, value, next_value] = place_of(length * percent / 100);
  switch (way) {
    case interpolated:
    case interpolated_ahead: return std::lerp(value, next_value, beyond);
    case nearest:
      return beyond < 0.5 || (beyond == 0.5 && std::fmod(rank, 2) == 0) ? value : next_value;
    case next_up: return beyond == 0 ? value : next_value;
    case next_up_or_between:
    default: return beyond == 0 ? std::midpoint(value, next_value) : next_value;
  }
}

/// The lowest of the most frequent values. Weights do not make a value more frequent.
double Distribution::mode() {
  if (!values_.empty()) sort_values();
  double mode = kMissing, most = 0;
  double current = kMissing, count = 0;
  for (const Run& run : runs_) {
    count = run.value == current ? count + run.count : run.count;
    current = run.value;
    if (count > most) {
      most = count;
      mode = current;
    }
  }
  return mode;
}

}  // namespace vyx::host
