// The sixth stage: where the columns and their headers stand. Columns of the line count from 0.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/report/engine/table.h"
#include "hostif/report_box.h"

namespace vyx::report {

/// The characters that lines are drawn with, in the order in which FORMCHAR counts them.
enum class Stroke {
  vertical,
  horizontal,
  top_left,
  top_middle,
  top_right,
  middle_left,
  crossing,
  middle_right,
  bottom_left,
  bottom_middle,
  bottom_right,
  twin_horizontal = 12,
};
inline constexpr int kFormChars = 20;

/// A column in its place within a panel.
struct Place {
  std::size_t column = 0;  // of the table
  int start = 0;
  int width = 0;      // with the label
  std::string label;  // the "name=" of NAMED
  int label_width = 0;

  int end() const { return start + width; }
};

/// One line of one header text.
struct HeaderPiece {
  int row = 0;  // upwards from 1
  int start = 0;
  int width = 0;  // of all the columns that it spans
  std::string text;
  int indent = 0;
  bool expanded = false;  // its first and last characters were repeated to fill the width
  Join join = Join::nothing;
  const Tier* tier = nullptr;
  int header = kNone;  // which of the tier's; `kNone` for an ACROSS value
};

/// The upright lines of a frame, and the columns of the line that it spans.
struct Frame {
  std::vector<int> bars;
  int left = 0, right = 0;
};

/// The columns of one line of a row.
struct Segment {
  std::vector<Place> places;
  std::vector<HeaderPiece> header;
};

/// As many columns as one page is wide enough for.
struct Sheet {
  std::vector<Segment> segments;  // more than one only under WRAP
  int width = 0;
  int indent = 0;  // that centres it
  Frame frame;     // without bars unless the report is framed
  Frame break_frame;
};

struct Layout {
  /// Fails when a column does not fit the line.
  static Result<Layout> make(const Table& table, const ReportSettings& options);

  std::string_view stroke(Stroke which) const { return strokes[static_cast<int>(which)]; }
  int segments() const { return sheets.empty() ? 1 : static_cast<int>(sheets[0].segments.size()); }

  /// The lines of a sheet's header: the top rule, the header text of each segment, the rule under
  /// it and the blank line of HEADSKIP.
  int header_height() const {
    const bool rule = headline || (ruled && header_lines > 0);
    return framed + segments() * header_lines + rule + headskip;
  }
  int origin(const Sheet& sheet, int panel) const {
    return sheet.indent + panel * (sheet.width + panel_space);
  }

  std::vector<Sheet> sheets;  // none when no column is printed
  std::size_t repeated_columns = 0;
  int header_lines = 0;  // in each segment
  bool flows = false;

  int line_size = 0, page_size = 0;
  int panels = 1, panel_space = 0;
  bool center = false, headline = false, headskip = false;
  bool framed = false;
  bool ruled = false;  // between the columns and between the rows too
  std::array<std::string, kFormChars> strokes;
};

}  // namespace vyx::report
