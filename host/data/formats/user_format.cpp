// Reading user formats, and finding the ranges of a value.
#include "host/data/formats/user_format.h"

#include <algorithm>

#include "host/data/csv/reader.h"
#include "host/data/values.h"
#include "hostif/codes.h"
#include "hostif/display_text.h"
#include "hostif/fields.h"

namespace vyx::host {
namespace {

constexpr std::string_view kHeader[] = {"name", "start", "end", "label"};

/// A digit at the end of a name would be taken for a width.
bool is_format_name(std::string_view name) {
  return name.size() <= kNameLength && is_plain_name(name.substr(name.starts_with('$'))) &&
         !is_digit(name.back());
}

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
  if (range.start && range.start == range.end)
    single_values_.emplace(*range.start, ranges_.size());
  else
    wider_ranges_.push_back(ranges_.size());
  widest_label_ = std::max(widest_label_, display_width(range.label));
  ranges_.push_back(std::move(range));
}

std::vector<const UserFormat::Range*> UserFormat::ranges_of(const Value& value) const {
  std::vector<const Range*> found;
  if (is_missing_value(value)) return found;
  for (auto [single, last] = single_values_.equal_range(value); single != last; ++single)
    found.push_back(&ranges_[single->second]);
  for (const std::size_t index : wider_ranges_) {
    const Range& range = ranges_[index];
    if ((!range.start || *range.start <= value) && (!range.end || value <= *range.end))
      found.push_back(&range);
  }
  std::ranges::sort(found);
  return found;
}

Result<UserFormats> read_user_formats(const std::filesystem::path& file) {
  CsvReader reader;
  TRY(reader.open(file, "FORMATS"));
  if (!std::ranges::equal(reader.fields(), kHeader, equal_ignoring_case, stripped))
    return reader.fault(Msg::user_format_header);

  UserFormats formats;
  while (TRY(reader.next())) {
    const auto fields = reader.fields();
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
