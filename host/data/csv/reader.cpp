// The CSV grammar of RFC 4180, with LF or CRLF and an optional byte order mark.
#include "host/data/csv/reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "host/kernel/session.h"
#include "hostif/codes.h"
#include "hostif/display_text.h"
#include "hostif/fields.h"

namespace vyx::host {
namespace {

constexpr std::size_t kPiece = 128 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Behind the data stand a line end, which stops every search, and room to load a block there.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kMargin = kBlock + 16;

/// The bytes of a word that are `c`, each marked by its top bit.
std::uint64_t bytes_equal(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kLow = kOnes * 0x7F;
  const std::uint64_t x = word ^ kOnes * static_cast<unsigned char>(c);
  return ~(((x & kLow) + kLow) | x | kLow);
}

/// How many bytes `bytes_equal` marked.
std::uint64_t marks_in(std::uint64_t marks) { return ((marks >> 7) * 0x0101010101010101) >> 56; }

/// The commas and line ends of the block of bytes from `text`, a bit for each byte, the first
/// lowest. Each part of the block is looked at apart from the others, so the fields of a record
/// are found without one search waiting on the end of the last.
std::uint64_t separators_in(const char* text) {
  std::uint64_t separators = 0;
#ifdef __SSE2__
  const __m128i commas = _mm_set1_epi8(','), line_ends = _mm_set1_epi8('\n');
  for (std::size_t at = 0; at < kBlock; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i marks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, commas), _mm_cmpeq_epi8(bytes, line_ends));
    separators |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(marks))} << at;
  }
#else
  static_assert(std::endian::native == std::endian::little);
  for (std::size_t at = 0; at < kBlock; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + at, 8);
    const std::uint64_t marks = bytes_equal(word, ',') | bytes_equal(word, '\n');
    // Gathers the mark of byte i, in its top bit, into bit i of the top byte.
    separators |= ((marks >> 7) * 0x0102040810204080) >> 56 << at;
  }
#endif
  return separators;
}

/// The line end after `text`, sought eight bytes at a time without stopping at each field; null
/// when there is a quote on the way, or not so many commas.
const char* line_end_after(const char* text, std::size_t commas) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t counted = 0, quotes = 0;
  for (;; text += 8) {
    std::uint64_t word;
    std::memcpy(&word, text, 8);
    // The first line end is marked exactly, those after it perhaps not.
    const std::uint64_t ends =
        ((word ^ kOnes * '\n') - kOnes) & ~(word ^ kOnes * '\n') & kOnes * 0x80;
    if (ends) {
      const std::uint64_t before = (ends & -ends) - 1;
      counted += marks_in(bytes_equal(word, ',') & before);
      quotes |= bytes_equal(word, '"') & before;
      return quotes || counted != commas ? nullptr : text + std::countr_zero(ends) / 8;
    }
    counted += marks_in(bytes_equal(word, ','));
    quotes |= bytes_equal(word, '"');
  }
}

/// When the file was last written to, in nanoseconds.
std::int64_t written_at(const struct stat& facts) {
  return std::int64_t{facts.st_mtim.tv_sec} * 1'000'000'000 + facts.st_mtim.tv_nsec;
}

}  // namespace

Status CsvReader::open(const std::filesystem::path& path, std::string_view name) {
  path_ = path.lexically_normal().string();
  name_ = name;
  // A pipe that nobody writes to would hold the open for ever: opened without waiting, it reads
  // as empty instead. What is read afterwards may wait for the writer.
  file_ = File{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat facts {};
  if (!file_ || fstat(file_.descriptor(), &facts) != 0) return unreadable();
  const int flags = fcntl(file_.descriptor(), F_GETFL);
  if (flags < 0 || fcntl(file_.descriptor(), F_SETFL, flags & ~O_NONBLOCK) < 0) return unreadable();
  file_size_ = S_ISREG(facts.st_mode) ? facts.st_size : 0;
  written_at_ = written_at(facts);
  return read_header();
}

bool CsvReader::unchanged() const {
  if (file_size_ == 0) return true;
  struct stat facts {};
  return fstat(file_.descriptor(), &facts) == 0 && facts.st_size == file_size_ &&
         written_at(facts) == written_at_;
}

Status CsvReader::rewind() {
  if (file_size_ > 0) {
    if (lseek(file_.descriptor(), 0, SEEK_SET) != 0) return unreadable();
    filled_ = bytes_read_ = 0;
    at_end_ = false;
  }
  return read_header();
}

void CsvReader::write_at_record(Msg message, Inserts values) const {
  session().part<Log>().write_message(message, values, fmt::format("{}:{}", path_, line_));
}

Status CsvReader::read_header() {
  position_ = 0;
  line_ = 1;
  record_lines_ = 0;
  while (filled_ < kByteOrderMark.size() && !at_end_) TRY(fill());
  if (std::string_view{buffer_.data(), filled_}.starts_with(kByteOrderMark))
    position_ = kByteOrderMark.size();

  if (!TRY(read_record()) || blank_line_) return fault(Msg::csv_no_header);
  header_fields_ = fields_.size();
  return Status::ok;
}

void CsvReader::keep_only(std::span<const std::size_t> kept) {
  const std::size_t after_kept = kept.empty() ? 0 : std::ranges::max(kept) + 1;
  passed_from_ = header_fields_ - after_kept >= kShortestPass ? after_kept : SIZE_MAX;
}

Result<bool> CsvReader::next() {
  while (TRY(read_record())) {
    if (fields_.size() == header_fields_) return true;
    if (!blank_line_) return fault(Msg::csv_ragged_row, fields_.size(), header_fields_);
  }
  return false;
}

double CsvReader::progress() const {
  const auto consumed = bytes_read_ - static_cast<std::int64_t>(filled_ - position_);
  return file_size_ > 0 ? static_cast<double>(consumed) / static_cast<double>(file_size_) : 1;
}

Result<bool> CsvReader::read_record() {
  line_ += record_lines_;
  for (;;) {
    // The header, on line 1, is read whole.
    const Scan scan =
        passed_from_ < SIZE_MAX && line_ > 1 ? scan_record<true>() : scan_record<false>();
    if (scan == Scan::complete) [[likely]]
      return true;
    if (scan == Scan::text_after_quote) return fault(Msg::csv_text_after_quote, fields_.size());
    if (scan == Scan::long_field && header_fields_ == 0)
      return fault(Msg::csv_long_header_field, kLongestHeaderField);
    if (scan == Scan::long_field) return fault(Msg::csv_long_field, fields_.size(), kLongestField);
    if (scan == Scan::long_row) return fault(Msg::csv_long_row, header_fields_);
    if (at_end_ && position_ == filled_) return false;
    if (at_end_) return fault(Msg::csv_open_quote, fields_.size());
    TRY(fill());
  }
}

template <bool kPassing>
CsvReader::Scan CsvReader::scan_record() {
  const char* const start = buffer_.data() + position_;
  const char* const end = buffer_.data() + filled_;
  fields_.clear();
  with_quotes_.clear();
  quoted_ = false;
  record_lines_ = 1;
  std::size_t kept_ahead = passed_from_;  // the fields before those that are passed over

  // The separators still ahead in the block that begins at `block`.
  const char* block = start;
  std::uint64_t ahead = separators_in(block);
  // A field or row that the reader could not use is refused as soon as it is seen, even before
  // its end has been read, so that a line that never ends is not read for ever.
  const char* separator;
  for (const char* field = start;; field = separator + 1) {
    if (kPassing && kept_ahead-- == 0) [[unlikely]] {
      // Only the line end is sought, when the fields are as many as they should be, none is
      // quoted and none could be too long. Otherwise they are read as if they were kept.
      const std::size_t passed = header_fields_ - fields_.size();
      const char* last = *field != '"' ? line_end_after(field, passed - 1) : nullptr;
      if (last && static_cast<std::size_t>(last - field) <= kLongestField) [[likely]] {
        separator = last;
        fields_.resize(header_fields_);
        break;
      }
    }
    if (*field == '"') [[unlikely]] {
      quoted_ = true;
      std::size_t doubled = 0;
      separator = scan_quoted(field, doubled);
      if (is_too_long(fields_.back(), doubled)) return Scan::long_field;
      if (!separator) return needs_more();
      if (separator[0] == '\r' && separator[1] == '\n') ++separator;
      if (*separator != ',' && *separator != '\n') return Scan::text_after_quote;
      if (*separator == ',') ahead = separators_in(block = separator + 1);
    } else {
      while (ahead == 0) [[unlikely]] ahead = separators_in(block += kBlock);
      separator = block + std::countr_zero(ahead);
      ahead &= ahead - 1;
      fields_.emplace_back(field, separator);
      if (*separator == '\n' && fields_.back().ends_with('\r')) fields_.back().remove_suffix(1);
      if (is_too_long(fields_.back(), 0)) [[unlikely]]
        return Scan::long_field;
    }
    if (*separator == '\n') break;
  }
  if (separator == end) return needs_more();

  blank_line_ = fields_.size() == 1 && fields_[0].empty() && *start != '"';
  // Sized by the record, as the fields passed over are empty views that point nowhere.
  if (!with_quotes_.empty()) undouble_quotes(separator - start);
  position_ += separator + 1 - start;
  return Scan::complete;
}

/// A row that is not yet whole but already has more fields than the header is not read on; one
/// that is whole is refused with its number of fields.
CsvReader::Scan CsvReader::needs_more() const {
  return header_fields_ > 0 && fields_.size() > header_fields_ ? Scan::long_row : Scan::needs_more;
}

/// Whether a field, or as much of it as is read, is longer than the reader can use. A header
/// longer than a name is cut to one, but not read without end.
bool CsvReader::is_too_long(std::string_view field, std::size_t doubled_quotes) const {
  if (header_fields_ > 0) return field.size() - doubled_quotes > kLongestField;
  return field.size() > kLongestHeaderField;
}

/// Takes a quoted field, or as much of it as the buffer holds, and answers what follows it; null
/// when the buffer ends first.
const char* CsvReader::scan_quoted(const char* quote, std::size_t& doubled) {
  const std::string_view rest{quote + 1, buffer_.data() + filled_};
  std::size_t closing = rest.find('"');
  while (closing != rest.npos && rest.substr(closing + 1).starts_with('"')) {
    ++doubled;
    closing = rest.find('"', closing + 2);
  }
  if (closing == rest.npos) {
    fields_.push_back(rest);
    return nullptr;
  }

  if (doubled > 0) with_quotes_.push_back(fields_.size());
  record_lines_ += std::ranges::count(fields_.emplace_back(rest.substr(0, closing)), '\n');
  return rest.data() + closing + 1;
}

void CsvReader::undouble_quotes(std::size_t record_size) {
  // With room for the whole record the text never moves, so the fields can point into it.
  undoubled_.clear();
  undoubled_.reserve(record_size);
  for (const std::size_t index : with_quotes_) {
    const std::string_view field = fields_[index];
    const std::size_t start = undoubled_.size();
    for (std::size_t i = 0; i < field.size(); i += field[i] == '"' ? 2 : 1) undoubled_ += field[i];
    fields_[index] = std::string_view{undoubled_}.substr(start);
  }
}

Status CsvReader::fill() {
  if (file_size_ > 0 && position_ > 0) {
    filled_ -= position_;
    std::memmove(buffer_.data(), buffer_.data() + position_, filled_);
    position_ = 0;
  }
  // A long record is scanned again after each piece, so the pieces grow with it.
  const std::size_t wanted = std::max(kPiece, filled_ - position_);
  buffer_.resize(std::max(buffer_.size(), filled_ + wanted + kMargin));

  ssize_t count;
  do count = read(file_.descriptor(), buffer_.data() + filled_, wanted);
  while (count < 0 && errno == EINTR);
  if (count < 0) return unreadable();

  filled_ += count;
  bytes_read_ += count;
  at_end_ = count == 0;
  if (at_end_ && filled_ > position_ && buffer_[filled_ - 1] != '\n') buffer_[filled_++] = '\n';
  buffer_[filled_] = '\n';
  return Status::ok;
}

Status CsvReader::unreadable() const {
  return failure(Status::no_such_data_set, name_, path_, std::strerror(errno));
}

}  // namespace vyx::host
