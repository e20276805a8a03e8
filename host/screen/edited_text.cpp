// Moving about in a text of several lines, and changing it.
#include "host/screen/edited_text.h"

#include "host/screen/picture.h"
#include "hostif/display_text.h"

namespace vyx::host {

int EditedText::last_written_line() const {
  int number = line_count();
  while (number > 0 && trimmed(line(number)).empty()) --number;
  return number;
}

void EditedText::insert_line(int number, std::string_view text) {
  // A number past the end is brought back to it: with three lines, 9 becomes index 3, which
  // appends.
  lines_.emplace(lines_.begin() + limited(number - 1, 0, line_count()), text);
  // The cursor keeps its row number, which may now hold another line, so its byte offset is worked
  // out again.
  move_to_line(row_);
}

Position EditedText::cursor() const {
  return {row_, 1 + display_width(std::string_view{line(row_)}.substr(0, at_))};
}

void EditedText::move_to(Position place) {
  wanted_column_ = std::max(place.column, 1);
  move_to_line(place.row);
}

void EditedText::move_to_line(int number) {
  row_ = limited(number, 1, line_count());
  // The wanted column is left alone, so a cursor that passes through a short line gets its old
  // column back in a longer one.
  at_ = cut_to_width(current(), wanted_column_ - 1).size();
}

void EditedText::move_to_byte(std::size_t offset) {
  at_ = offset;
  wanted_column_ = cursor().column;
}

void EditedText::move_left() {
  if (at_ > 0) {
    const int columns = cursor().column - 1;
    move_to_byte(columns > 1 ? cut_to_width(current(), columns - 1).size() : 0);
  } else if (row_ > 1) {
    --row_;
    move_to_byte(current().size());
  }
}

void EditedText::move_right() {
  if (at_ < current().size()) {
    move_to_byte(at_ + first_glyph(std::string_view{current()}.substr(at_)).bytes);
  } else if (row_ < line_count()) {
    move_to({row_ + 1, 1});
  }
}

void EditedText::erase_left() {
  // At the very start `move_left` would stay put, and `erase_right` would then take the character
  // after the cursor.
  if (row_ == 1 && at_ == 0) return;
  move_left();
  erase_right();
}

void EditedText::erase_right() {
  if (at_ < current().size()) {
    current().erase(at_, first_glyph(std::string_view{current()}.substr(at_)).bytes);
  } else if (row_ < line_count()) {
    current() += line(row_ + 1);
    lines_.erase(lines_.begin() + row_);
  }
}

void EditedText::insert(std::string_view characters) {
  current().insert(at_, characters);
  move_to_byte(at_ + characters.size());
}

void EditedText::break_line() {
  // Counted from 0, `row_` is the line after the cursor's. The tail must be copied there before it
  // is erased here.
  lines_.insert(lines_.begin() + row_, current().substr(at_));
  current().erase(at_);
  move_to({row_ + 1, 1});
}

void EditedText::erase_line() {
  lines_.erase(lines_.begin() + (row_ - 1));
  if (lines_.empty()) lines_.emplace_back();
  // After the last line was taken out, `row_` is one too large until this limits it.
  move_to({row_, 1});
}

}  // namespace vyx::host
