// Tallying observations by the combinations of their texts.
#include "host/data/tallies.h"

#include <algorithm>

namespace vyx::host {
namespace {

// Gives each row the number of its combination of classed texts, then counts the row and adds its
// measured numbers under that number. The combination comes from numbering codes in pairs or,
// where a row allows it, from one lookup of the bytes that span its classed fields. A new
// combination is opened from the codes that the same row has just left in row_codes_.
std::vector<std::size_t> fields_of(std::span<Column* const> columns) {
  std::vector<std::size_t> fields;
  for (const Column* column : columns) fields.push_back(column->variable().number - 1u);
  return fields;
}

}  // namespace

Tallies::Tallies(std::vector<Column*> classed, std::vector<Column*> measured)
    : classed_(std::move(classed)),
      measured_(std::move(measured)),
      classed_fields_(fields_of(classed_)),
      measured_fields_(fields_of(measured_)),
      pairs_(classed_.empty() ? 0 : classed_.size() - 1),
      row_codes_(classed_.size()),
      codes_(classed_.size()),
      moments_(measured_.size()) {
  std::vector<std::size_t> sorted = classed_fields_;
  std::ranges::sort(sorted);
  // Fields 4, 2 and 3 are adjacent, as 4 - 2 + 1 = 3; fields 2, 3 and 5 are not, as 5 - 2 + 1 = 4.
  if (sorted.size() >= 2 && sorted.back() - sorted.front() + 1 == sorted.size()) {
    first_field_ = sorted.front();
    last_field_ = sorted.back();
  }
}

void Tallies::add(const std::string_view* fields, bool unquoted) {
  const std::uint32_t combination = combination_of(fields, unquoted);
  // Numbers are given out without gaps, so one equal to the size is new.
  if (combination == counts_.size()) open_combination();
  ++counts_[combination];
  for (std::size_t place = 0; place < measured_.size(); ++place) {
    const double number = measured_[place]->take_number(fields[measured_fields_[place]]);
    moments_[place][combination].add(number, 1, 1);
  }
}

std::uint32_t Tallies::combination_of(const std::string_view* fields, bool unquoted) {
  if (!unquoted || first_field_ == SIZE_MAX) return combination_of_texts(fields);
  const std::string_view last = fields[last_field_];
  // This needs all fields of the row to be views into one buffer, in file order.
  const std::string_view span{fields[first_field_].data(), last.data() + last.size()};
  const std::uint32_t number = spans_.number_of(span, [this](std::string_view fresh) {
    // The key must outlive the row, so a new span is copied.
    auto* copy = static_cast<char*>(characters_.allocate(fresh.size() + 1, 1));
    return std::string_view{copy, fresh.copy(copy, fresh.size())};
  });
  // A new span may still be a known combination, first met in a quoted row, so spans have numbers
  // of their own.
  if (number == span_combinations_.size())
    span_combinations_.push_back(combination_of_texts(fields));
  return span_combinations_[number];
}

std::uint32_t Tallies::combination_of_texts(const std::string_view* fields) {
  std::uint32_t combination = 0;
  for (std::size_t place = 0; place < classed_.size(); ++place) {
    const std::uint32_t code = classed_[place]->take_text(fields[classed_fields_[place]]);
    row_codes_[place] = code;
    // Codes 1, 0 and 2 are numbered in two steps: the pair (1, 0) gets, say, 3, and then (3, 2)
    // gets the result.
    combination =
        place == 0 ? code : pairs_[place - 1].number_of(std::uint64_t{combination} << 32 | code);
  }
  return combination;
}

void Tallies::open_combination() {
  counts_.push_back(0);
  for (std::size_t place = 0; place < classed_.size(); ++place)
    codes_[place].push_back(row_codes_[place]);
  for (std::vector<Moments>& moments : moments_) moments.emplace_back();
}

bool Tallies::hold() const { return std::ranges::none_of(measured_, &Column::holds_texts); }

}  // namespace vyx::host
