// Classing by formatted value, the classes that a user format brings, and ORDER=.
#include "host/data/summary/classifier.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "host/data/formats/formats.h"
#include "host/data/summary/ordering.h"

namespace vyx::host {
namespace {

// Turns each distinct value of a column into a code, judges and formats by code, and gathers the
// codes into classes numbered in report order. The constructor settles codes and verdicts once;
// classify then counts the codes of the given observations, lets a Finder collect classes by label
// or by value, sorts them and renumbers the codes to match. Lookups go from an observation through
// its code to the class, so they hold for the observations classified last. Excluding a class
// later unhooks it from its codes without renumbering the rest.
bool is_lower(const ClassValue& a, const ClassValue& b) {
  const auto order = compare(a.number, b.number);
  return order != 0 ? order < 0 : compare(a.text, b.text) < 0;
}

std::string without_padding(std::string text) {
  text.resize(trimmed(text).size());
  return text;
}

/// The values that may stand for a range: its bounds, and where they are numbers, a number just
/// inside each and one between the two, which serve where a bound is open or shown otherwise.
std::vector<UserFormat::Value> candidates_of(const UserFormat::Range& range, bool numeric) {
  std::vector<UserFormat::Value> candidates;
  for (const auto& bound : {range.start, range.end}) {
    if (bound) candidates.push_back(*bound);
  }
  if (!numeric) return candidates;
  const auto bound_or = [](const std::optional<UserFormat::Value>& bound, double open) {
    return bound ? std::get<double>(*bound) : open;
  };
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double low = bound_or(range.start, -kInfinity), high = bound_or(range.end, kInfinity);
  // For 1 to 5 these are the numbers next to 1 and to 5, and 3. Halving before adding keeps large
  // bounds from overflowing. With both ends open the middle is not a number and is dropped, while
  // the neighbours of infinity are the largest finite numbers and stay.
  for (const double inside :
       {std::nextafter(low, high), std::nextafter(high, low), low / 2 + high / 2}) {
    if (std::isfinite(inside)) candidates.emplace_back(inside);
  }
  return candidates;
}

ClassValue class_value_of(const UserFormat::Value& bound) {
  if (const double* number = std::get_if<double>(&bound)) return ClassValue{.number = *number};
  return ClassValue{.number = kMissing, .text = std::get<std::string>(bound)};
}

}  // namespace

struct Classifier::Found {
  ClassValue value;
  double count = 0;
};

/// The classes in the order in which they turn up.
class Classifier::Finder {
 public:
  ValueNumber add(std::string label, ClassValue value, double count) {
    value.label = std::move(label);
    found.push_back({std::move(value), count});
    return static_cast<ValueNumber>(found.size() - 1);
  }

  /// Adds to the class of that label, which keeps the lowest of its observations' values.
  ValueNumber merge(std::string label, ClassValue value, double count) {
    // The size entered here is the number that add then hands out, so the map and the list agree.
    const auto [entry, fresh] = by_label_.try_emplace(label, found.size());
    if (fresh) return add(std::move(label), std::move(value), count);

    Found& known = found[entry->second];
    // A class with no count holds only a value from preload, which the first counted value
    // replaces even if it is higher. Preloaded with 1, then meeting 4 and 3, a class ends with 3.
    if (count > 0 && (known.count == 0 || is_lower(value, known.value)))
      known.value = {std::move(label), value.number, value.text};
    known.count += count;
    return entry->second;
  }

  std::vector<Found> found;

 private:
  std::unordered_map<std::string, ValueNumber> by_label_;
};

Classifier::Classifier(const Column& column, const ClassVariable& options, bool missing_is_a_class)
    : options_(options),
      user_format_(user_format_of(options.format)),
      numeric_(column.variable().is_numeric()),
      by_value_(numeric_ && options.format <= 0),
      multilabel_(user_format_ && options.mlf),
      codes_(column.values().codes),
      texts_(column.values().texts) {
  // Has to come first: for a numeric column it fills numbers_ and codes_, on which the code count
  // and the verdicts below rest.
  if (numeric_) encode_numbers(column.values().numbers);
  const std::size_t code_count = numeric_ ? numbers_.size() : texts_.size();
  for (Code code = 0; code < code_count; ++code) {
    verdicts_.push_back(judge(code, missing_is_a_class || options.missing));
    admits_all_ &= verdicts_.back() == Verdict::admitted;
  }
  count_by_code_.resize(code_count);
  if (multilabel_)
    values_by_code_.resize(code_count);
  else
    value_by_code_.resize(code_count, kNone);
}

void Classifier::encode_numbers(std::span<const double> numbers) {
  Numbering<std::uint64_t> distinct;
  number_codes_.reserve(numbers.size());
  // Adding zero makes a negative zero positive, so that equal numbers have equal bits.
  for (const double number : numbers)
    number_codes_.push_back(distinct.number_of(std::bit_cast<std::uint64_t>(number + 0.0)));
  for (const std::uint64_t bits : distinct.keys()) numbers_.push_back(std::bit_cast<double>(bits));
  codes_ = number_codes_;
}

Classifier::Verdict Classifier::judge(Code code, bool missing_is_a_class) const {
  const bool missing = numeric_ ? is_missing(numbers_[code]) : trimmed(texts_[code]).empty();
  if (missing) return missing_is_a_class ? Verdict::admitted : Verdict::missing;
  const bool outside = user_format_ && options_.exclusive && ranges_of(code).empty();
  return outside ? Verdict::outside_format : Verdict::admitted;
}

void Classifier::classify(std::span<const Observation> observations, const Weighting& weighting) {
  count_codes(observations, weighting);
  Finder finder;
  // Preloaded classes are found first, so in data order they precede those that only observations
  // bring.
  if (user_format_ && options_.preloadfmt) preload(finder);
  for (const Code code : codes_seen_) find_classes_of(code, finder);

  std::vector<ValueNumber> places(finder.found.size());
  values_.clear();
  // An order of 2, 0, 1 gives places 1, 2, 0: found class 2 becomes number 0. The order is
  // complete before values are moved out, since sorting reads them.
  for (const ValueNumber found : in_report_order(finder.found)) {
    places[found] = static_cast<ValueNumber>(values_.size());
    values_.push_back(std::move(finder.found[found].value));
  }
  renumber(places);
  excluded_.assign(values_.size(), false);
}

void Classifier::count_codes(std::span<const Observation> observations,
                             const Weighting& weighting) {
  // Only the codes of the last call have counts to reset, so this must run before the list is
  // cleared.
  for (const Code code : codes_seen_) count_by_code_[code] = 0;
  codes_seen_.clear();
  for (const Observation observation : observations) {
    const Code code = codes_[observation];
    if (count_by_code_[code] == 0) codes_seen_.push_back(code);
    count_by_code_[code] += weighting.frequency(observation);
  }
}

/// Until an observation falls into it, a value of its range stands for the value of a class. A
/// class that is shown by its value needs one that the format writes as its label; a range that
/// earlier ranges hide wholly has none, and gives no class.
void Classifier::preload(Finder& finder) const {
  for (const UserFormat::Range& range : user_format_->ranges()) {
    const std::string label = label_of(range);
    const std::vector<UserFormat::Value> candidates = candidates_of(range, numeric_);
    if (multilabel_) {
      // A value may carry several labels here, so an earlier range does not hide a later one and
      // the first candidate will do.
      const ClassValue first =
          candidates.empty() ? ClassValue{.number = kMissing} : class_value_of(candidates[0]);
      finder.merge(label, first, 0);
      continue;
    }
    const auto shown_as_label = [&](const UserFormat::Value& candidate) {
      // Only the first range that holds a value labels it. Where 1 to 5 comes before 5 to 9 under
      // another label, the value 5 takes the first label, so the second range passes over 5 and
      // settles on 9.
      const std::vector<const UserFormat::Range*> holding = user_format_->ranges_of(candidate);
      return !holding.empty() && label_of(*holding.front()) == label;
    };
    const auto found = std::ranges::find_if(candidates, shown_as_label);
    if (found != candidates.end()) finder.merge(label, class_value_of(*found), 0);
  }
}

void Classifier::find_classes_of(Code code, Finder& finder) {
  const ClassValue value = raw_value(code);
  const double count = count_by_code_[code];
  if (!multilabel_) {
    // Numbers classed by value stay separate classes even if their labels come out alike; all else
    // joins by label.
    value_by_code_[code] = by_value_ ? finder.add(label_of(code), value, count)
                                     : finder.merge(label_of(code), value, count);
    return;
  }
  std::vector<std::string> labels;
  for (const UserFormat::Range* range : ranges_of(code)) {
    std::string label = label_of(*range);
    // Two ranges with the same label must not count the value twice in one class.
    if (std::ranges::find(labels, label) == labels.end()) labels.push_back(std::move(label));
  }
  // A value that no range holds still forms a class, under its own formatted text.
  if (labels.empty()) labels.push_back(label_of(code));
  values_by_code_[code].clear();
  for (std::string& label : labels)
    values_by_code_[code].push_back(finder.merge(std::move(label), value, count));
}

std::vector<ValueNumber> Classifier::in_report_order(const std::vector<Found>& found) const {
  std::vector<ValueNumber> order(found.size());
  std::iota(order.begin(), order.end(), 0);
  const auto sort_by = [&](auto less) {
    std::ranges::stable_sort(order, less, [&](ValueNumber n) -> const Found& { return found[n]; });
  };
  // Classes by value go by their numbers instead, since as plain text 10 would come before 9.
  if (options_.order == Order::formatted && !by_value_)
    sort_by([](const Found& a, const Found& b) { return a.value.label < b.value.label; });
  else if (options_.order != Order::data)
    sort_by([](const Found& a, const Found& b) { return is_lower(a.value, b.value); });
  // Classes that are equally frequent stay in the order of their values.
  if (options_.order == Order::freq)
    sort_by([](const Found& a, const Found& b) { return a.count < b.count; });
  // Ties turn round too: values 1, 2, 3 with counts 4, 4, 9 come out as 3, 2, 1 by frequency.
  if (options_.descending) std::ranges::reverse(order);
  return order;
}

bool Classifier::is_one_to_one() const {
  if (multilabel_) return false;
  std::vector<bool> taken(values_.size());
  // Codes stand for distinct values, so meeting a class twice means that two values share it.
  // Codes whose class is excluded are passed over.
  for (const Code code : codes_seen_) {
    const ValueNumber value = value_by_code_[code];
    if (value == kNone) continue;
    if (taken[value]) return false;
    taken[value] = true;
  }
  return true;
}

void Classifier::exclude(std::span<const ValueNumber> values) {
  std::vector<ValueNumber> kept(values_.size());
  std::iota(kept.begin(), kept.end(), 0);
  for (const ValueNumber value : values) {
    if (value >= kept.size()) continue;
    // Of three classes, excluding 1 leaves 0, none, 2, so the other numbers and the list of values
    // stand.
    kept[value] = kNone;
    excluded_[value] = true;
  }
  renumber(kept);
}

void Classifier::renumber(std::span<const ValueNumber> new_numbers) {
  for (const Code code : codes_seen_) {
    if (multilabel_) {
      for (ValueNumber& value : values_by_code_[code]) value = new_numbers[value];
      std::erase(values_by_code_[code], kNone);
    } else {
      value_by_code_[code] = new_numbers[value_by_code_[code]];
    }
  }
}

std::span<const ValueNumber> Classifier::values_of_code(Code code) const {
  if (multilabel_) return values_by_code_[code];
  // The comparison serves as the length, 1 or 0, so an excluded class gives an empty span. The
  // span looks into the classifier, and what it shows changes with the next classify or exclude.
  return {&value_by_code_[code], value_by_code_[code] != kNone};
}

ClassValue Classifier::raw_value(Code code) const {
  if (numeric_) return {.number = numbers_[code]};
  return {.number = kMissing, .text = texts_[code]};
}

std::vector<const UserFormat::Range*> Classifier::ranges_of(Code code) const {
  if (numeric_) return user_format_->ranges_of(numbers_[code]);
  return user_format_->ranges_of(std::string{trimmed(texts_[code])});
}

std::string Classifier::label_of(Code code) const {
  return without_padding(numeric_ ? xpfs(numbers_[code], options_.width, options_.format)
                                  : xpfc(texts_[code], options_.width, options_.format));
}

std::string Classifier::label_of(const UserFormat::Range& range) const {
  // Uses the same width and trimming as the labels of values, so that a preloaded class and the
  // observations that belong to it can meet under one label in merge.
  return without_padding(xpfc(range.label, options_.width, 0));
}

}  // namespace vyx::host
