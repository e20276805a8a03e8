// The text of an output data set, and the way it reaches the disk.
#include "host/data/csv/writer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "host/data/values.h"
#include "host/kernel/log.h"

namespace vyx::host {
namespace {

constexpr std::size_t kPiece = 128 * 1024;

}  // namespace

Status CsvWriter::open(const std::filesystem::path& path, std::string_view name) {
  name_ = name;
  path_ = path.lexically_normal();
  std::error_code absent;
  if (const auto found = status(path_, absent); exists(found)) {
    if (!is_regular_file(found))
      return failure(Status::write_failed, name_, path_.native(), message_text(Msg::not_a_file));
    TRY(check(access(path_.c_str(), W_OK) == 0));
  }
  return check(file_.open(path_));
}

Status CsvWriter::write_header(std::span<const OutputVariable> variables) {
  if (variables.empty() || !variables_.empty()) return Status::bad_argument;
  variables_.assign(variables.begin(), variables.end());
  for (const OutputVariable& variable : variables) {
    append(variable.name);
    pending_ += ',';
  }
  return end_line();
}

Status CsvWriter::write_row(std::span<const OutputValue> values) {
  if (values.empty() || values.size() != variables_.size()) return Status::bad_argument;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (const double* number = std::get_if<double>(&values[i]))
      append(*number, variables_[i].is_date);
    else
      append(trimmed(std::get<std::string_view>(values[i])));
    pending_ += ',';
  }
  ++rows_;
  return end_line();
}

Status CsvWriter::commit() {
  TRY(flush());
  return check(file_.commit());
}

void CsvWriter::append(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == text.npos) {
    pending_ += text;
    return;
  }
  pending_ += '"';
  for (const char c : text) pending_.append(c == '"' ? 2 : 1, c);
  pending_ += '"';
}

void CsvWriter::append(double number, bool is_date) {
  if (!std::isfinite(number)) return;
  const auto text = std::back_inserter(pending_);
  if (const auto date = is_date && number == std::floor(number) ? date_of(number) : std::nullopt)
    fmt::format_to(text, "{:04}-{:02}-{:02}", date->year, date->month, date->day);
  else
    fmt::format_to(text, "{}", number == 0 ? 0 : number);
}

/// The line end takes the place of the comma behind the last field.
Status CsvWriter::end_line() {
  pending_.back() = '\n';
  return pending_.size() < kPiece ? Status::ok : flush();
}

Status CsvWriter::flush() {
  const std::string text = std::exchange(pending_, {});
  return check(write_all(file_.descriptor(), text));
}

Status CsvWriter::check(bool succeeded) {
  if (!succeeded && error_ == 0) error_ = errno;
  if (error_ == 0) return Status::ok;
  return failure(Status::write_failed, name_, path_.native(), std::strerror(error_));
}

}  // namespace vyx::host
