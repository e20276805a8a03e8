// Lines of text that are written from left to right, and their colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/page_state.h"

namespace vyx::report {

class Lines {
 public:
  int size() const { return static_cast<int>(ends_.size()); }
  std::string_view operator[](int line) const {
    return text().substr(start(line), ends_[line] - start(line) - 1);
  }
  std::vector<std::string_view> views() const;

  /// All lines, each with its line feed and without trailing blanks.
  std::string_view text() const { return text_; }
  const std::vector<ColourRun>& colours() const { return colours_; }

  /// Writes a printable text of so many columns at a column, from 0, that the line has not passed.
  void put(int column, std::string_view text, int width) {
    text_.append(column - column_, ' ').append(text);
    column_ = column + width;
  }
  void colour(int column, int width, Colour colour) {
    if (colour != Colour::none) colours_.push_back({size(), column + 1, width, colour});
  }
  void end_line();

  /// Adds some of the lines of another.
  void append(const Lines& other, int first, int count);

  /// Sets lines whose text all begins further right beside these, from the first on.
  void set_beside(const Lines& right);

  void clear();

 private:
  std::size_t start(int line) const { return line == 0 ? 0 : ends_[line - 1]; }

  std::string text_;
  std::vector<std::size_t> ends_;
  std::vector<ColourRun> colours_;
  int column_ = 0;
};

}  // namespace vyx::report
