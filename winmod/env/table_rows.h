// The words in which the field tables are written.
#pragma once

#include "winmod/env/tables.h"

namespace vyx::winmod::rows {

constexpr FieldRow text(int row, int column, int width, Label label) {
  return {{row, column}, FieldType::label, width, label};
}

constexpr FieldRow shown(int row, int column, int width, Label name) {
  return {{row, column}, FieldType::shown, width, name};
}

constexpr FieldRow entry(int row, int column, int width, Label name) {
  return {{row, column}, FieldType::entry, width, name};
}

constexpr FieldRow line(int row, int column, int width, Label label = Label::none) {
  return {{row, column}, FieldType::line, width, label};
}

constexpr FieldRow radio(int row, int column, int width, Label label) {
  return {{row, column}, FieldType::radio, width, label};
}

constexpr FieldRow check(int row, int column, int width, Label label) {
  return {{row, column}, FieldType::check, width, label};
}

constexpr FieldRow button(int row, int column, Label label, Command code = Command::none) {
  return {{row, column}, FieldType::button, 16, label, code};
}

/// The fields that `make` gives for the numbers from 0 up.
template <int kCount, class Make>
constexpr std::array<FieldRow, kCount> generated(Make make) {
  std::array<FieldRow, kCount> fields{};
  for (int i = 0; i < kCount; ++i) fields[i] = make(i);
  return fields;
}

/// Entries one below the other from the first row, each after its caption, which stands in column
/// 1 and is as wide as `caption_width`.
template <std::size_t kCount>
constexpr std::array<FieldRow, 2 * kCount> captioned(int caption_width, int entry_column,
                                                     int entry_width,
                                                     const Label (&labels)[kCount]) {
  std::array<FieldRow, 2 * kCount> fields{};
  for (std::size_t i = 0; i < kCount; ++i) {
    const int row = static_cast<int>(i) + 1;
    fields[2 * i] = text(row, 1, caption_width, labels[i]);
    fields[2 * i + 1] = entry(row, entry_column, entry_width, labels[i]);
  }
  return fields;
}

}  // namespace vyx::winmod::rows
