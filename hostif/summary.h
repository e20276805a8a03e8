// Stat.Summary, the engine that classes the observations of a data set and gives their statistics.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/class_variable.h"
#include "hostif/model/templates.h"
#include "hostif/object.h"
#include "hostif/services/data_sets.h"

namespace vyx {

/// The place of a value among those of its class, in report order and from 0.
using ValueNumber = std::uint32_t;

struct ByVariable {
  int variable = 0;
  bool descending = false;
};

/// A GROUP, ORDER or ACROSS column. With format 0 its numbers are classed and ordered by value.
struct Classing {
  int variable = 0;
  ClassVariable options;
};

/// What is to be summarized. Variables go by their numbers, with 0 for none; classes go by their
/// position in `classes`.
struct SummaryRequest {
  std::vector<ByVariable> by;
  bool not_sorted = false;
  std::vector<Classing> classes;
  std::vector<int> row_classes;   // those that make and sort the rows, from left to right
  bool complete_rows = false;     // a group for every combination, even without observations
  bool each_observation = false;  // the observations of the groups are asked for one by one
  bool missing = false;           // missing values are classes, for every class
  int frequency = 0;
  int weight = 0;
  bool exclude_nonpositive_weights = false;
  VarianceDivisor divisor = VarianceDivisor::df;
  int percentile_definition = 5;
};

struct ClassValue {
  std::string label;      // formatted, in the width of the class, without trailing blanks
  double number;          // the lowest value that formats so; missing for a character variable
  std::string_view text;  // likewise, of a character variable
};

/// One value of one class, such as the ACROSS value above a column.
struct ClassPick {
  int class_number;
  ValueNumber value;

  bool operator==(const ClassPick&) const = default;
};

/// What one column of a report shows.
struct Measure {
  int variable = 0;  // 0 counts observations, for N and PCTN
  Statistic statistic = Statistic::n;
  int weight = 0;                 // in place of the request's
  std::vector<ClassPick> across;  // only the observations that have all these values count
};
enum class MeasureId : std::uint32_t {};

/// The result of a run, for one BY group at a time. Its spans and measure ids last until the next
/// run or the choice of another BY group.
class SummaryIndex {
 public:
  /// Without BY variables there is one BY group. An empty data set with BY variables has none.
  /// Selecting one fails when COMPLETEROWS would make too many groups.
  virtual std::size_t by_group_count() const = 0;
  virtual Status select_by_group(std::size_t) = 0;

  /// An observation from which the BY values can be read.
  virtual Observation by_observation() const = 0;

  /// The observations of the BY group that count, and those left out for a missing class value.
  virtual std::size_t observation_count() const = 0;
  virtual std::size_t left_out() const = 0;

  /// The values of a class, also those that a subset excludes.
  virtual std::span<const ClassValue> values(int class_number) const = 0;

  /// Whether some observation has all these values.
  virtual bool occurs(std::span<const ClassPick>) = 0;

  /// Whether that observation has all these values.
  virtual bool falls_under(Observation, std::span<const ClassPick>) const = 0;

  /// The groups are the combinations of the row classes' values, in report order. Without row
  /// classes all observations are one group; without observations there is none.
  virtual std::size_t group_count() const = 0;
  virtual std::span<const ValueNumber> key(std::size_t group) const = 0;

  /// The observations of a group, in the order of the data; only a request for each observation
  /// is sure to have them.
  virtual std::span<const Observation> observations(std::size_t group) = 0;

  /// Fails when the values that the measure needs cannot be read.
  virtual Result<MeasureId> add_measure(const Measure&) = 0;

  /// A measure over the observations whose first row classes have the given values: a whole key
  /// for a group, its first values for a break, none for the report. Missing when no observation
  /// is there, except that observations are counted as 0.
  virtual double statistic(MeasureId, std::span<const ValueNumber> key) = 0;

  /// A measure of one observation, of a request for each observation; missing when it falls under
  /// other ACROSS values.
  virtual double detail(MeasureId, Observation) = 0;

 protected:
  ~SummaryIndex() = default;
};

class Summary : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Stat", "Summary"};

  /// The input, which must stay open while the summary is used.
  VYX_ATTRIBUTE(DataSet*, data_set)

  /// Takes a copy of the request, and forgets any earlier run and subsets.
  static constexpr Arguments<const SummaryRequest*> kDefine{};
  Status define(const SummaryRequest& request) const {
    return send_args(Method::define, kDefine, &request);
  }

  /// Finds the BY groups and selects the first. A summary that was never defined has no classes.
  /// Fails when the data set is not sorted, or a variable has the wrong type for its use.
  Status run() const { return send(Method::run); }

  /// From the next run on, leaves out the observations that have one of these values. Here and in
  /// `value_text`, classes and values are counted from 1.
  /// The class, and the values as an address and a count.
  static constexpr Arguments<std::int64_t, const std::int64_t*, std::size_t> kExclude{};
  Status exclude(std::int64_t class_number, std::span<const std::int64_t> values) const {
    return send_args(Method::exclude, kExclude, class_number, values.data(), values.size());
  }

  /// Forgets the result of the last run, but not the request or the subsets.
  Status rewind() const { return send(Method::rewind); }

  /// The result of the last run; it belongs to the summary.
  Result<SummaryIndex*> index() const { return ask<SummaryIndex*>(Method::summary_index, answer); }

  static constexpr Arguments<std::int64_t, std::int64_t> kValueText{};
  Result<std::string_view> value_text(std::int64_t class_number, std::int64_t value) const {
    return ask_args<std::string_view>(Method::value_text, kValueText, class_number, value, answer);
  }
};

}  // namespace vyx
