// Drawing text and borders into a picture.
#include "host/screen/picture.h"

#include "hostif/display_text.h"

namespace vyx::host {

// Keeps a screen as one row-by-row list of cells and draws into it through surfaces. A surface
// maps its own row 1 and column 1 to a place on the picture and carries a clip. Fills, borders and
// titles end in Surface::write, which cuts text into glyphs and hands those inside the clip to
// Picture::put. A wide character takes two cells, the second with an empty glyph, so overwriting
// one half must blank the other.
Picture::Picture(int rows, int columns) : area_{1, 1, rows, columns}, cells_(rows * columns) {}

std::string Picture::line(int row) const {
  std::string text;
  for (int column = 1; column <= area_.columns; ++column) text += at({row, column}).glyph;
  return std::string{trimmed(text)};
}

void Picture::put(Position place, std::string_view glyph, int columns, Look look) {
  const Position after{place.row, place.column + columns};
  // With a wide character in columns 5 and 6, a narrow one put at 6 blanks 5, and one put at 5
  // blanks 6, which is found from the place after it.
  break_wide_character(place);
  if (area_.contains(after)) break_wide_character(after);
  cells_[index_of(place)] = {std::string{glyph}, look};
  if (columns == 2) cells_[index_of(place) + 1] = {"", look};
}

/// Blanks a wide character whose second half is at the place.
void Picture::break_wide_character(Position place) {
  const std::size_t index = index_of(place);
  if (cells_[index].glyph.empty()) cells_[index - 1].glyph = cells_[index].glyph = " ";
}

Area intersection(Area a, Area b) {
  const int row = std::max(a.row, b.row);
  const int column = std::max(a.column, b.column);
  return {row, column, std::max(std::min(a.last_row(), b.last_row()) - row + 1, 0),
          std::max(std::min(a.last_column(), b.last_column()) - column + 1, 0)};
}

Surface Surface::part(Area area) const {
  Surface result = *this;
  // The area may reach past its parent, but the clip can only shrink, so nested parts stay inside
  // their ancestors.
  result.area_ = inside(area_, area);
  result.clip_ = intersection(clip_, result.area_);
  return result;
}

Surface Surface::on(Colour background) const {
  Surface result = *this;
  result.background_ = background;
  return result;
}

int Surface::write(Position place, std::string_view text, Look look) const {
  if (look.background == Colour::none) look.background = background_;
  const std::string safe = printable(text);
  for (std::string_view rest = safe; !rest.empty();) {
    const Glyph glyph = first_glyph(rest);
    const Position first = on_picture(place);
    // A wide character that crosses the clip's edge is left out whole, yet its columns still
    // count, so the text after it keeps its place.
    if (glyph.columns > 0 && clip_.contains(first) &&
        clip_.contains({first.row, first.column + glyph.columns - 1})) {
      picture_->put(first, rest.substr(0, glyph.bytes), glyph.columns, look);
    }
    rest.remove_prefix(glyph.bytes);
    place.column += glyph.columns;
  }
  return place.column;
}

void Surface::fill(Area area, Look look, std::string_view glyph) const {
  for (int row = area.row; row <= area.last_row(); ++row) {
    for (int column = area.column; column <= area.last_column(); ++column) {
      write({row, column}, glyph, look);
    }
  }
}

void Surface::frame(std::string_view title, Look border, Look title_look) const {
  clear();
  for (const int row : {1, rows()}) fill({row, 1, 1, columns()}, border, "─");
  for (const int column : {1, columns()}) fill({1, column, rows(), 1}, border, "│");
  write({1, 1}, "┌", border);
  write({1, columns()}, "┐", border);
  write({rows(), 1}, "└", border);
  write({rows(), columns()}, "┘", border);
  // In 20 columns a title gets at most 15; with its two blanks it ends in column 19, short of the
  // corner.
  title = cut_to_width(trimmed(title), std::max(columns() - 5, 0));
  if (!title.empty()) write({1, 3}, std::string{" "}.append(title) += ' ', title_look);
}

void Surface::set_cursor(Position place) const {
  if (clip_.contains(on_picture(place))) picture_->cursor = on_picture(place);
}

}  // namespace vyx::host
