// The values of one variable. The column finds its type while the fields of a file are added.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/numbering.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {

class Column {
 public:
  Column(std::string_view name, int number);
  Column(const Column&) = delete;

  void add(std::string_view field);
  void reserve(std::size_t observations);

  /// How many of the first fields were taken for numbers or dates before the column proved to hold
  /// text. They must be given once more, to `replace`.
  std::size_t misread() const { return misread_; }
  void replace(Observation observation, std::string_view field);

  /// Completes the descriptor, when all values are there.
  void describe();
  bool is_described() const { return described_; }

  const Variable& variable() const { return variable_; }
  VariableValues values() const { return {numbers_, codes_, texts_.keys()}; }

 private:
  enum class Kind { only_missing, numbers, dates, texts };

  void add_other(std::string_view field);
  void turn_to_texts();
  std::uint32_t code_of(std::string_view text);

  std::string name_;
  Variable variable_;
  Kind kind_ = Kind::only_missing;
  std::size_t misread_ = 0;
  bool described_ = false;

  std::vector<double> numbers_;
  std::vector<std::uint32_t> codes_;
  Numbering<std::string_view> texts_;
  std::pmr::monotonic_buffer_resource characters_;
};

}  // namespace vyx::host
