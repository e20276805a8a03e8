// Turns rows, headers and rules into lines.
#pragma once

#include <span>

#include "host/report/engine/row.h"
#include "host/report/pages/layout.h"
#include "host/report/pages/lines.h"

namespace vyx::report {

/// Draws in one panel of one sheet.
class Drawing {
 public:
  Drawing(const Table& table, const Layout& layout, const Sheet& sheet, int panel, Lines& lines)
      : table_(table),
        layout_(layout),
        sheet_(sheet),
        origin_(layout.origin(sheet, panel)),
        lines_(lines),
        frame_(&sheet.frame) {}

  /// All that stands above the first row.
  void header();

  /// A row or a break, without SKIP. The first `levels_shown` row classes are not repeated.
  void row(const Row& row, int levels_shown);

  /// The lines of a page block, always `height_of` so many.
  void page_lines(const Break& block, const std::vector<TextLine>& lines);

  void blank_line() { end_line(); }
  void rule_between_rows() { rule(Stroke::middle_left); }
  void closing_rule() { rule(Stroke::bottom_left); }

  /// The lines that a break takes when nothing flows or wraps, without SKIP.
  static int height_of(const Break& at, int line_statements, const Layout& layout);

 private:
  /// Writes within the frame, whose upright lines are drawn wherever no text covers them.
  void put(int start, std::string_view text, int width, int covered_to);
  void end_line();
  void draw_bars(int before);

  void rule(Stroke left);
  void dashes(int start, int width, Rule rule);
  void underline(const Break& at, Rule rule, const Segment& segment);
  void header_line(std::span<const HeaderPiece> pieces);
  void cells(const Row& row, const Segment& segment, int levels_shown);
  void cell(const Place& place, std::string_view text, int width, Colour colour, bool labelled);
  void text_line(const TextLine& line, Colour colour);
  std::string_view text_of(const Cell& cell, const Series& series);

  const Table& table_;
  const Layout& layout_;
  const Sheet& sheet_;
  int origin_;
  Lines& lines_;
  const Frame* frame_;
  std::size_t next_bar_ = 0;
  std::string formatted_;
};

}  // namespace vyx::report
