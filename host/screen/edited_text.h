// The lines of a text editor and its cursor. Lines and columns count from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/screen.h"

namespace vyx::host {

/// There is always a line, and the cursor is always before a character or at the end of a line.
class EditedText {
 public:
  int line_count() const { return static_cast<int>(lines_.size()); }
  const std::string& line(int number) const { return lines_[number - 1]; }

  /// The number of the last line that is not blank; 0 when all are.
  int last_written_line() const;

  /// Puts a whole line before the line of that number, or with a larger one at the end.
  void insert_line(int number, std::string_view text);

  Position cursor() const;

  /// Goes as near to a place as the text allows.
  void move_to(Position place);

  /// Goes to another line, in the column that the cursor last had of its own accord.
  void move_to_line(int number);

  // At either end of a line these go on in its neighbour.
  void move_left();
  void move_right();
  void erase_left();
  void erase_right();

  void insert(std::string_view characters);

  /// Breaks the line at the cursor.
  void break_line();

  /// Takes the cursor's line out.
  void erase_line();

 private:
  std::string& current() { return lines_[row_ - 1]; }
  void move_to_byte(std::size_t offset);

  std::vector<std::string> lines_{1};
  int row_ = 1;
  std::size_t at_ = 0;  // in bytes
  int wanted_column_ = 1;
};

}  // namespace vyx::host
