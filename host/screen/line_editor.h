// Editing one line of text: an entry, or the command line.
#pragma once

#include <string>
#include <string_view>

#include "host/screen/input.h"
#include "host/screen/picture.h"

namespace vyx::host {

/// The text starts out selected: the first character typed replaces it, unless the cursor moved.
class LineEditor {
 public:
  LineEditor(std::string_view text, int most_columns) : text_(text), most_columns_(most_columns) {}

  const std::string& text() const { return text_; }

  /// Answers whether the input was for it. An arrow that would leave the text is not.
  bool take(const Input& input);

  /// Puts the cursor on a column, from 1, or at the end of a shorter text.
  void move_to(int column);

  /// Draws the part around the cursor on a surface of one row, and `filler` after the text.
  void draw(const Surface& surface, Look look, std::string_view filler) const;

 private:
  std::size_t previous() const;
  std::size_t next() const;
  void insert(std::string_view character);
  void erase(std::size_t from, std::size_t to);

  std::string text_;
  int most_columns_;
  std::size_t at_ = 0;
  bool selected_ = true;
};

}  // namespace vyx::host
