// Reading user formats, and finding the ranges of a value.
#include "host/data/formats/user_format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "host/data/csv/reader.h"
#include "host/data/values.h"
#include "hostif/codes.h"
#include "hostif/display_text.h"
#include "hostif/fields.h"

namespace vyx::host {
namespace {

// Turns the rows of a format file into labelled ranges, and finds the ranges that hold a value.
// Each row read by read_user_formats passes through bound_of for its two bounds and goes to
// UserFormat::add, which files a range of one value in a map and any other in a list of indices.
// ranges_of asks the map first, then a segment tree over that list, which index_wider_ranges
// builds on the first search after an add.
constexpr std::string_view kHeader[] = {"name", "start", "end", "label"};

/// A digit at the end of a name would be taken for a width.
bool is_format_name(std::string_view name) {
  return name.size() <= kNameLength && is_plain_name(name.substr(name.starts_with('$'))) &&
         !is_digit(name.back());
}

// An empty field gives an open bound, not a fault. Under a "$" name the field stays text, so 10 is
// the text "10"; otherwise it is tried as a number, then as a date.
Result<std::optional<UserFormat::Value>> bound_of(const CsvReader& reader, std::string_view name,
                                                  std::string_view field) {
  using Bound = std::optional<UserFormat::Value>;
  if (trimmed(field).empty()) return Bound{};
  if (name.starts_with('$')) return Bound{std::string{trimmed(field)}};
  if (const auto number = parse_number(stripped(field))) return Bound{*number};
  if (const auto days = parse_date(stripped(field))) return Bound{*days};
  return reader.fault(Msg::user_format_bound, printable(field), name);
}

bool is_missing_value(const UserFormat::Value& value) {
  const double* number = std::get_if<double>(&value);
  return number ? is_missing(*number) : std::get<std::string>(value).empty();
}

}  // namespace

void UserFormat::add(Range range) {
  // Two open bounds compare equal as well, so the test of the start keeps a range without bounds
  // out of the map. The index stored is the size before the push, which is where the range will
  // land.
  if (range.start && range.start == range.end)
    single_values_.emplace(*range.start, ranges_.size());
  else
    wider_ranges_.push_back(ranges_.size());
  indexed_ = false;
  widest_label_ = std::max(widest_label_, display_width(range.label));
  ranges_.push_back(std::move(range));
}

std::vector<const UserFormat::Range*> UserFormat::ranges_of(const Value& value) const {
  std::vector<const Range*> found;
  if (is_missing_value(value)) return found;
  for (auto [single, last] = single_values_.equal_range(value); single != last; ++single)
    found.push_back(&ranges_[single->second]);
  if (!indexed_) index_wider_ranges();
  const auto starts_after = [&](std::size_t index) {
    const auto& start = ranges_[index].start;
    return start && value < *start;
  };
  // Open starts come first, then the others ascending, so this counts the ranges that start at or
  // below the value: with starts open, 1, 5 and 10, the value 7 gives 3.
  const auto count = static_cast<std::size_t>(
      std::ranges::partition_point(by_start_, std::not_fn(starts_after)) - by_start_.begin());
  if (count > 0) add_holding(1, 0, by_start_.size(), count, value, found);
  // Pointers into one vector sort by index, which restores the order of the file. They hold only
  // until the next add, which may move the ranges.
  std::ranges::sort(found);
  return found;
}

void UserFormat::index_wider_ranges() const {
  // A bound that is no number, which holds nothing, would leave the ranges without an order.
  const auto is_ordered = [&](std::size_t index) {
    const auto is_nan = [](const std::optional<Value>& bound) {
      return bound && std::holds_alternative<double>(*bound) &&
             std::isnan(std::get<double>(*bound));
    };
    return !is_nan(ranges_[index].start) && !is_nan(ranges_[index].end);
  };
  by_start_.clear();
  std::ranges::copy_if(wider_ranges_, std::back_inserter(by_start_), is_ordered);
  std::ranges::stable_sort(by_start_, [&](std::size_t a, std::size_t b) {
    const auto &one = ranges_[a].start, &other = ranges_[b].start;
    return other && (!one || *one < *other);
  });

  const auto reaches_higher = [&](std::size_t a, std::size_t b) {
    const auto &one = ranges_[a].end, &other = ranges_[b].end;
    // An open end reaches higher than any given one; on a tie neither does, and the left range is
    // kept.
    return !one ? static_cast<bool>(other) : other && *other < *one;
  };
  highest_.assign(4 * by_start_.size(), 0);
  const auto build = [&](auto& self, std::size_t node, std::size_t low, std::size_t high) -> void {
    if (high - low == 1) {
      highest_[node] = by_start_[low];
      return;
    }
    const std::size_t middle = low + (high - low) / 2;
    self(self, 2 * node, low, middle);
    self(self, 2 * node + 1, middle, high);
    const std::size_t left = highest_[2 * node], right = highest_[2 * node + 1];
    highest_[node] = reaches_higher(right, left) ? right : left;
  };
  // Over no ranges the recursion would never come down to a single one, and so never end.
  if (!by_start_.empty()) build(build, 1, 0, by_start_.size());
  indexed_ = true;
}

/// Adds the ranges among the first `count` by start, under the node that spans them from `low` up
/// to `high`, that reach as far as the value.
void UserFormat::add_holding(std::size_t node, std::size_t low, std::size_t high, std::size_t count,
                             const Value& value, std::vector<const Range*>& found) const {
  const auto& end = ranges_[highest_[node]].end;
  // With 1-5, 2-9 and 8-10, the value 7 gives a count of 2: the first leaf is cut because 5 is
  // below 7, the third because it lies past the count, and 2-9 is found. A leaf that gets past
  // this line therefore needs no further test.
  if (low >= count || (end && *end < value)) return;
  if (high - low == 1) {
    found.push_back(&ranges_[by_start_[low]]);
    return;
  }
  const std::size_t middle = low + (high - low) / 2;
  add_holding(2 * node, low, middle, count, value, found);
  add_holding(2 * node + 1, middle, high, count, value, found);
}

Result<UserFormats> read_user_formats(const std::filesystem::path& file) {
  CsvReader reader;
  TRY(reader.open(file, "FORMATS"));
  if (!std::ranges::equal(reader.fields(), kHeader, equal_ignoring_case, stripped))
    return reader.fault(Msg::user_format_header);

  UserFormats formats;
  while (TRY(reader.next())) {
    const auto fields = reader.fields();
    // Rows whose names differ only in case feed the same format, and need not stand together.
    const std::string name = upper_case(stripped(fields[0]));
    if (!is_format_name(name)) return reader.fault(Msg::user_format_name, printable(name));
    UserFormat::Range range{TRY(bound_of(reader, name, fields[1])),
                            TRY(bound_of(reader, name, fields[2])),
                            std::string{trimmed(fields[3])}};
    if (range.start && range.end && *range.end < *range.start)
      return reader.fault(Msg::user_format_backwards, printable(fields[1]), printable(fields[2]));
    formats[name].add(std::move(range));
  }
  return formats;
}

}  // namespace vyx::host
