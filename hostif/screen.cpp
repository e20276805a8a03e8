// The text of a field, which is addressed by column, and the fields of a pane.
#include "hostif/screen.h"

#include <algorithm>

#include "hostif/display_text.h"

namespace vyx {

Field::Field(Position where, int width, FieldKind its_kind, Colour its_colour)
    : place(where), kind(its_kind), attributes_(std::max(width, 0)) {
  // The width is kept only as the size of `attributes_`, so that vector must be sized before this
  // fill; a negative width becomes 0.
  fill(' ');
  set_colour(its_colour);
}

std::string Field::text(int column, int columns) const {
  return columns_of(text_, column - 1, std::min(columns, width() - column + 1));
}

void Field::put(int column, std::string_view new_text) {
  if (column < 1 || column > width()) return;
  // Keeps what lies before and after the new text: three columns put at 4 leave 1 to 3 and 7
  // onwards. `set_text` cuts any overrun, and the attributes stay as they were.
  set_text(text(1, column - 1).append(new_text) + text(column + display_width(new_text)));
}

void Field::set_text(std::string_view new_text) { text_ = columns_of(new_text, 0, width()); }

void Field::set_centred(std::string_view new_text) { text_ = centred(new_text, width()); }

std::span<std::uint8_t> Field::attributes(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, width());
  if (first > last) return {};
  return attributes().subspan(first - 1, last - first + 1);
}

void Field::set_colour(Colour new_colour) {
  colour = new_colour;
  std::ranges::fill(attributes_, attribute_of(colour));
}

Field* Pane::current_field() {
  Field* found = nullptr;
  for (Field& field : fields) {
    if (field.place.row != cursor.row) continue;
    // The last match in the list wins, so a row's fields must stand from left to right. With
    // fields at 5, 20 and 40, cursor column 25 finds 20, and column 2 falls back to 5.
    if (!found || field.place.column <= cursor.column) found = &field;
  }
  return found;
}

Field* Pane::field_on(int row) {
  const auto found = std::ranges::find(fields, row, [](Field& field) { return field.place.row; });
  return found == fields.end() ? nullptr : &*found;
}

// Reads only the last field, so the fields must be in row order.
int Pane::last_line() const { return fields.empty() ? 0 : fields.back().place.row; }

int Pane::last_column() const {
  int last = 0;
  for (const Field& field : fields) last = std::max(last, field.place.column + field.width() - 1);
  return shown_columns > 0 ? std::min(last, shown_columns) : last;
}

}  // namespace vyx
