// One run of the summary engine.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "host/data/data_set.h"
#include "host/data/summary/tally.h"
#include "hostif/summary.h"

namespace vyx::host {

/// The values that are left out, by class.
using Exclusions = std::map<int, std::vector<ValueNumber>>;

/// Crossings and tallies are made when first needed, and shared by the measures that can.
///
/// Where the table has tallied its observations by the combinations of the class variables'
/// values, the engine works with those combinations in place of the observations for as long as
/// what is asked comes out of them exactly as out of the observations: each cell of a crossing is
/// then one combination, whose moments were made by the same additions in the same order. When
/// something else is asked, the values are read, and the engine goes on with the observations. A
/// request for each observation reads the values at once, so that a file that cannot be read again
/// ends the run and not some later question.
class SummaryEngine final : public SummaryIndex {
 public:
  /// The tallies of the table, if they could serve the request; the values must be there if not.
  static const Tallies* tallies_for(const Table& table, const SummaryRequest& request,
                                    const Exclusions& exclusions);

  /// The variables of the request must exist, and the frequency and the weight be numeric.
  SummaryEngine(Table& table, SummaryRequest request, Exclusions exclusions,
                std::vector<std::size_t> by_starts, const Tallies* tallies);

  std::size_t by_group_count() const override { return by_starts_.size() - 1; }
  Status select_by_group(std::size_t by_group) override;
  Observation by_observation() const override { return by_observation_; }
  std::size_t observation_count() const override;
  std::size_t left_out() const override { return left_out_; }

  std::size_t class_count() const { return classes_.size(); }
  std::span<const ClassValue> values(int class_number) const override {
    return classes_[class_number].values();
  }
  bool occurs(std::span<const ClassPick> picks) override;
  /// An observation is known only from `observations`, which the engine has only without tallies.
  bool falls_under(Observation observation, std::span<const ClassPick> picks) const override;

  std::size_t group_count() const override { return group_count_; }
  std::span<const ValueNumber> key(std::size_t group) const override;
  std::span<const Observation> observations(std::size_t group) override;

  Result<MeasureId> add_measure(const Measure& measure) override;
  double statistic(MeasureId id, std::span<const ValueNumber> key) override;
  double detail(MeasureId id, Observation observation) override;

 private:
  /// A measure at one break level, with its last answer.
  struct Level {
    Tally* tally = nullptr;
    CellRange cells;
    double value = kMissing;
  };

  struct Gauge {
    Measure measure;
    Statistic statistic;  // of a percentage, the one whose share it is
    bool defined;
    Analysis analysis;
    std::vector<Level> levels;  // by the size of the key
  };

  static constexpr std::size_t kNowhere = SIZE_MAX;

  std::span<const double> numbers_of(int variable) const;
  std::size_t place_among(std::span<Column* const> columns, int variable) const;
  bool tallies_give(const Measure& measure) const;
  Status leave_tallies();
  Status observe();
  Gauge gauge_of(const Measure& measure) const;

  void gather_observations(std::size_t by_group);
  std::size_t observations_in(Observation entry) const;
  bool admits(Observation observation);
  void apply_exclusions();
  Status make_groups();
  Status complete_groups();

  Crossing& crossing_of(const std::vector<int>& class_numbers);
  Tally& tally_of(const Gauge& gauge, std::size_t key_size);
  double amount(Gauge& gauge, std::span<const ValueNumber> key);
  double finished(Gauge& gauge, double value);

  Table& table_;
  const Tallies* tallied_;  // while its combinations stand for the observations
  const SummaryRequest request_;
  const Exclusions exclusions_;
  const std::vector<std::size_t> by_starts_;
  Weighting weighting_;
  std::deque<Classifier> classes_;

  // Of the selected BY group.
  Observation by_observation_ = 0;
  std::size_t by_group_ = 0;
  std::vector<Observation> observations_;  // or combinations of the tallies
  std::size_t left_out_ = 0;
  std::map<std::vector<int>, Crossing> crossings_;
  std::list<std::map<std::vector<int>, Crossing>>
      crossings_of_tallies_;                                        // whose keys may be in use
  std::map<std::tuple<const Crossing*, int, int>, Tally> tallies_;  // with variable and weight
  std::vector<Gauge> gauges_;
  Crossing* rows_ = nullptr;
  std::size_t group_count_ = 0;
  std::vector<ValueNumber> complete_keys_;  // under COMPLETEROWS; else the groups are the cells

  std::vector<ValueNumber> sought_key_;
};

}  // namespace vyx::host
