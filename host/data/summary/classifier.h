// One class column: it turns the values of a variable into numbered classes in report order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/data/column.h"
#include "host/data/formats/user_format.h"
#include "host/data/numbering.h"
#include "host/data/summary/weighting.h"
#include "hostif/summary.h"

namespace vyx::host {

/// Every distinct value of the variable has a code, and all work on formats is done once a code.
class Classifier {
 public:
  enum class Verdict : std::uint8_t { admitted, missing, outside_format };

  Classifier(const Column& column, const ClassVariable& options, bool missing_is_a_class);

  /// Whether an observation can be classed at all.
  Verdict verdict(Observation observation) const { return verdicts_[codes_[observation]]; }
  bool admits_all() const { return admits_all_; }

  /// Finds and orders the classes of these observations, and forgets those of any before.
  void classify(std::span<const Observation> observations, const Weighting& weighting);

  /// For a variable of texts, the codes by observation of which the classifier reads: those of the
  /// column, or those of the combinations of tallies, whose entries then stand for observations.
  void read_codes(std::span<const std::uint32_t> codes) { codes_ = codes; }

  /// Whether no two values that the last observations had went into the same class.
  bool is_one_to_one() const;

  /// Takes classes away from their observations; they keep their numbers.
  void exclude(std::span<const ValueNumber> values);
  bool is_excluded(ValueNumber value) const { return excluded_[value]; }

  std::span<const ClassValue> values() const { return values_; }

  /// Whether an observation can be in more than one class.
  bool is_multilabel() const { return multilabel_; }

  /// The classes of an observation that was classified; none when all are excluded.
  std::span<const ValueNumber> values_of(Observation observation) const {
    return values_of_code(codes_[observation]);
  }

  /// The same, where there is exactly one.
  ValueNumber value_of(Observation observation) const {
    return value_by_code_[codes_[observation]];
  }

 private:
  using Code = std::uint32_t;
  struct Found;
  class Finder;

  static constexpr ValueNumber kNone = UINT32_MAX;

  void encode_numbers(std::span<const double> numbers);
  Verdict judge(Code code, bool missing_is_a_class) const;
  void count_codes(std::span<const Observation> observations, const Weighting& weighting);
  void preload(Finder& finder) const;
  void find_classes_of(Code code, Finder& finder);
  std::vector<ValueNumber> in_report_order(const std::vector<Found>& found) const;
  void renumber(std::span<const ValueNumber> new_numbers);

  ClassValue raw_value(Code code) const;
  std::vector<const UserFormat::Range*> ranges_of(Code code) const;
  std::string label_of(Code code) const;
  std::string label_of(const UserFormat::Range& range) const;
  std::span<const ValueNumber> values_of_code(Code code) const;

  ClassVariable options_;
  const UserFormat* user_format_;
  bool numeric_;
  bool by_value_;
  bool multilabel_;

  std::span<const Code> codes_;  // by observation
  std::vector<Code> number_codes_;
  std::span<const std::string_view> texts_;  // by code
  std::vector<double> numbers_;
  std::vector<Verdict> verdicts_;
  bool admits_all_ = true;

  // Of the observations that were classified last.
  std::vector<Code> codes_seen_;  // in the order of the data
  std::vector<double> count_by_code_;
  std::vector<ValueNumber> value_by_code_;
  std::vector<std::vector<ValueNumber>> values_by_code_;  // in its place, for multiple labels
  std::vector<ClassValue> values_;
  std::vector<bool> excluded_;
};

}  // namespace vyx::host
