// Formats cells and draws them, with the rules and frames around them.
#include "host/report/pages/drawing.h"

#include <algorithm>

#include "host/report/pages/text.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

// Draws headers, rows and page blocks into lines_, in display columns counted from origin_. A line
// is built from left to right: put first draws the frame's bars that lie before its text, and
// end_line draws the rest and starts over. They share next_bar_, the first bar of the line not yet
// dealt with, so pieces must be put in rising order and every line must be ended. frame_ says
// which bars apply; row and page_lines change it for a while and set it back to the sheet's frame.
bool is_plain(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

// Break levels are one above those of the series: a break of level 2 belongs to the class series
// of level 1.
bool is_break_variable(const Series& series, const Break& at) {
  return series.source == Source::class_value && series.level == at.level - 1;
}

/// Whether a column has a value of its own at a break.
bool is_summarized(const Series& series, const Break& at) {
  if (is_break_variable(series, at)) return !at.suppress;
  return series.source == Source::statistic || series.source == Source::computed;
}

// A class value to the left of the break variable, or in a row that is no break, appears only from
// levels_shown on: with 2, levels 0 and 1 stay blank. At a break, a column that is not summarized
// still appears if its cell has been filled.
bool is_shown(const Series& series, const Cell& cell, const Break* at, int levels_shown) {
  if (series.source == Source::nothing) return false;
  if (at && is_break_variable(series, *at)) return !at->suppress;
  if (series.source == Source::class_value && (!at || series.level < at->level)) {
    return series.level >= levels_shown;
  }
  return !at || is_summarized(series, *at) || !cell.is_empty();
}

Stroke operator+(Stroke stroke, int offset) {
  return static_cast<Stroke>(static_cast<int>(stroke) + offset);
}

}  // namespace

void Drawing::draw_bars(int before) {
  for (; next_bar_ < frame_->bars.size() && frame_->bars[next_bar_] < before; ++next_bar_) {
    lines_.put(origin_ + frame_->bars[next_bar_], layout_.stroke(Stroke::vertical), 1);
  }
}

// With bars at 0, 10 and 20, a text put at 5 and covering up to 15 draws the bar at 0, passes over
// the one at 10 and leaves the one at 20 for later.
void Drawing::put(int start, std::string_view text, int width, int covered_to) {
  draw_bars(start);
  lines_.put(origin_ + start, text, width);
  while (next_bar_ < frame_->bars.size() && frame_->bars[next_bar_] < covered_to) ++next_bar_;
}

void Drawing::end_line() {
  draw_bars(frame_->right);
  lines_.end_line();
  next_bar_ = 0;
}

/// The strokes for the middle and the right of a rule follow the one for its left.
void Drawing::rule(Stroke left) {
  const std::vector<int>& bars = frame_->bars;
  for (int column = frame_->left; column < frame_->right; ++column) {
    Stroke stroke = Stroke::horizontal;
    // The search needs the bars in rising order. With bars at 0, 10 and 20, column 0 gets the left
    // stroke, 10 the next one and 20 the one after that.
    if (std::ranges::binary_search(bars, column)) {
      stroke = left + (column == bars.front() ? 0 : column == bars.back() ? 2 : 1);
    }
    lines_.put(origin_ + column, layout_.stroke(stroke), 1);
  }
  lines_.end_line();
}

void Drawing::dashes(int start, int width, Rule rule) {
  const auto dash =
      layout_.stroke(rule == Rule::twin ? Stroke::twin_horizontal : Stroke::horizontal);
  // Each dash covers no bar, so unlike a text put across them, a run of dashes leaves the bars
  // inside it to be drawn.
  for (int column = start; column < start + width; ++column) put(column, dash, 1, column);
}

void Drawing::underline(const Break& at, Rule rule, const Segment& segment) {
  if (rule == Rule::none) return;
  for (const Place& place : segment.places) {
    if (!is_summarized(*table_.columns[place.column].series, at)) continue;
    dashes(place.start, place.width, rule);
    lines_.colour(origin_ + place.start, place.width, at.colour);
  }
  // Ended even when no place of the segment is summarized, because height_of counts a line for
  // each segment.
  end_line();
}

void Drawing::header_line(std::span<const HeaderPiece> pieces) {
  for (const HeaderPiece& piece : pieces) {
    const std::string text = std::string(piece.indent, ' ') + piece.text;
    put(piece.start, text, display_width(text), piece.start + piece.width);
  }
  end_line();
}

void Drawing::header() {
  if (layout_.framed) rule(Stroke::top_left);
  for (const Segment& segment : sheet_.segments) {
    // The pieces stand from the top row down, so each row's are the next run of them.
    std::span<const HeaderPiece> rest = segment.header;
    // Rows are numbered from the bottom up. A row without pieces still makes a line, so every
    // segment's header has the same height.
    for (int row = layout_.header_lines; row > 0; --row) {
      const auto above = [&](const HeaderPiece& piece) { return piece.row > row; };
      const auto on = [&](const HeaderPiece& piece) { return piece.row == row; };
      const auto first = std::ranges::find_if_not(rest, above);
      const auto end = std::find_if_not(first, rest.end(), on);
      header_line({first, end});
      rest = {end, rest.end()};
    }
  }
  if (layout_.headline || (layout_.ruled && layout_.header_lines > 0)) rule_between_rows();
  if (layout_.headskip) blank_line();
}

/// The printable text of a cell. Only one that flows can be wider than its column.
std::string_view Drawing::text_of(const Cell& cell, const Series& series) {
  const Look& look = series.look;
  // A format width of 8 in a column of 12 leaves room for 8; a width of 0 means that none is
  // given, and the column's 12 applies.
  const int room = look.format_width > 0 ? std::min(look.format_width, look.width) : look.width;
  // The result is a view into formatted_, so it holds only until the next cell is formatted.
  if (!series.is_text()) return formatted_ = xpfsu(cell.number, room, look.format);
  if (look.format) {
    formatted_ = xpfc(cell.text, look.flow ? look.format_width : room, look.format);
    return trimmed(formatted_);
  }
  if (is_plain(cell.text)) {
    // In plain text each byte takes one column, so it can be cut by bytes and viewed in the cell
    // itself, without a copy.
    return trimmed(
        std::string_view{cell.text}.substr(0, look.flow ? std::string_view::npos : room));
  }
  formatted_ = printable(look.flow ? cell.text : cut_to_width(cell.text, room));
  return trimmed(formatted_);
}

void Drawing::cell(const Place& place, std::string_view text, int width, Colour colour,
                   bool labelled) {
  const Look& look = table_.columns[place.column].series->look;
  const int start = place.start + place.label_width;
  if (labelled && place.label_width > 0) put(place.start, place.label, place.label_width, start);
  const Justify justify = place.label_width > 0 ? Justify::left : look.justify;
  put(start + indent_for(justify, width, look.width), text, width, start);
  lines_.colour(origin_ + place.start, place.width, colour == Colour::none ? look.colour : colour);
}

void Drawing::cells(const Row& row, const Segment& segment, int levels_shown) {
  const Colour colour = row.at ? row.at->colour : Colour::none;
  // The parts of each flowing cell. The first is drawn along with the other cells, and the rest
  // wait here because a line must be finished before the next begins.
  std::vector<std::pair<const Place*, std::vector<std::string>>> overflow;
  std::size_t height = 1;
  for (const Place& place : segment.places) {
    const Series& series = *table_.columns[place.column].series;
    const Cell& value = row.cells[place.column];
    if (!is_shown(series, value, row.at, levels_shown)) continue;
    std::string_view text = text_of(value, series);
    if (series.look.flow) {
      auto& parts = overflow.emplace_back(&place, std::vector<std::string>{}).second;
      for (const WrappedLine& line : wrap(text, series.look.width)) parts.emplace_back(line.text);
      height = std::max(height, parts.size());
      text = parts.front();
    }
    cell(place, text, display_width(text), colour, /*labelled=*/true);
  }
  end_line();

  for (std::size_t line = 1; line < height; ++line) {
    for (const auto& [place, parts] : overflow) {
      if (line >= parts.size()) continue;
      cell(*place, parts[line], display_width(parts[line]), colour, /*labelled=*/false);
    }
    end_line();
  }
}

/// A line has the inside of its frame, or else its panel, or else the whole width of the page.
void Drawing::text_line(const TextLine& line, Colour colour) {
  const bool whole_page = layout_.panels == 1 && frame_->bars.empty();
  // For the whole page the left edge is -origin_, which cancels the origin that put adds. In a
  // frame with outer bars at 0 and 40 the text has columns 1 to 39.
  const int left = whole_page ? -origin_ : frame_->bars.empty() ? 0 : frame_->bars.front() + 1;
  const int right = whole_page             ? layout_.line_size - origin_
                    : frame_->bars.empty() ? sheet_.width
                                           : frame_->bars.back();
  const Justify justify = layout_.center && !line.placed ? Justify::center : Justify::left;
  for (const WrappedLine& part : wrap(trimmed(line.text), right - left)) {
    const int width = display_width(part.text);
    const std::string text = std::string(indent_for(justify, width, right - left), ' ');
    // Covers everything up to the right edge, so bars within the frame are passed over and only
    // its outer ones are drawn.
    put(left, text + std::string{part.text}, static_cast<int>(text.size()) + width, right);
    lines_.colour(origin_ + left, right - left, colour);
    end_line();
  }
}

void Drawing::row(const Row& row, int levels_shown) {
  if (!row.at) {
    for (const Segment& segment : sheet_.segments) cells(row, segment, levels_shown);
    return;
  }
  const Break& at = *row.at;
  if (at.box) {
    frame_ = &sheet_.break_frame;
    rule(layout_.framed ? Stroke::middle_left : Stroke::top_left);
  }
  for (const Segment& segment : sheet_.segments) {
    // The rules and the summary are repeated for each segment, while the text lines and the box
    // come once; height_of counts them in the same way.
    underline(at, at.over, segment);
    if (at.summarize) cells(row, segment, levels_shown);
    underline(at, at.under, segment);
  }
  for (const TextLine& line : row.lines) text_line(line, at.colour);
  if (at.box) rule(layout_.framed ? Stroke::middle_left : Stroke::bottom_left);
  frame_ = &sheet_.frame;
}

// A boxed break with a rule above, a summary, two segments and three LINE statements takes 2 * 2 +
// 3 + 2 = 9 lines. At the page the segments do not count.
int Drawing::height_of(const Break& at, int line_statements, const Layout& layout) {
  const int around = (at.over != Rule::none) + at.summarize + (at.under != Rule::none);
  if (at.location == Location::page) return around + line_statements + at.skip;
  return around * layout.segments() + line_statements + 2 * at.box;
}

void Drawing::page_lines(const Break& block, const std::vector<TextLine>& lines) {
  const int end = layout_.origin(sheet_, layout_.panels - 1) + sheet_.width;
  const Frame open{.left = sheet_.frame.left, .right = end - origin_};
  // Points at a local frame, so it must be set back before returning. That frame has no bars and
  // reaches from the first panel to the end of the last; its right edge is made relative to
  // origin_, as put expects.
  frame_ = &open;
  const auto rule_across = [&](Rule rule) {
    if (rule == Rule::none) return;
    dashes(open.left, open.right - open.left, rule);
    end_line();
  };
  rule_across(block.over);
  for (const TextLine& line : lines) {
    // Cut rather than wrapped, unlike the lines of a break, so each line of a page block takes
    // exactly one line.
    const std::string_view text = cut_to_width(trimmed(line.text), layout_.line_size);
    const int width = display_width(text);
    Justify justify = block.justify;
    if (justify == Justify::not_given) justify = layout_.center ? Justify::center : Justify::left;
    const int room = layout_.center ? layout_.line_size : end;
    lines_.put(indent_for(line.placed ? Justify::left : justify, width, room), text, width);
    end_line();
  }
  rule_across(block.under);
  if (block.skip) blank_line();
  frame_ = &sheet_.frame;
}

}  // namespace vyx::report
