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
#ifdef __x86_64__
#include <immintrin.h>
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

#ifdef __x86_64__
// A record that fits in one block is taken at once with the wider vector instructions of newer
// processors, where there are any.
#define VYX_WIDE_VECTORS __attribute__((target("avx2,bmi,popcnt")))

/// The commas, line ends and quotes of the block of bytes from `text`, a bit for each byte.
struct Marks {
  std::uint64_t separators;  // commas and line ends
  std::uint64_t line_ends;
  std::uint64_t quotes;
};

VYX_WIDE_VECTORS inline std::uint64_t bits_of(__m256i first, __m256i second) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(first))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(second))} << 32;
}

VYX_WIDE_VECTORS inline Marks block_marks(const char* text) {
  static_assert(kBlock == 64);
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32));
  const __m256i line_end = _mm256_set1_epi8('\n'), comma = _mm256_set1_epi8(',');
  const __m256i quote = _mm256_set1_epi8('"');
  const __m256i ends = _mm256_cmpeq_epi8(first, line_end);
  const __m256i more_ends = _mm256_cmpeq_epi8(second, line_end);
  return {.separators = bits_of(_mm256_or_si256(_mm256_cmpeq_epi8(first, comma), ends),
                                _mm256_or_si256(_mm256_cmpeq_epi8(second, comma), more_ends)),
          .line_ends = bits_of(ends, more_ends),
          .quotes = bits_of(_mm256_cmpeq_epi8(first, quote), _mm256_cmpeq_epi8(second, quote))};
}

bool has_wide_vectors() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("popcnt");
}
#else
#define VYX_WIDE_VECTORS
bool has_wide_vectors() { return false; }
#endif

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
  short_records_ = has_wide_vectors();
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
  header_fields_ = field_count_;
  fields_.resize(std::max(fields_.size(), header_fields_ + 1));
  return Status::ok;
}

void CsvReader::keep_only(std::span<const std::size_t> kept) {
  const std::size_t after_kept = kept.empty() ? 0 : std::ranges::max(kept) + 1;
  taken_ = after_kept;
  passed_from_ = header_fields_ - after_kept >= kShortestPass ? after_kept : SIZE_MAX;
  passed_empty_ = false;
}

Result<bool> CsvReader::next() {
  while (TRY(read_record())) {
    if (field_count_ == header_fields_) return true;
    if (!blank_line_) return fault(Msg::csv_ragged_row, field_count_, header_fields_);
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
    if (short_records_ && line_ > 1 && scan_short_record()) [[likely]]
      return true;
    const Scan scan =
        passed_from_ < SIZE_MAX && line_ > 1 ? scan_record<true>() : scan_record<false>();
    if (scan == Scan::complete) [[likely]]
      return true;
    if (scan == Scan::text_after_quote) return fault(Msg::csv_text_after_quote, field_count_);
    if (scan == Scan::long_field && header_fields_ == 0)
      return fault(Msg::csv_long_header_field, kLongestHeaderField);
    if (scan == Scan::long_field) return fault(Msg::csv_long_field, field_count_, kLongestField);
    if (scan == Scan::long_row) return fault(Msg::csv_long_row, header_fields_);
    if (at_end_ && position_ == filled_) return false;
    if (at_end_) return fault(Msg::csv_open_quote, field_count_);
    TRY(fill());
  }
}

/// Takes the record ahead at once when it lies in one block and is plain: a line of as many fields
/// as the header, none of them quoted. Otherwise leaves it to `scan_record`, and answers false.
VYX_WIDE_VECTORS bool CsvReader::scan_short_record() {
#ifdef __x86_64__
  const char* const start = buffer_.data() + position_;
  const Marks marks = block_marks(start);
  if (marks.line_ends == 0) return false;
  const auto size = static_cast<std::size_t>(std::countr_zero(marks.line_ends));
  // The line end that stands behind the data ends no record: the rest has yet to be read.
  if (size >= filled_ - position_) return false;
  const std::uint64_t record = (std::uint64_t{2} << size) - 1;  // with its line end
  if ((marks.quotes & record) != 0) return false;
  std::uint64_t separators = marks.separators & record;
  if (static_cast<std::size_t>(std::popcount(separators)) != header_fields_) return false;

  // Only the fields up to the last kept one are taken; those passed over are left empty.
  const std::size_t taken = std::min(taken_, header_fields_);
  std::string_view* const out = fields_.data();
  const char* field = start;
  for (std::size_t index = 0; index < taken; ++index) {
    const char* const separator = start + std::countr_zero(separators);
    separators &= separators - 1;
    out[index] = {field, separator};
    field = separator + 1;
  }
  if (taken == header_fields_ && out[taken - 1].ends_with('\r')) out[taken - 1].remove_suffix(1);
  if (!passed_empty_) std::fill(out + taken, out + header_fields_, std::string_view{});
  passed_empty_ = true;

  field_count_ = header_fields_;
  quoted_ = false;
  record_lines_ = 1;
  blank_line_ = size == 0 || (size == 1 && *start == '\r');
  position_ += size + 1;
  return true;
#else
  return false;
#endif
}

template <bool kPassing>
CsvReader::Scan CsvReader::scan_record() {
  const char* const start = buffer_.data() + position_;
  const char* const end = buffer_.data() + filled_;
  field_count_ = 0;
  with_quotes_.clear();
  quoted_ = false;
  record_lines_ = 1;
  std::size_t kept_ahead = passed_from_;  // the fields before those that are passed over
  const std::size_t longest = header_fields_ > 0 ? kLongestField : kLongestHeaderField;
  // The fields go straight into their room, which a record no longer than the header does not
  // outgrow; kept in locals, their end is not stored and loaded again for each field.
  if (fields_.size() <= header_fields_) fields_.resize(header_fields_ + 1);
  std::string_view* room = fields_.data();
  std::string_view* out = room;
  std::string_view* room_end = room + fields_.size();
  const auto moved = [&] {
    room = fields_.data();
    out = room + field_count_;
    room_end = room + fields_.size();
  };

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
      const std::size_t passed = header_fields_ - static_cast<std::size_t>(out - room);
      const char* last = *field != '"' ? line_end_after(field, passed - 1) : nullptr;
      if (last && static_cast<std::size_t>(last - field) <= kLongestField) [[likely]] {
        separator = last;
        std::fill(out, room + header_fields_, std::string_view{});
        out = room + header_fields_;
        break;
      }
    }
    if (*field == '"') [[unlikely]] {
      field_count_ = static_cast<std::size_t>(out - room);
      quoted_ = true;
      std::size_t doubled = 0;
      separator = scan_quoted(field, doubled);
      moved();
      if (is_too_long(out[-1], doubled)) return Scan::long_field;
      if (!separator) return needs_more();
      if (separator[0] == '\r' && separator[1] == '\n') ++separator;
      if (*separator != ',' && *separator != '\n') return Scan::text_after_quote;
      if (*separator == ',') ahead = separators_in(block = separator + 1);
    } else {
      while (ahead == 0) [[unlikely]] ahead = separators_in(block += kBlock);
      separator = block + std::countr_zero(ahead);
      ahead &= ahead - 1;
      if (out == room_end) [[unlikely]] {
        field_count_ = static_cast<std::size_t>(out - room);
        fields_.resize(2 * fields_.size());
        moved();
      }
      std::string_view& taken = *out++ = {field, separator};
      if (*separator == '\n' && taken.ends_with('\r')) taken.remove_suffix(1);
      if (taken.size() > longest) [[unlikely]] {
        field_count_ = static_cast<std::size_t>(out - room);
        return Scan::long_field;
      }
    }
    if (*separator == '\n') break;
  }
  field_count_ = static_cast<std::size_t>(out - room);
  passed_empty_ = false;
  if (separator == end) return needs_more();

  blank_line_ = field_count_ == 1 && fields_[0].empty() && *start != '"';
  // Sized by the record, as the fields passed over are empty views that point nowhere.
  if (!with_quotes_.empty()) undouble_quotes(separator - start);
  position_ += separator + 1 - start;
  return Scan::complete;
}

/// A row that is not yet whole but already has more fields than the header is not read on; one
/// that is whole is refused with its number of fields.
CsvReader::Scan CsvReader::needs_more() const {
  return header_fields_ > 0 && field_count_ > header_fields_ ? Scan::long_row : Scan::needs_more;
}

std::string_view& CsvReader::add_field(std::string_view field) {
  if (field_count_ == fields_.size()) fields_.resize(2 * fields_.size());
  return fields_[field_count_++] = field;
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
    add_field(rest);
    return nullptr;
  }

  if (doubled > 0) with_quotes_.push_back(field_count_);
  record_lines_ += std::ranges::count(add_field(rest.substr(0, closing)), '\n');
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
