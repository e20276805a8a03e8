// The tallies of a pass over a file: for each combination of the texts of some columns, how many
// observations have it, and the moments of the numbers of some other columns over them.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "host/data/column.h"
#include "host/data/numbering.h"
#include "host/data/summary/moments.h"

namespace vyx::host {

class Tallies {
 public:
  /// The columns must start without a field seen, the classed ones as columns of texts.
  Tallies(std::vector<Column*> classed, std::vector<Column*> measured);

  /// Takes in the fields of one observation; `unquoted` when none of its record is quoted.
  void add(const std::string_view* fields, bool unquoted);

  /// Whether every measured column still holds numbers: only then do the tallies tell what the
  /// observations would.
  bool hold() const;

  /// The columns by their places, from 0.
  std::span<Column* const> classed() const { return classed_; }
  std::span<Column* const> measured() const { return measured_; }

  /// Combinations are numbered in the order in which they are first seen. By combination: how
  /// many observations have it, the code of its text in a classed column, and the moments of a
  /// measured column, each made by adding its observations' numbers in the order of the file.
  std::span<const double> counts() const { return counts_; }
  std::span<const std::uint32_t> codes(std::size_t place) const { return codes_[place]; }
  std::span<const Moments> moments(std::size_t place) const { return moments_[place]; }

 private:
  std::uint32_t combination_of(const std::string_view* fields, bool unquoted);
  std::uint32_t combination_of_texts(const std::string_view* fields);
  void open_combination();

  std::vector<Column*> classed_;
  std::vector<Column*> measured_;
  std::vector<std::size_t> classed_fields_;
  std::vector<std::size_t> measured_fields_;

  // The combinations of the first two classed columns, of those and the third, and so on.
  std::vector<Numbering<std::uint64_t>> pairs_;
  std::vector<std::uint32_t> row_codes_;

  // When the classed columns stand next to each other in the file, the bytes from the first of
  // their fields to the end of the last, in a record without quotes, tell the combination at once:
  // the texts are what lies between the commas. By the number of those bytes, their combination.
  std::size_t first_field_ = SIZE_MAX, last_field_ = 0;
  Numbering<std::string_view> spans_;
  std::vector<std::uint32_t> span_combinations_;
  std::pmr::monotonic_buffer_resource characters_;

  std::vector<double> counts_;
  std::vector<std::vector<std::uint32_t>> codes_;
  std::vector<std::vector<Moments>> moments_;
};

}  // namespace vyx::host
