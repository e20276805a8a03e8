// Building, writing, reading and taking apart the records of a catalog member.
#include "classlib/frame/records.h"

#include <algorithm>
#include <array>
#include <bit>

#include "classlib/frame/source_lines.h"
#include "hostif/services/main_module.h"
#include "hostif/services/portable.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib {
namespace {

// Builds catalog member records field by field in portable form, and takes them apart again in the
// same order. Writer and reader remember their first failure, so a broken record is refused before
// it is written and reads stop yielding data. Records pass through `writerec` and `readrec`, which
// log host warnings and go on. Source lines are stored as pairs of a count record and a text
// record, closed by a count of 0, and their text is converted in a caller's scratch string that is
// reused from line to line.
constexpr std::size_t kRealWidth = 8;

// Failures and `ok` pass through unchanged. Any other status is logged and becomes `ok`, so a
// caller that needs to see a positive status must test for it before calling this.
Status log_warning(Object owner, Status status) {
  if (failed(status) || status == Status::ok) return status;
  xprrlog(owner.pool().log, status);
  return Status::ok;
}

// The string must already have room for `count` characters, so `reaxport` comes first; nothing is
// checked here.
std::span<char> first_chars(ManagedString& string, std::int64_t count) {
  return {string.text, static_cast<std::size_t>(count)};
}

// The count has two bytes, so a line of more than 32767 characters fails before its count or its
// text is written.
Status write_count(Object owner, CatalogMember* member, std::size_t count) {
  RecordWriter record;
  record.int16(count);
  return writerec(owner, member, record, RecordKind::count);
}

}  // namespace

// The span points into `bytes_` and must be filled before the next call, since a later resize may
// move the buffer.
std::span<char> RecordWriter::grow(std::size_t width) {
  bytes_.resize(bytes_.size() + width);
  return std::span{bytes_}.last(width);
}

void RecordWriter::integer(std::int64_t value, std::size_t width) {
  // For width 2 the limit is 32768, which admits -32768 to 32767. The shift suits widths below 8;
  // the callers here pass 2 and 4.
  const std::int64_t limit = std::int64_t{1} << (8 * width - 1);
  if (check(value >= -limit && value < limit ? Status::ok : Status::number_too_wide)) {
    wzctint(value, grow(width));
  }
}

void RecordWriter::real(double value) {
  if (good()) wzctdbl(value, grow(kRealWidth));
}

void RecordWriter::chars(std::string_view text) {
  if (good()) wzctchr(text, grow(text.size()));
}

void RecordWriter::padded(std::string_view text, std::size_t width) {
  // Blanks are trimmed before the width test, so they cannot make a text too long. With width 3,
  // "ab" and two blanks is stored as "ab" and one blank. After a failure, `chars` appends nothing.
  std::string field{trimmed(text)};
  if (field.size() > width) check(Status::text_too_long);
  field.resize(width, ' ');
  chars(field);
}

// If the length does not fit two bytes, `int16` records the failure and the characters are not
// appended either.
void RecordWriter::counted(std::string_view text) {
  int16(text.size());
  chars(text);
}

// The view points into the reader's own bytes and lasts no longer than they do. The position moves
// just when the whole field is there, so it never passes the end, and the subtraction in `has`
// cannot wrap.
std::string_view RecordReader::take(std::size_t count) {
  if (!check(has(count) ? Status::ok : Status::record_too_short)) return {};
  return std::string_view{bytes_}.substr(std::exchange(position_, position_ + count), count);
}

void RecordReader::seek(std::size_t offset) {
  // The offset may equal the size, which leaves nothing to read. Going back is allowed.
  if (check(offset <= size() ? Status::ok : Status::record_too_short)) position_ = offset;
}

int RecordReader::integer(std::size_t width) {
  const std::string_view field = take(width);
  return good() ? static_cast<int>(wzrtint(field)) : 0;
}

double RecordReader::real() {
  const std::string_view field = take(kRealWidth);
  return good() ? wzrtdbl(field) : 0;
}

// After a failure `chars` gives an empty string, whose element 0 is a NUL, so the index is valid.
char RecordReader::character() { return chars(1)[0]; }

std::string RecordReader::chars(std::size_t count) {
  std::string text{take(count)};
  wzrtchr(text, text);
  return text;
}

std::string RecordReader::padded(std::size_t width) {
  // Without a NUL, `find` gives `npos` and the whole field is kept. "AB", a NUL and further bytes
  // give "AB".
  const std::string field = chars(width);
  // Like the host's own fields, a padded field ends at its first NUL.
  return std::string{trimmed(std::string_view{field}.substr(0, field.find('\0')))};
}

std::string RecordReader::counted(std::size_t longest) {
  const int length = int16();
  // The sign is tested first, because a negative length would turn into a huge unsigned one.
  if (length < 0 || static_cast<std::size_t>(length) > longest) check(Status::record_damaged);
  return chars(good() ? length : 0);
}

Status writerec(Object owner, CatalogMember* member, std::string_view record, RecordKind kind) {
  return log_warning(owner, xlmwrit(member, record, kind));
}

Status writerec(Object owner, CatalogMember* member, const RecordWriter& record, RecordKind kind) {
  // A record whose building failed stops here, so no part of it reaches the member.
  TRY(record.status());
  return writerec(owner, member, record.bytes(), kind);
}

Result<int> readrec(Object owner, CatalogMember* member, std::span<char> buffer) {
  const Result<int> length = xlmread(member, buffer);
  // Must come before `log_warning`, which would log the end of the member and turn it into `ok`.
  // The positive status goes back with a length of 0.
  if (masked(length.status) == Status::end_of_member) {
    if (!buffer.empty()) buffer.front() = '\0';
    return length.status;
  }
  TRY(log_warning(owner, length.status));
  return *length;
}

Result<RecordReader> read_record(Object owner, CatalogMember* member, std::size_t capacity) {
  std::string bytes(capacity, '\0');
  const Result<int> length = readrec(owner, member, bytes);
  // Cuts the zero-filled buffer to the bytes read. At the end of the member that leaves an empty
  // reader, and the positive status goes with it.
  bytes.resize(TRY(length));
  return {length.status, RecordReader{std::move(bytes)}};
}

Status toxport(Object owner, std::string_view text, ManagedString& scratch) {
  // Room comes first, since reserving may change where `scratch.text` points.
  TRY(reaxport(owner, scratch, std::ssize(text)));
  wzctchr(text, first_chars(scratch, std::ssize(text)));
  scratch.length = std::ssize(text);
  return Status::ok;
}

Status reaxport(Object owner, ManagedString& scratch, std::int64_t length) {
  return scratch.reserve(owner.pool(), length);
}

Status write_text(Object owner, CatalogMember* member, std::string_view text,
                  ManagedString& scratch) {
  if (std::ssize(text) > kLongestText) return Status::text_too_long;
  TRY(toxport(owner, text, scratch));
  return writerec(owner, member, scratch.view(), RecordKind::text);
}

Result<std::string_view> read_text(Object owner, CatalogMember* member, std::int64_t length,
                                   ManagedString& scratch) {
  // Tested before room is made, so a damaged count cannot ask for a huge block.
  if (length < 0 || length > kLongestText) return Status::record_damaged;
  TRY(reaxport(owner, scratch, length));
  const std::span<char> room = first_chars(scratch, length);
  const Result<int> read = readrec(owner, member, room);
  // The end of the member leaves here too, with its positive status and an empty text.
  if (read.status != Status::ok) return read.status;
  if (*read != length) return Status::record_damaged;
  // The length is set before `view` is called, so that the view covers the text just read. The
  // conversion then runs in place.
  scratch.length = length;
  wzrtchr(scratch.view(), room);
  return scratch.view();
}

// Lines of 5 and 3 characters give the records 5, text, 3, text, 0. A line must not have size 0,
// since `loadsrc` would take its count for the end.
Status storesrc(Object owner, SourceList source, CatalogMember* member, ManagedString& scratch) {
  TRY(for_each(source, [&](std::string_view line) {
    TRY(write_count(owner, member, line.size()));
    return write_text(owner, member, line, scratch);
  }));
  return write_count(owner, member, 0);
}

Status loadsrc(Object owner, SourceList source, CatalogMember* member, ManagedString& scratch) {
  for (;;) {
    const Result<std::int64_t> count = rdsrclen(owner, member);
    // Stops at the closing 0, or at the end of the member, where the status is positive. Lines
    // added before a later failure stay in the list.
    if (TRY(count) == 0) return count.status;
    const Result<std::string_view> line = read_text(owner, member, *count, scratch);
    if (line.status != Status::ok) return line.status;
    TRY(add_stored_line(source, *line));
  }
}

Result<std::int64_t> rdsrclen(Object owner, CatalogMember* member) {
  std::array<char, sizeof(std::int64_t)> record{};
  const Result<int> length = readrec(owner, member, record);
  if (TRY(length) == 0) return length.status;
  // A count is a portable one of two bytes or the machine's own of eight, and nothing else.
  if (*length != 2 && *length != std::ssize(record)) return Status::record_damaged;
  // Two bytes go through the portable conversion; eight are taken as they lie in memory, in the
  // machine's own byte order. Both are then held to the same range.
  const std::int64_t count =
      *length == 2 ? wzrtint({record.data(), 2}) : std::bit_cast<std::int64_t>(record);
  if (count < 0 || count > kLongestText) return Status::record_damaged;
  return count;
}

// A name that does not fit is dropped, not cut: with `room` 9, 8 characters pass and 9 give an
// empty name. The view points into the font's own name.
std::string_view storfont(const Font& font, std::size_t room) {
  const std::string_view name = font.name && font.has_name ? font.name : "";
  return name.size() < room ? name : "";
}

Status initfont(std::string_view name, Font& font, Pool& pool) {
  auto* block = static_cast<char*>(repmget(&pool, std::ssize(name) + 1));
  if (!block) return Status::no_memory;
  // `copy` returns the number of characters copied, which is the index of the closing NUL: for a
  // name of 5 characters, `block[5]`.
  block[name.copy(block, name.size())] = '\0';
  // Keeps just the number; fields not named here return to their defaults. Without memory the font
  // is left as it was.
  font = {.number = font.number, .name = block, .has_name = true};
  return Status::ok;
}

}  // namespace vyx::classlib
