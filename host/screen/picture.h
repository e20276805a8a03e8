// A picture of the screen, cell by cell, and the surfaces through which it is drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/screen.h"

namespace vyx::host {

/// How a cell is shown. `Colour::none` is the terminal's own colour.
struct Look {
  Colour colour = Colour::none;
  Colour background = Colour::none;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool focused = false;  // it stands out as what the keyboard acts on

  bool operator==(const Look&) const = default;
};

class Picture {
 public:
  struct Cell {
    std::string glyph = " ";  // empty in the second half of a wide character
    Look look;
  };

  Picture(int rows, int columns);

  Area area() const { return area_; }
  const Cell& at(Position place) const { return cells_[index_of(place)]; }

  /// The text of a row, without the blanks at its end.
  std::string line(int row) const;

  /// Puts one printable character, which must fit.
  void put(Position place, std::string_view glyph, int columns, Look look);

  std::optional<Position> cursor;

 private:
  std::size_t index_of(Position place) const {
    return (place.row - 1) * area_.columns + place.column - 1;
  }
  void break_wide_character(Position place);

  Area area_;
  std::vector<Cell> cells_;
};

/// A part of a picture, with its own row 1 and column 1. What falls outside it is not drawn.
class Surface {
 public:
  explicit Surface(Picture& picture) : picture_(&picture), area_(picture.area()), clip_(area_) {}

  /// An area of this surface, which may reach beyond it, as a surface.
  Surface part(Area area) const;

  /// The same, on which a look without a background takes the given one.
  Surface on(Colour background) const;

  int rows() const { return area_.rows; }
  int columns() const { return area_.columns; }

  /// Writes any text, without its control characters, and answers the column after it.
  int write(Position place, std::string_view text, Look look = {}) const;

  void fill(Area area, Look look = {}, std::string_view glyph = " ") const;
  void clear(Look look = {}) const { fill({1, 1, rows(), columns()}, look); }

  /// Clears the surface and draws a border along its edge, with a title on the top.
  void frame(std::string_view title, Look border, Look title_look) const;

  void set_cursor(Position place) const;

 private:
  Position on_picture(Position place) const {
    return {area_.row + place.row - 1, area_.column + place.column - 1};
  }

  Picture* picture_;
  Area area_;
  Area clip_;
  Colour background_ = Colour::none;
};

/// What two areas have in common.
Area intersection(Area a, Area b);

/// An area that is given from the corner of another, in the terms of that other.
constexpr Area inside(Area outer, Area area) {
  return {outer.row + area.row - 1, outer.column + area.column - 1, area.rows, area.columns};
}

/// The value nearest to the given one within a range; its start if the range is empty.
constexpr int limited(int value, int first, int last) {
  return std::max(first, std::min(value, last));
}

/// The first line of a view of so many lines, moved as little as will bring a line into it.
constexpr int revealing(int line, int first, int lines) {
  return lines > 0 ? limited(first, line - lines + 1, line) : first;
}

}  // namespace vyx::host
