// The values of one variable. The column finds its type while the fields of a file are added.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/numbering.h"
#include "host/data/values.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {

class Column {
 public:
  Column(std::string_view name, int number);
  Column(const Column&) = delete;

  void add(std::string_view field);
  void reserve(std::size_t observations);

  /// As `add`, for a column whose values are tallied and not kept: the number in the field, or
  /// missing. A column that proves to hold texts answers missing from then on.
  double take_number(std::string_view field) {
    if (kind_ == Kind::numbers)
      if (const double number = quantity_in(field); !std::isnan(number)) return number;
    return take_other_number(field);
  }

  /// The same for a column of texts: the number of the field's text, in the order in which the
  /// texts are first seen.
  std::uint32_t take_text(std::string_view field) { return code_of(field); }

  /// How many of the first fields were taken for numbers or dates before the column proved to hold
  /// text. They must be given once more, to `replace`.
  std::size_t misread() const { return misread_; }
  void replace(Observation observation, std::string_view field);

  /// Completes the descriptor, when all values are there; or when every field has been seen but
  /// only tallied, so that the values must be added once more before they can be had.
  void describe();
  void describe_without_values();
  bool is_described() const { return described_; }
  bool has_values() const { return described_ && !tallied_; }

  /// Whether the column holds texts, as far as the fields seen so far tell.
  bool holds_texts() const { return kind_ == Kind::texts; }

  /// Starts again as though no field had been seen; as a column of texts, if `texts`.
  void restart(bool texts);

  const Variable& variable() const { return variable_; }
  VariableValues values() const { return {numbers_, codes_, texts_.keys()}; }

 private:
  enum class Kind { only_missing, numbers, dates, texts };

  void add_other(std::string_view field);
  double take_other_number(std::string_view field);

  /// The number in a field of a column that does not hold texts, when it is no number that the
  /// column already holds: missing, a date, or the first number. The field may turn the column into
  /// one of numbers or dates; there is none when it shows the column to hold texts.
  std::optional<double> number_in_kind(std::string_view field);
  void turn_to_texts();
  std::uint32_t code_of(std::string_view text);

  std::string name_;
  Variable variable_;
  Kind kind_ = Kind::only_missing;
  std::size_t misread_ = 0;
  bool described_ = false;
  bool tallied_ = false;

  std::vector<double> numbers_;
  std::vector<std::uint32_t> codes_;
  Numbering<std::string_view> texts_;
  std::pmr::monotonic_buffer_resource characters_;
};

}  // namespace vyx::host
