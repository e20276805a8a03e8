// How a column tells numbers, dates and texts apart, and what its descriptor says.
#include "host/data/column.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/data/values.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// Settles from the fields of one variable, taken one by one, whether it holds numbers, dates or
// texts, then fills in its descriptor. The kind is open until a field that is not empty decides
// it, and numbers or dates give way to texts when a later field does not fit. Numbers and dates
// share a vector of doubles, while texts are kept as codes into a table of distinct strings.
// `describe` sums up what the fields left behind, so it comes after them.
constexpr std::string_view kDateFormat = "YYMMDD";
constexpr int kDateWidth = 10;

/// Asks for large pages for the storage of a column's values. Quantiles and sorted listings read a
/// column cell by cell, far from the order of the data; in large pages those reads miss the address
/// cache far less often.
template <class Value>
void use_large_pages(const std::vector<Value>& values) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = 2 << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(values.data());
  // The start is rounded up and the end down, so that the advice covers only whole large pages
  // inside the storage. Storage from 0x300000 to 0x800000 gives 0x400000 to 0x800000; storage
  // without a whole aligned page is left alone.
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (start + values.capacity() * sizeof(Value)) & ~(kLargePage - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace

Column::Column(std::string_view name, int number) : name_(name) {
  variable_.number = number;
  // Points into `name_`, so it holds only while this column lives and its name is unchanged.
  variable_.name_text = name_.data();
  variable_.name_length = static_cast<std::int16_t>(name_.size());
}

void Column::add(std::string_view field) {
  if (kind_ == Kind::texts) return codes_.push_back(code_of(field));
  if (kind_ == Kind::numbers)
    if (const double number = quantity_in(field); !std::isnan(number))
      return numbers_.push_back(number);
  add_other(field);
}

void Column::add_other(std::string_view field) {
  if (const auto number = number_in_kind(field)) return numbers_.push_back(*number);
  turn_to_texts();
  codes_.push_back(code_of(field));
}

double Column::take_other_number(std::string_view field) {
  if (kind_ != Kind::texts)
    if (const auto number = number_in_kind(field)) return *number;
  kind_ = Kind::texts;
  return kMissing;
}

std::optional<double> Column::number_in_kind(std::string_view field) {
  if (field.empty()) return kMissing;
  // Dates are tried before numbers while the kind is open. A column of numbers no longer tries
  // them, and one of dates takes nothing but dates and empty fields.
  if (kind_ != Kind::numbers) {
    if (const auto days = parse_date(field)) {
      kind_ = Kind::dates;
      return days;
    }
  }
  if (kind_ == Kind::only_missing)
    if (const double number = quantity_in(field); !std::isnan(number)) {
      kind_ = Kind::numbers;
      return number;
    }
  return std::nullopt;
}

void Column::turn_to_texts() {
  kind_ = Kind::texts;
  // After the fields 1, 2 and x this is 2: `codes_` gets two placeholders, x lands at index 2, and
  // `replace` later fills indexes 0 and 1.
  misread_ = numbers_.size();
  // Must come before `numbers_` is emptied, which loses its capacity.
  codes_.reserve(numbers_.capacity());
  use_large_pages(codes_);
  numbers_ = std::vector<double>{};
  codes_.resize(misread_);
}

void Column::reserve(std::size_t observations) {
  if (kind_ == Kind::texts) {
    codes_.reserve(observations);
    use_large_pages(codes_);
  } else {
    numbers_.reserve(observations);
    use_large_pages(numbers_);
  }
}

void Column::replace(Observation observation, std::string_view field) {
  codes_[observation] = code_of(field);
}

std::uint32_t Column::code_of(std::string_view text) {
  return texts_.number_of(text, [this](std::string_view fresh) {
    auto* copy = static_cast<char*>(characters_.allocate(fresh.size() + 1, 1));
    return std::string_view{copy, fresh.copy(copy, fresh.size())};
  });
}

void Column::restart(bool texts) {
  kind_ = texts ? Kind::texts : Kind::only_missing;
  misread_ = 0;
  described_ = tallied_ = false;
  numbers_ = {};
  codes_ = {};
  // The keys are views into `characters_`, so they go before its memory is released.
  texts_ = {};
  characters_.release();
  const int number = variable_.number;
  variable_ = {};
  variable_.number = number;
  variable_.name_text = name_.data();
  variable_.name_length = static_cast<std::int16_t>(name_.size());
}

void Column::describe_without_values() {
  describe();
  // Set after `describe`, which clears it.
  tallied_ = true;
}

void Column::describe() {
  described_ = true;
  tallied_ = false;
  const bool numeric = kind_ != Kind::texts;
  variable_.type_code = numeric ? Variable::kNumeric : Variable::kCharacter;
  variable_.justification = static_cast<std::int8_t>(numeric ? Justify::right : Justify::left);
  variable_.length = numeric ? sizeof(double) : 1;
  if (kind_ == Kind::dates) {
    variable_.format_text = kDateFormat.data();
    variable_.format_length = kDateFormat.size();
    variable_.format_width = kDateWidth;
  }
  for (const std::string_view text : texts_.keys()) {
    variable_.length = std::max(variable_.length, static_cast<std::int32_t>(text.size()));
    // Clamped before narrowing, so that a very wide text cannot wrap to a negative width.
    const auto width = static_cast<std::int16_t>(std::clamp(display_width(text), 1, INT16_MAX));
    variable_.format_width = std::max(variable_.format_width, width);
  }
}

}  // namespace vyx::host
