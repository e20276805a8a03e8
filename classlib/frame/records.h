// The records of a catalog member, in the portable form. After a failure a writer or reader does
// nothing more, so its status is checked once.
//
//   RecordWriter record;                           RecordReader record = TRY(read_record(...));
//   record.int16(column.usage, column.width);      record.int16(column.usage, column.width);
//   record.counted(name);                          const auto name = record.counted();
//   return writerec(owner, member, record, kind);  return record.status();
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "hostif/first_failure.h"
#include "hostif/font.h"
#include "hostif/model/source_list.h"
#include "hostif/services/catalogs.h"

namespace vyx::classlib {

/// The longest record of fixed fields and names.
inline constexpr std::size_t kRecordArea = 580;

/// The longest text record. A count above it is taken for damage.
inline constexpr std::int64_t kLongestText = 1 << 20;

/// The integer calls take any number of integers, enums and flags. A number or a text that does
/// not fit its field is a failure.
class RecordWriter : public FirstFailure {
 public:
  void int16(const auto&... values) { (integer(static_cast<std::int64_t>(values), 2), ...); }
  void int32(const auto&... values) { (integer(static_cast<std::int64_t>(values), 4), ...); }
  void real(double value);
  void character(char value) { chars({&value, 1}); }
  void chars(std::string_view text);

  /// A text, with blanks after it up to the width.
  void padded(std::string_view text, std::size_t width);

  /// A 2-byte length and that many characters.
  void counted(std::string_view text);

  std::string_view bytes() const { return bytes_; }

 private:
  void integer(std::int64_t value, std::size_t width);
  std::span<char> grow(std::size_t width);

  std::string bytes_;
};

/// A field past the end of the record fails with `record_too_short`. From then on calls leave their
/// fields alone and answer 0 or an empty text.
class RecordReader : public FirstFailure {
 public:
  RecordReader() = default;
  explicit RecordReader(std::string bytes) : bytes_(std::move(bytes)) {}

  /// The length of the record, which is 0 at the end of the member.
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

  /// Whether that many more bytes can be read.
  bool has(std::size_t count) const { return count <= size() - position_; }
  void skip(std::size_t count) { take(count); }
  void seek(std::size_t offset);

  void int16(auto&... fields) { (store(fields, int16()), ...); }
  void int32(auto&... fields) { (store(fields, int32()), ...); }
  int int16() { return integer(2); }
  int int32() { return integer(4); }
  double real();
  char character();

  std::string chars(std::size_t count);

  /// Bytes as they stand in the record, without conversion.
  std::string_view take(std::size_t count);

  /// The text of a field, up to its first NUL and without trailing blanks.
  std::string padded(std::size_t width);

  /// A 2-byte length and that many characters. A length above `longest` is damage.
  std::string counted(std::size_t longest = kLongestText);

 private:
  int integer(std::size_t width);

  template <class Field>
  void store(Field& field, int value) {
    if (good()) field = static_cast<Field>(value);
  }

  std::string bytes_;
  std::size_t position_ = 0;
};

// `owner` is the object whose pool and log a routine uses. The host's warnings are logged there.

/// Writes one record.
Status writerec(Object owner, CatalogMember* member, std::string_view record, RecordKind kind);

/// Writes a finished record, or answers why it could not be built.
Status writerec(Object owner, CatalogMember* member, const RecordWriter& record, RecordKind kind);

/// Reads one record and answers its length: 0 with a positive status at the end of the member.
Result<int> readrec(Object owner, CatalogMember* member, std::span<char> buffer);

/// Reads one record to be taken apart. A longer one than `capacity` fails.
Result<RecordReader> read_record(Object owner, CatalogMember* member,
                                 std::size_t capacity = kRecordArea);

/// Puts the portable form of a text into a string.
Status toxport(Object owner, std::string_view text, ManagedString& scratch);

/// Makes room in a string for a portable text that is to be read.
Status reaxport(Object owner, ManagedString& scratch, std::int64_t length);

/// Writes a text record.
Status write_text(Object owner, CatalogMember* member, std::string_view text,
                  ManagedString& scratch);

/// Reads the text record that a count announced; one of another length is damage. The text stays in
/// `scratch`. At the end of the member it is empty, and the status positive.
Result<std::string_view> read_text(Object owner, CatalogMember* member, std::int64_t length,
                                   ManagedString& scratch);

/// Writes a count and a text record for each source line, then a count of 0.
Status storesrc(Object owner, SourceList source, CatalogMember* member, ManagedString& scratch);

/// Adds the source lines that follow in the member to a list.
Status loadsrc(Object owner, SourceList source, CatalogMember* member, ManagedString& scratch);

/// Reads the count before a source line; 0 at the end of the member.
Result<std::int64_t> rdsrclen(Object owner, CatalogMember* member);

/// The name to be stored for a font: none when it has none, or one of `room` or more characters.
std::string_view storfont(const Font& font, std::size_t room);

/// Gives a font a stored name, in a block of the pool.
Status initfont(std::string_view name, Font& font, Pool& pool);

}  // namespace vyx::classlib
