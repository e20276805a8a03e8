// Places the columns: on further sheets or further lines when they are wider than the line.
#include "host/report/pages/layout.h"

#include <algorithm>

#include "host/report/errors.h"
#include "host/report/pages/headers.h"
#include "host/report/state.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

// Gives the printed columns their positions on sheets, lines and panels. `Layout::make` runs steps
// that depend on one another: placing the columns settles the width of each sheet, the width
// settles panels, indent and break frame, and the headers are set last, over the finished places.
// `set_columns` offers one column at a time to a `Setter`, and begins a new line or sheet when it
// is turned down. Positions count from the left edge of a panel; `Layout::origin` gives where that
// edge stands in the line.
std::array<std::string, kFormChars> strokes_of(const FormChars& given) {
  std::array<std::string, kFormChars> strokes;
  strokes.fill("+");
  strokes[static_cast<int>(Stroke::vertical)] = "|";
  strokes[static_cast<int>(Stroke::horizontal)] = "-";
  strokes[static_cast<int>(Stroke::twin_horizontal)] = "=";
  std::string_view text{given.text, static_cast<std::size_t>(given.length)};
  // The glyphs pair up with the positions in turn: "*#" with positions 2 and 1 makes '*' the
  // horizontal stroke and '#' the vertical one. Whichever list is shorter ends the loop.
  for (int i = 0; i < given.count && !text.empty(); ++i) {
    const std::string_view glyph = text.substr(0, first_glyph(text).bytes);
    const double position = given.positions[i];
    // The range is checked before the conversion, which a double beyond the range of int would
    // make undefined. A fraction is cut off, and a glyph whose position is out of range is still
    // used up.
    if (position >= 1 && position <= kFormChars) strokes[int(position) - 1] = fitted(glyph, 1);
    text.remove_prefix(glyph.size());
  }
  return strokes;
}

std::vector<Place> printed_columns(const Table& table, const ReportSettings& options) {
  std::vector<Place> places;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Column& column = table.columns[i];
    const Look& look = column.series->look;
    if (!options.show_all && (look.noprint || (look.nozero && column.all_zero))) continue;
    Place& place = places.emplace_back(Place{.column = i});
    // The label adds to the width of the column: "Sales=" before a column of 8 makes a place of
    // 14.
    if (options.named) place.label = label_of(column, table, options.split) + '=';
    place.label_width = display_width(place.label);
    place.width = place.label_width + look.width;
  }
  return places;
}

/// Whether PAGE was given for something that begins with this column.
bool begins_page(const Column& column, const Column& before) {
  const std::vector<Tier>& tiers = column.series->tiers;
  // Tiers that both columns stand under began further left, so their PAGE has had its effect
  // already.
  const std::size_t shared = shared_tiers(column, before);
  return std::any_of(tiers.begin() + shared, tiers.end(), std::mem_fn(&Tier::page));
}

/// Sets columns into one line after another.
class Setter {
 public:
  Setter(const Table& table, const Layout& layout, int spacing)
      : table_(table), layout_(layout), margin_(layout.framed ? spacing / 2 + 1 : 0) {}

  /// Adds a column to the line, unless there is no room for it.
  bool add(Segment& line, Place place) const {
    // `place` is a copy, so the caller can offer the same column again on another line, or repeat
    // it on each sheet.
    place.start = start_of(line, place);
    const int excess = place.end() + margin_ - layout_.line_size;
    // A column that stands alone gives up its spacing before it is refused.
    if (line.places.empty() && excess > 0) place.start -= excess;
    // A framed line keeps its column 0 for the upright line. Unframed, with a line of 80 and a
    // spacing of 2, a lone column of 79 moves from 2 to 1 and is taken; one of 81 would begin at
    // -1 and is refused.
    if (line.places.empty() ? place.start < layout_.framed : excess > 0) return false;
    line.places.push_back(std::move(place));
    return true;
  }

  Status refuse(const Segment& line, const Place& place) const {
    return fail(Msg::column_too_wide, series(place).name,
                start_of(line, place) + place.width + margin_, layout_.line_size);
  }

  void finish(Sheet& sheet) const {
    int first = layout_.line_size;
    for (const Segment& line : sheet.segments) {
      // Takes the last place of each line without a check, so a line must hold a column by now.
      // `set_columns` fails before it leaves an empty one.
      sheet.width = std::max(sheet.width, line.places.back().end() + margin_);
      first = std::min(first, line.places.front().start);
    }
    sheet.frame = {.left = first, .right = sheet.width};
    if (!layout_.framed) return;
    sheet.frame = {.bars = {0}, .right = sheet.width};
    // Reading the first line alone is enough, because `ruled` excludes WRAP and the sheet then has
    // no other.
    for (const Place& place : std::span{sheet.segments[0].places}.subspan(1)) {
      // With a spacing of 2, a column that ends before 10 is followed by one at 13, and the
      // upright line falls on 11 with a blank on both sides.
      if (layout_.ruled) sheet.frame.bars.push_back(place.start - after_bar(place) - 1);
    }
    sheet.frame.bars.push_back(sheet.width - 1);
  }

 private:
  const Series& series(const Place& place) const { return *table_.columns[place.column].series; }

  /// An upright line stands in the middle of a column's spacing.
  int after_bar(const Place& place) const { return (series(place).look.spacing + 1) / 2; }

  int start_of(const Segment& line, const Place& place) const {
    const int spacing = series(place).look.spacing;
    if (line.places.empty()) return layout_.framed ? 1 + after_bar(place) : spacing;
    // The upright line between two columns takes a column of its own, on top of the spacing.
    return line.places.back().end() + spacing + layout_.ruled;
  }

  const Table& table_;
  const Layout& layout_;
  int margin_;  // on the right of the last column
};

Status set_columns(Layout& layout, const Table& table, const ReportSettings& options) {
  const std::vector<Place> places = printed_columns(table, options);
  for (std::size_t i = 0; i < places.size() && !options.wrap && state().repeat_id_columns; ++i) {
    // The last ID column decides, so that columns to the left of it are repeated as well, whether
    // or not they are ID columns.
    if (table.columns[places[i].column].series->look.id) layout.repeated_columns = i + 1;
  }

  const Setter setter{table, layout, options.spacing};
  Segment* line = nullptr;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Column& column = table.columns[places[i].column];
    layout.flows |= column.series->look.flow;
    const bool new_page = i > 0 && begins_page(column, table.columns[places[i - 1].column]);
    if (line && !new_page && setter.add(*line, places[i])) continue;

    // Under WRAP a new line stays in the same sheet, whether the room ran out or PAGE asked for
    // it.
    if (!line || !options.wrap) layout.sheets.emplace_back();
    line = &layout.sheets.back().segments.emplace_back();
    // When the line breaks among the repeated columns themselves, those before `i` are enough:
    // with 3 to repeat and `i` at 2, the first two are set again and the third follows below, not
    // twice.
    for (const Place& place : std::span{places}.first(std::min(i, layout.repeated_columns))) {
      if (!setter.add(*line, place)) return setter.refuse(*line, place);
    }
    if (!setter.add(*line, places[i])) return setter.refuse(*line, places[i]);
  }
  for (Sheet& sheet : layout.sheets) setter.finish(sheet);
  return Status::ok;
}

/// BOX on a break has upright lines where there is room for them beside the columns.
Frame frame_for_breaks(const Sheet& sheet, const Layout& layout) {
  if (layout.framed) return sheet.frame;
  // The right-hand line stands just past the sheet, so one column must be free there, and
  // neighbouring panels need space between them. The origin includes the indent, which therefore
  // has to be set before.
  const bool room = layout.origin(sheet, layout.panels - 1) + sheet.width < layout.line_size &&
                    (layout.panels == 1 || layout.panel_space > 0);
  // A first column at 0 leaves no place for the left-hand line.
  if (!room || sheet.frame.left == 0) return sheet.frame;
  return {.bars = {0, sheet.width}, .right = sheet.width + 1};
}

void set_panels(Layout& layout, int wanted) {
  if (layout.sheets.size() == 1) {
    const int pitch = layout.sheets[0].width + layout.panel_space;
    // The last panel needs no space after it, hence the space added to the line. A line of 80 with
    // panels of 24 and a space of 4 gives 84 / 28 = 3. `wanted` must be at least 1 for the clamp
    // to hold.
    layout.panels = std::clamp((layout.line_size + layout.panel_space) / pitch, 1, wanted);
  }
  for (Sheet& sheet : layout.sheets) {
    // The indent is still 0 here, so this is the bare width of the panels together.
    const int width = layout.origin(sheet, layout.panels - 1) + sheet.width;
    if (layout.center) sheet.indent = (layout.line_size - width) / 2;
    sheet.break_frame = frame_for_breaks(sheet, layout);
  }
}

}  // namespace

Result<Layout> Layout::make(const Table& table, const ReportSettings& options) {
  const bool headed = options.headed();
  Layout layout{.line_size = options.line_size,
                .page_size = options.page_size,
                .panel_space = std::max(options.panel_space, 0),
                .center = options.center,
                .headline = options.headline && headed,
                .headskip = options.headskip && headed,
                .framed = options.box || options.top_rule,
                .ruled = options.box && !options.wrap,
                .strokes = strokes_of(report_block().form_chars)};
  TRY(set_columns(layout, table, options));
  set_panels(layout, std::max(options.panels, 1));
  if (!headed) return layout;
  for (Sheet& sheet : layout.sheets) {
    for (Segment& segment : sheet.segments) {
      // The highest header counts for every line of every sheet, as `header_height` multiplies
      // this one number.
      layout.header_lines = std::max(layout.header_lines, set_headers(segment, table));
    }
  }
  return layout;
}

}  // namespace vyx::report
