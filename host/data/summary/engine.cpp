// The observations, classes and groups of a BY group.
#include "host/data/summary/engine.h"

#include <algorithm>
#include <numeric>

#include "host/kernel/log.h"
#include "hostif/invariant.h"

namespace vyx::host {
namespace {

// Selecting a BY group gathers its entries, numbers their class values, takes out the excluded
// ones and forms the groups from the crossing by the row classes. An entry is an observation, or a
// combination of class values while tallied_ is set, and a combination has to count for as many
// observations as it stands for. Crossings are built on demand from the entries as they are then,
// so the filtering must be over before the first is asked for. When the values themselves are
// needed, the tallies are dropped for good and the entries gathered anew.
constexpr std::size_t kMostCompleteRows = 50'000'000;

}  // namespace

const Tallies* SummaryEngine::tallies_for(const Table& table, const SummaryRequest& request,
                                          const Exclusions& exclusions) {
  const Tallies* tallies = table.tallies();
  // The combinations cover the whole table, so anything that narrows, splits or weights the
  // observations rules them out.
  if (!tallies || request.each_observation || !table.shows_all() || !request.by.empty() ||
      request.frequency != 0 || request.weight != 0 || !exclusions.empty())
    return nullptr;
  // Every combination must be one cell of a crossing by all the classes.
  std::vector<bool> covered(tallies->classed().size());
  for (const auto& [variable, options] : request.classes) {
    const auto place = std::ranges::find(tallies->classed(), variable, [](const Column* column) {
      return column->variable().number;
    });
    if (place == tallies->classed().end() || options.mlf) return nullptr;
    covered[place - tallies->classed().begin()] = true;
  }
  // With A and B tallied, a request for A alone leaves covered at {true, false}: one value of A
  // would be spread over several combinations, and the answer is null.
  return std::ranges::all_of(covered, std::identity{}) ? tallies : nullptr;
}

// weighting_ is filled from request_ and table_, so it must stay declared after both. The
// parameter request has been moved from by then. by_starts has one entry more than there are BY
// groups, the last being the end of the last group.
SummaryEngine::SummaryEngine(Table& table, SummaryRequest request, Exclusions exclusions,
                             std::vector<std::size_t> by_starts, const Tallies* tallies)
    : table_(table),
      tallied_(tallies),
      request_(std::move(request)),
      exclusions_(std::move(exclusions)),
      by_starts_(std::move(by_starts)),
      weighting_{numbers_of(request_.frequency), numbers_of(request_.weight),
                 request_.exclude_nonpositive_weights} {
  // No frequency variable is displaced here, since tallies_for refuses a request that has one.
  if (tallied_) weighting_.frequencies = tallied_->counts();
  for (const auto& [variable, options] : request_.classes) {
    Classifier& classifier =
        classes_.emplace_back(table_.column(variable), options, request_.missing);
    // These codes are indexed by combination. The place is a real one, because tallies_for found
    // each class among the tallied columns.
    if (tallied_)
      classifier.read_codes(tallied_->codes(place_among(tallied_->classed(), variable)));
  }
}

std::size_t SummaryEngine::place_among(std::span<Column* const> columns, int variable) const {
  for (std::size_t place = 0; place < columns.size(); ++place)
    if (columns[place]->variable().number == variable) return place;
  return kNowhere;
}

// Variables are numbered from 1. The number 0, for no variable, gives an empty span, as does one
// past the last column.
std::span<const double> SummaryEngine::numbers_of(int variable) const {
  if (variable < 1 || variable > table_.column_count()) return {};
  return table_.column(variable).values().numbers;
}

Status SummaryEngine::select_by_group(std::size_t by_group) {
  if (by_group >= by_group_count()) return Status::index_out_of_range;
  // Users go before what they use: gauges point to tallies, and tallies refer to crossings. The
  // MeasureIds given out so far index gauges_, so they end here and the measures must be added
  // again.
  gauges_.clear();
  tallies_.clear();
  crossings_.clear();
  crossings_of_tallies_.clear();
  gather_observations(by_group);
  for (Classifier& classifier : classes_) classifier.classify(observations_, weighting_);
  // A class of several values would be a cell of several combinations.
  if (tallied_ && !std::ranges::all_of(classes_, &Classifier::is_one_to_one)) {
    TRY(leave_tallies());
    // This recurses only once, as tallied_ is now null.
    return select_by_group(by_group);
  }
  apply_exclusions();
  return make_groups();
}

/// Reads the values, and has the classifiers read the codes of the observations.
Status SummaryEngine::leave_tallies() {
  // Reading comes first, so that on failure this method returns before it has changed a member.
  TRY(table_.keep_values());
  tallied_ = nullptr;
  // The counts are indexed by combination and would be misread with observation numbers.
  weighting_.frequencies = {};
  for (std::size_t i = 0; i < classes_.size(); ++i)
    classes_[i].read_codes(table_.column(request_.classes[i].variable).values().codes);
  return Status::ok;
}

/// Goes on with the observations, when the tallies cannot give what is asked. The classes stay as
/// they are, and the groups come out the same; the crossings of the tallies are kept, since the
/// keys of their cells may be in use.
Status SummaryEngine::observe() {
  TRY(leave_tallies());
  // Moving a map leaves its nodes where they are, and a list does not move its elements as it
  // grows, so spans into the old keys stay good.
  crossings_of_tallies_.push_back(std::move(crossings_));
  crossings_.clear();
  tallies_.clear();
  // There are no exclusions to apply again, since tallies_for accepts none.
  gather_observations(by_group_);
  rows_ = &crossing_of(request_.row_classes);
  // The levels still point to the tallies just cleared. Remaking each gauge from its own measure
  // empties them and keeps its MeasureId.
  for (Gauge& gauge : gauges_) gauge = gauge_of(gauge.measure);
  return Status::ok;
}

// An observation counts once here, whatever its frequency. Two combinations with counts 3 and 5
// make 8.
std::size_t SummaryEngine::observation_count() const {
  if (!tallied_) return observations_.size();
  std::size_t count = 0;
  for (const Observation combination : observations_) count += observations_in(combination);
  return count;
}

std::size_t SummaryEngine::observations_in(Observation entry) const {
  return tallied_ ? static_cast<std::size_t>(tallied_->counts()[entry]) : 1;
}

void SummaryEngine::gather_observations(std::size_t by_group) {
  by_group_ = by_group;
  const std::size_t first = by_starts_[by_group];
  if (tallied_) {
    // Without BY groups and a filter, the first observation is the first of the file.
    observations_.resize(tallied_->counts().size());
    std::iota(observations_.begin(), observations_.end(), 0);
    by_observation_ = 0;
  } else {
    // With by_starts_ of 0, 4 and 9, group 1 takes the five positions from 4 to 8.
    observations_.resize(by_starts_[by_group + 1] - first);
    for (std::size_t i = 0; i < observations_.size(); ++i)
      observations_[i] = table_.shown(first + i);
    // This is read before the filter below, so it may be an observation that is then left out.
    by_observation_ = observations_.empty() ? 0 : observations_.front();
  }

  left_out_ = 0;
  // The predicate is called once for each entry, which lets admits count in left_out_ as it goes.
  // Those that stay keep their order.
  if (!weighting_.is_uniform() || !std::ranges::all_of(classes_, &Classifier::admits_all))
    std::erase_if(observations_, [&](Observation observation) { return !admits(observation); });
}

/// Counts an observation that is left out for a missing value.
bool SummaryEngine::admits(Observation observation) {
  // What the weighting does not count is dropped without being added to left_out_, even where a
  // class value is missing too.
  if (!weighting_.counts(observation)) return false;
  bool admitted = true;
  for (const Classifier& classifier : classes_) {
    const Classifier::Verdict verdict = classifier.verdict(observation);
    if (verdict == Classifier::Verdict::missing) {
      left_out_ += observations_in(observation);
      return false;
    }
    // The loop goes on after a refusal, because a missing value in a later class must still be
    // counted.
    admitted &= verdict == Classifier::Verdict::admitted;
  }
  return admitted;
}

/// The classes were numbered before, so a value has the same number under every subset.
void SummaryEngine::apply_exclusions() {
  for (const auto& [class_number, values] : exclusions_) {
    Classifier& classifier = classes_[class_number];
    classifier.exclude(values);
    // An observation with several values of the class stays as long as one of them is left.
    std::erase_if(observations_, [&](Observation at) { return classifier.values_of(at).empty(); });
  }
}

Status SummaryEngine::make_groups() {
  rows_ = &crossing_of(request_.row_classes);
  group_count_ = rows_->cell_count();
  complete_keys_.clear();
  // Without any cell there is nothing to complete, and the BY group has no groups.
  return request_.complete_rows && group_count_ > 0 ? complete_groups() : Status::ok;
}

Status SummaryEngine::complete_groups() {
  std::vector<std::vector<ValueNumber>> choices;
  std::size_t count = 1;
  for (const int class_number : request_.row_classes) {
    const Classifier& classifier = classes_[class_number];
    std::vector<ValueNumber>& shown = choices.emplace_back();
    for (ValueNumber value = 0; value < classifier.values().size(); ++value)
      if (!classifier.is_excluded(value)) shown.push_back(value);
    count *= shown.size();
    // The limit is tested after each factor, so that many classes cannot wrap the product round
    // first. On failure complete_keys_ is still empty and the groups remain the cells.
    if (count > kMostCompleteRows) return failure(Status::too_many_rows, kMostCompleteRows);
  }

  group_count_ = count;
  complete_keys_.reserve(count * choices.size());
  for (std::size_t group = 0; group < count; ++group) {
    std::size_t run = count;
    for (const std::vector<ValueNumber>& shown : choices) {
      run /= shown.size();
      // The last class varies fastest. With 2 and 3 shown values count is 6 and run is 3, then 1:
      // group 4 takes place 4 / 3 % 2 = 1 of the first class and 4 / 1 % 3 = 1 of the second.
      complete_keys_.push_back(shown[group / run % shown.size()]);
    }
  }
  return Status::ok;
}

std::span<const ValueNumber> SummaryEngine::key(std::size_t group) const {
  // complete_keys_ is also empty when there are no row classes, and the crossing then gives the
  // key.
  if (complete_keys_.empty()) return rows_->key(static_cast<Cell>(group));
  const std::size_t size = request_.row_classes.size();
  return std::span{complete_keys_}.subspan(group * size, size);
}

std::span<const Observation> SummaryEngine::observations(std::size_t group) {
  VYX_INVARIANT(!tallied_, "the observations are asked for only once the values are read");
  if (tallied_) return {};
  const auto cell = static_cast<Cell>(group);
  // A completed group need not occur, so its key is looked up and may have no cells.
  return rows_->observations(complete_keys_.empty() ? CellRange{cell, cell + 1}
                                                    : rows_->cells_under(key(group)));
}

bool SummaryEngine::occurs(std::span<const ClassPick> picks) {
  std::vector<int> class_numbers;
  std::vector<ValueNumber> values;
  for (const auto [class_number, value] : picks) {
    class_numbers.push_back(class_number);
    values.push_back(value);
  }
  // The crossing is kept for later questions under the class numbers in the order of the picks;
  // another order makes another crossing.
  return !crossing_of(class_numbers).cells_under(values).empty();
}

// With no picks the answer is true, which detail relies on for a measure without ACROSS classes.
bool SummaryEngine::falls_under(Observation observation, std::span<const ClassPick> picks) const {
  return std::ranges::all_of(picks, [&](ClassPick pick) {
    return std::ranges::count(classes_[pick.class_number].values_of(observation), pick.value) > 0;
  });
}

Crossing& SummaryEngine::crossing_of(const std::vector<int>& class_numbers) {
  std::vector<const Classifier*> classes;
  for (const int class_number : class_numbers) classes.push_back(&classes_[class_number]);
  // A crossing that is already there is left alone, and a map does not move its nodes, so rows_
  // and the tallies can hold on to theirs as others are added.
  return crossings_.try_emplace(class_numbers, observations_, classes).first->second;
}

}  // namespace vyx::host
