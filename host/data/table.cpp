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

Status Table::load(const std::filesystem::path& path, std::string_view name,
                   const NamedInText& wanted, const GroupsInText& groups) {
  reader_ = std::make_unique<CsvReader>();
  TRY(reader_->open(path, name));
  TRY(make_columns(*reader_));
  std::vector<Column*> chosen;
  for (Column& column : columns_)
    if (wanted.names(column.variable().name())) chosen.push_back(&column);
  observations_ = TRY(read_observations(chosen, &groups));
  if (!tallies_) return read_columns(chosen);

  // A column that proved to hold texts after all is read again with those that nothing names.
  if (!tallies_->hold()) {
    tallies_.reset();
    for (Column* column : chosen) column->restart(false);
    return Status::ok;
  }
  for (Column* column : chosen) column->describe_without_values();
  return Status::ok;
}

Table::~Table() = default;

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

Status Table::describe(int number) {
  return column(number).is_described() ? Status::ok : read_rest(false);
}

Status Table::read(int number) {
  const Column& wanted = column(number);
  return wanted.has_values() ? Status::ok : read_rest(wanted.is_described());
}

Status Table::keep_values() {
  const bool tallied = std::ranges::any_of(
      columns_, [](const Column& column) { return column.is_described() && !column.has_values(); });
  return tallied ? read_rest(true) : Status::ok;
}

/// Reads the columns that were only tallied, or those that were not read at all.
Status Table::read_rest(bool tallied) {
  TRY(late_failure_);
  std::vector<Column*> rest;
  for (Column& column : columns_)
    if (!column.has_values() && column.is_described() == tallied) rest.push_back(&column);
  // A file that has changed since it was first read could leave the columns half filled, or give
  // the tallied ones values that the tallies do not hold, even with as many rows as before.
  late_failure_ = Status::malformed_file;
  TRY(reader_->rewind());
  if (TRY(read_observations(rest)) != observations_ || !reader_->unchanged())
    return reader_->fault(Msg::csv_changed);
  TRY(read_columns(rest));
  late_failure_ = Status::ok;
  return Status::ok;
}

/// Completes the columns whose fields the pass over the file has added.
Status Table::read_columns(std::span<Column* const> columns) {
  TRY(read_misread_fields(columns));
  for (Column* column : columns) column->describe();
  if (std::ranges::all_of(columns_, &Column::has_values)) reader_.reset();
  return Status::ok;
}

Result<std::size_t> Table::read_observations(std::span<Column* const> columns,
                                             const GroupsInText* groups) {
  CsvReader& reader = *reader_;
  struct Kept {
    Column* column;
    std::size_t field;
  };
  std::vector<Kept> kept;
  std::vector<std::size_t> kept_fields;
  for (Column* column : columns) {
    kept.push_back({column, column->variable().number - 1u});
    kept_fields.push_back(kept.back().field);
  }
  reader.keep_only(kept_fields);

  std::size_t observations = 0;
  while (TRY(reader.next())) {
    const std::string_view* fields = reader.fields().data();
    for (const auto& [column, field] : kept) column->add(fields[field]);

    if (++observations > kMostObservations)
      return reader.fault(Msg::csv_too_many_rows, kMostObservations);
    if (observations == kSample) {
      if (groups && start_tallies(columns, *groups)) return tally_observations();
      const auto expected = static_cast<std::size_t>(kSample * kSpareRoom / reader.progress());
      for (Column* column : columns) column->reserve(expected);
    }
  }
  return observations;
}

/// Guesses from the statements and the first observations whether the report is one of groups:
/// whether every column of texts is a GROUP or ACROSS column, and none of numbers is.
bool Table::start_tallies(std::span<Column* const> columns, const GroupsInText& groups) {
  if (!groups.could_need_only_tallies()) return false;
  std::vector<Column*> classed, measured;
  for (Column* column : columns) {
    const bool texts = column->holds_texts();
    if (texts != groups.groups(column->variable().name())) return false;
    (texts ? classed : measured).push_back(column);
  }
  for (Column* column : classed) column->restart(true);
  for (Column* column : measured) column->restart(false);
  tallies_.emplace(std::move(classed), std::move(measured));
  return true;
}

/// Tallies every observation from the first.
Result<std::size_t> Table::tally_observations() {
  CsvReader& reader = *reader_;
  TRY(reader.rewind());
  std::size_t observations = 0;
  while (TRY(reader.next())) {
    tallies_->add(reader.fields().data(), reader.unquoted());
    if (++observations > kMostObservations)
      return reader.fault(Msg::csv_too_many_rows, kMostObservations);
  }
  return observations;
}

Status Table::read_misread_fields(std::span<Column* const> columns) {
  std::size_t needed = 0;
  for (const Column* column : columns) needed = std::max(needed, column->misread());
  if (needed > 0) TRY(reader_->rewind());
  for (Observation observation = 0; observation < needed; ++observation) {
    if (!TRY(reader_->next()) || reader_->fields().size() != columns_.size())
      return reader_->fault(Msg::csv_changed);
    for (Column* column : columns) {
      if (observation < column->misread())
        column->replace(observation, reader_->fields()[column->variable().number - 1]);
    }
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
