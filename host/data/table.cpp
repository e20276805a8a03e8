// Loading a table from a CSV file, and filtering it.
#include "host/data/table.h"

#include <algorithm>

#include "host/data/csv/reader.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

constexpr std::size_t kMostObservations = INT32_MAX;

// After so many observations the size of the file tells how much room the columns need.
constexpr std::size_t kSample = 4096;
constexpr double kSpareRoom = 1.25;

std::string key_of(std::string_view name) { return upper_case(trimmed(name)); }

/// The longest start of a name that fits a variable's name and ends on a whole character.
std::string_view cut_to_name(std::string_view name) {
  std::size_t end = std::min(name.size(), static_cast<std::size_t>(kNameLength));
  while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
    --end;
  }
  return name.substr(0, end);
}

}  // namespace

Status Table::load(const std::filesystem::path& path, std::string_view name) {
  CsvReader reader;
  TRY(reader.open(path, name));
  TRY(make_columns(reader));
  TRY(read_observations(reader));
  TRY(read_misread_fields(reader));
  for (Column& column : columns_) column.describe();
  return Status::ok;
}

Status Table::make_columns(const CsvReader& reader) {
  for (const std::string_view header : reader.fields()) {
    const std::string_view written = trimmed(header);
    const int number = column_count() + 1;
    if (written.empty()) return reader.fault(Msg::csv_empty_header, number);
    const std::string_view name = cut_to_name(written);
    if (name != written)
      reader.note(Msg::csv_long_header, printable(written), kNameLength, printable(name));
    if (!numbers_by_name_.emplace(key_of(name), number).second) {
      if (name != written)
        return reader.fault(Msg::csv_cut_header_repeated, printable(written), printable(name));
      return reader.fault(Msg::csv_repeated_header, printable(name));
    }
    columns_.emplace_back(name, number);
  }
  return Status::ok;
}

Status Table::read_observations(CsvReader& reader) {
  while (TRY(reader.next())) {
    const std::string_view* field = reader.fields().data();
    for (Column& column : columns_) column.add(*field++);

    if (++observations_ > kMostObservations)
      return reader.fault(Msg::csv_too_many_rows, kMostObservations);
    if (observations_ == kSample) {
      const auto expected = static_cast<std::size_t>(kSample * kSpareRoom / reader.progress());
      for (Column& column : columns_) column.reserve(expected);
    }
  }
  return Status::ok;
}

Status Table::read_misread_fields(CsvReader& reader) {
  const std::size_t needed = std::ranges::max_element(columns_, {}, &Column::misread)->misread();
  if (needed > 0) TRY(reader.rewind());
  for (Observation observation = 0; observation < needed; ++observation) {
    if (!TRY(reader.next()) || reader.fields().size() != columns_.size())
      return reader.fault(Msg::csv_changed);
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (observation < columns_[i].misread()) columns_[i].replace(observation, reader.fields()[i]);
  }
  return Status::ok;
}

int Table::find(std::string_view name) const {
  const auto found = numbers_by_name_.find(key_of(name));
  return found == numbers_by_name_.end() ? 0 : found->second;
}

Status Table::filter(const RowFilter& passes) {
  if (!passes) {
    passed_.reset();
    return Status::ok;
  }
  std::vector<Observation> passed;
  for (Observation observation = 0; observation < observations_; ++observation)
    if (TRY(passes(observation))) passed.push_back(observation);
  passed_ = std::move(passed);
  return Status::ok;
}

std::size_t Table::shown_count() const {
  const std::size_t count = passed_ ? passed_->size() : observations_;
  return limit_ > 0 ? std::min(count, limit_) : count;
}

}  // namespace vyx::host
