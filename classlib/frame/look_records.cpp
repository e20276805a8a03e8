// The stored form of fonts and colour names.
#include "classlib/frame/look_records.h"

namespace vyx::classlib {
namespace {

/// Here stands the length of the name that follows, or minus the font's number.
constexpr std::size_t kFontField = 6;
constexpr std::size_t kFontNameRoom = 569;

}  // namespace

void write_colour_names(RecordWriter& record, std::span<const ColourName> names) {
  for (const ColourName& entry : names) {
    record.int16(entry.length);
    record.chars({entry.name.data(), entry.name.size()});
    record.int16(entry.value);
  }
}

void read_colour_names(RecordReader& record, std::span<ColourName> names) {
  for (ColourName& entry : names) {
    record.int16(entry.length);
    record.chars(entry.name.size()).copy(entry.name.data(), entry.name.size());
    record.int16(entry.value);
  }
}

Status write_font(Object owner, CatalogMember* member, int first_field, const Font& font) {
  const std::string_view name = font.number ? "" : storfont(font, kFontNameRoom);
  RecordWriter record;
  record.int16(first_field);
  record.int32(0, font.number ? -std::int64_t{font.number} : std::ssize(name));
  TRY(record.status());
  // The name is not put into the portable form.
  return writerec(owner, member, std::string{record.bytes()} += name, RecordKind::count);
}

Result<bool> read_font(RecordReader& record, int highest_number, Font& font, Pool& pool) {
  record.seek(kFontField);
  const int field = record.int32();
  const std::string_view name = record.take(std::max(field, 0));
  TRY(record.status());
  if (field < -highest_number) return false;
  if (field < 0) {
    font.number = -field;
  } else {
    TRY(initfont(name, font, pool));
  }
  return true;
}

}  // namespace vyx::classlib
