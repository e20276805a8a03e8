// The measures of a summary: which cells a column's statistic is taken from, at each break level.
#include "host/data/summary/engine.h"

namespace vyx::host {

Result<MeasureId> SummaryEngine::add_measure(const Measure& measure) {
  if (tallied_ && !tallies_give(measure)) TRY(observe());
  gauges_.push_back(gauge_of(measure));
  return static_cast<MeasureId>(gauges_.size() - 1);
}

SummaryEngine::Gauge SummaryEngine::gauge_of(const Measure& measure) const {
  const Statistic statistic = measure.statistic == Statistic::pctn     ? Statistic::n
                              : measure.statistic == Statistic::pctsum ? Statistic::sum
                                                                       : measure.statistic;
  Analysis analysis{numbers_of(measure.variable),
                    {},
                    weighting_,
                    request_.divisor,
                    request_.percentile_definition};
  if (measure.weight != 0) analysis.weighting.weights = numbers_of(measure.weight);
  if (tallied_ && measure.variable != 0 && tallies_give(measure))
    analysis.tallied = tallied_->moments(place_among(tallied_->measured(), measure.variable));

  const bool counts = statistic == Statistic::n || statistic == Statistic::sumwgt;
  const bool has_values = !analysis.values.empty() || !analysis.tallied.empty();
  const bool defined =
      (!tallied_ || tallies_give(measure)) && (measure.variable == 0 ? counts : has_values);
  return {measure, statistic, defined, analysis,
          std::vector<Level>(request_.row_classes.size() + 1)};
}

/// Whether the tallies give a measure exactly: a statistic of moments, unweighted, over a crossing
/// of every class, of which each cell is one combination.
bool SummaryEngine::tallies_give(const Measure& measure) const {
  if (measure.weight != 0 || Distribution::gives(measure.statistic)) return false;
  if (measure.variable != 0 && place_among(tallied_->measured(), measure.variable) == kNowhere)
    return false;
  std::vector<bool> covered(tallied_->classed().size());
  const auto cover = [&](int class_number) {
    covered[place_among(tallied_->classed(), request_.classes[class_number].variable)] = true;
  };
  for (const ClassPick pick : measure.across) cover(pick.class_number);
  for (const int class_number : request_.row_classes) cover(class_number);
  return std::ranges::all_of(covered, std::identity{});
}

double SummaryEngine::statistic(MeasureId id, std::span<const ValueNumber> key) {
  Gauge& gauge = gauges_[static_cast<std::size_t>(id)];
  return gauge.defined ? finished(gauge, amount(gauge, key)) : kMissing;
}

double SummaryEngine::detail(MeasureId id, Observation observation) {
  if (tallied_) return kMissing;
  Gauge& gauge = gauges_[static_cast<std::size_t>(id)];
  if (!gauge.defined || !falls_under(observation, gauge.measure.across)) return kMissing;
  const Analysis& analysis = gauge.analysis;
  if (gauge.statistic == Statistic::sum && analysis.weighting.is_uniform())
    return finished(gauge, analysis.value(observation));
  return finished(gauge, analysis.statistic(gauge.statistic, observation));
}

/// Turns an amount into its share of the column's total, where that is what the measure shows.
double SummaryEngine::finished(Gauge& gauge, double value) {
  if (gauge.statistic == gauge.measure.statistic) return value;
  const double total = amount(gauge, {});
  return total != 0 ? value / total : kMissing;
}

double SummaryEngine::amount(Gauge& gauge, std::span<const ValueNumber> key) {
  Level& level = gauge.levels[key.size()];
  if (!level.tally) level.tally = &tally_of(gauge, key.size());

  sought_key_.clear();
  for (const ClassPick pick : gauge.measure.across) sought_key_.push_back(pick.value);
  sought_key_.insert(sought_key_.end(), key.begin(), key.end());
  const CellRange cells = level.tally->crossing().cells_under(sought_key_);
  if (cells.empty()) return gauge.measure.variable == 0 ? 0 : kMissing;

  if (cells != level.cells) level.value = level.tally->statistic(gauge.statistic, cells);
  level.cells = cells;
  return level.value;
}

/// The ACROSS classes come first, which makes the cells of any break neighbours. All levels share
/// the crossing by every row class, except that cells are never merged over a class with multiple
/// labels: an observation would count once for each label.
Tally& SummaryEngine::tally_of(const Gauge& gauge, std::size_t key_size) {
  std::vector<int> class_numbers;
  for (const ClassPick pick : gauge.measure.across) class_numbers.push_back(pick.class_number);
  for (std::size_t level = 0; level < request_.row_classes.size(); ++level) {
    const int class_number = request_.row_classes[level];
    if (level >= key_size && classes_[class_number].is_multilabel()) break;
    class_numbers.push_back(class_number);
  }
  Crossing& crossing = crossing_of(class_numbers);
  const std::tuple key{&crossing, gauge.measure.variable, gauge.measure.weight};
  return tallies_.try_emplace(key, crossing, gauge.analysis).first->second;
}

}  // namespace vyx::host
