// Splits a CSV file into records and fields, reading it a piece at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/csv/file.h"
#include "host/kernel/log.h"

namespace vyx::host {

class CsvReader {
 public:
  /// The most bytes that a field can hold: the longest character value.
  static constexpr std::size_t kLongestField = INT32_MAX;
  /// The most bytes of a header field, blanks included.
  static constexpr std::size_t kLongestHeaderField = 32767;

  /// Opens the file and reads its header row. Messages call it the data set `name`.
  Status open(const std::filesystem::path& path, std::string_view name);

  /// Moves to the next record, which has as many fields as the header; false at the end.
  Result<bool> next();

  /// Goes back to the header row.
  Status rewind();

  /// Whether the file is as it was opened: of the same size, and not written to since. A pipe,
  /// which is kept whole, always is.
  bool unchanged() const;

  /// The fields of the current record. They last until the next is read.
  std::span<const std::string_view> fields() const { return {fields_.data(), field_count_}; }

  /// Whether no field of the current record is quoted, so that fields next to each other are
  /// the text between their commas.
  bool unquoted() const { return !quoted_; }

  /// Keeps only these fields, by their index from 0, of the records after the header. Those after
  /// the last kept one may be passed over, in a way that still finds every fault, and are then left
  /// empty in `fields()`.
  void keep_only(std::span<const std::size_t> kept);

  /// How far into the file the current record ends, from 0 to 1; 1 when its size is not known.
  double progress() const;

  /// Logs a message about the current record, after the file's name and the line.
  template <class... T>
  void note(Msg message, const T&... values) const {
    write_at_record(message, inserts(values...));
  }

  /// The failure for a fault in the current record.
  template <class... T>
  Status fault(Msg message, const T&... values) const {
    return failure(Status::malformed_file, path_, line_, message_text(message, values...));
  }

 private:
  enum class Scan { complete, needs_more, text_after_quote, long_field, long_row };

  /// Fewer fields after the last kept one are read as if they were kept: searching just for the
  /// line end pays only over more of them.
  static constexpr std::size_t kShortestPass = 4;

  void write_at_record(Msg message, Inserts values) const;
  Status read_header();
  Result<bool> read_record();
  bool scan_short_record();
  template <bool kPassing>
  Scan scan_record();
  Scan needs_more() const;
  std::string_view& add_field(std::string_view field);
  bool is_too_long(std::string_view field, std::size_t doubled_quotes) const;
  const char* scan_quoted(const char* quote, std::size_t& doubled);
  void undouble_quotes(std::size_t record_size);
  Status fill();
  Status unreadable() const;

  File file_;
  std::string path_;
  std::string name_;
  std::int64_t file_size_ = 0;  // 0 for a pipe, which stays in the buffer so that it can be rewound
  std::int64_t written_at_ = 0;  // in nanoseconds, as the file was opened
  std::int64_t bytes_read_ = 0;
  bool at_end_ = false;

  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;

  // Room for the fields of a record, of which the current one has the first `field_count_`.
  std::vector<std::string_view> fields_;
  std::size_t field_count_ = 0;
  // The fields up to the last kept one, which are all that a short record fills; the others are
  // left empty, and whether they are is known without looking.
  std::size_t taken_ = SIZE_MAX;
  bool passed_empty_ = false;
  bool short_records_ = false;  // whether a record that fits in a block can be taken at once
  // The first of the fields after the last kept one, when they are enough to be passed over.
  std::size_t passed_from_ = SIZE_MAX;
  std::vector<std::size_t> with_quotes_;  // the fields in which a quote is doubled
  bool quoted_ = false;
  std::string undoubled_;
  std::size_t header_fields_ = 0;
  bool blank_line_ = false;
  std::int64_t line_ = 0;  // on which the current record begins
  std::int64_t record_lines_ = 0;
};

}  // namespace vyx::host
