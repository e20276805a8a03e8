// Lays a produced page out in the REPORT window, line for line as it would be printed.
#include "winmod/commands/page_painter.h"

#include <algorithm>
#include <vector>

#include "hostif/invariant.h"
#include "hostif/services/display_values.h"
#include "hostif/services/titles.h"
#include "hostif/services/windows.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

using Texts = std::vector<std::string>;

constexpr int kUsualLeastBody = 12;
constexpr int kMargin = 2;         // the columns of a line beyond the line size
constexpr int kLeastBodyRows = 3;  // that stay in view under the tallest headers

int count_of(const auto& lines) { return static_cast<int>(lines.size()); }

// Titles and footnotes.

struct Furniture {
  Texts titles, footnotes;
};

/// Drops lines from the end to make up for a deficit, and answers what is left of that.
int give_way(Texts& lines, int deficit, bool separated, Msg message) {
  if (lines.empty() || deficit <= 0) return deficit;
  log_notice(message);
  // The separator goes with the last line dropped: a deficit of 3 against 2 footnotes takes both
  // and their separator, and 0 is left. The result can fall to -1, which the next call passes
  // straight through.
  const int dropped = std::min(deficit, count_of(lines));
  lines.resize(lines.size() - dropped);
  return deficit - dropped - (lines.empty() && separated);
}

/// Whether a print option is set; one that the host does not hold is not.
bool is_set(PrintOption option) { return xpopget(option).ignore_failure() != 0; }

/// The titles and footnotes that leave the body its least number of lines.
Furniture furniture_of(const PageState& state) {
  const ReportSettings& options = state.options;
  Furniture page;
  if (!is_set(PrintOption::no_titles)) {
    page.titles = xptitfm(options.line_size, options.center, state.page_number);
  }
  if (!is_set(PrintOption::no_footnotes)) {
    page.footnotes = xtitfgt(options.line_size, options.center);
  }

  const bool separated = !is_set(PrintOption::no_separators);
  const auto height = [&](const Texts& lines) {
    return lines.empty() ? 0 : count_of(lines) + separated;
  };
  const Result<int> least = xpopget(PrintOption::least_body);
  const int body = options.page_size - height(page.titles) - height(page.footnotes);
  // With 20 lines, 3 titles, 5 footnotes and separators the body has 20 - 4 - 6 = 10. Against a
  // least body of 12 the deficit is 2, so two footnotes go. Titles give way only to what the
  // footnotes could not cover.
  int deficit = (failed(least) ? kUsualLeastBody : *least) - body;
  deficit = give_way(page.footnotes, deficit, separated, Msg::footnotes_left_out);
  give_way(page.titles, deficit, separated, Msg::titles_left_out);
  return page;
}

// Column blocks and boxes.

ColumnBlock* first_of_panel(ColumnBlock* block, int panel) {
  while (block && block->panel != panel) block = block->next;
  return block;
}

ColumnBlock* first_shown(ColumnBlock* block) {
  while (block && !block->shown) block = block->next;
  return block;
}

/// Has the headers of a panel laid out, behind those of the columns that every panel repeats.
void lay_out_headers(ColumnBlock& first, Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  const PageRecord* following = first_of_row(*state.current_page).next_page;
  // The end block is where the next panel of the row begins, or null when no page record follows.
  state.end_block = following ? first_of_panel(data.column_blocks, following->panel) : nullptr;

  ColumnBlock* fixed = state.last_fixed_block;
  const bool repeats = fixed && fixed->panel < first.panel;
  state.first_block = repeats ? data.column_blocks : &first;
  // For the layout the last fixed block is linked straight to the panel's first. With A fixed and
  // B on panel 1, C on panel 2 and D on panel 3, the chain for panel 2 reads A, C, D, with D as
  // the end block. The link must be put back afterwards, or B would be lost from the list.
  ColumnBlock* after_fixed = repeats ? std::exchange(fixed->next, &first) : nullptr;
  trpzhd(report_block().log, state, window.boxes);
  if (repeats) fixed->next = after_fixed;
}

void sort_boxes(ReportBox*& list) {
  // The boxes are relinked in place, not copied. Equal keys keep their order, and an empty list
  // comes out null.
  std::vector<ReportBox*> boxes;
  for (ReportBox* box = list; box; box = box->next) boxes.push_back(box);
  std::ranges::stable_sort(boxes, {}, [](ReportBox* box) {
    return std::pair{box->end_row, box->end_column};
  });
  ReportBox** end = &list;
  for (ReportBox* box : boxes) end = &(*end = box)->next;
  *end = nullptr;
}

void colour_span(Field& line, int first, int last, Colour colour) {
  if (colour != Colour::none) std::ranges::fill(line.attributes(first, last), attribute_of(colour));
}

// The panes.

class Painter {
 public:
  Painter(const PageRecord& page, Window& window)
      : page_(page),
        window_(window),
        state_(*data_of<ReportWindowData>(window).page_state),
        header_(header_pane(window)),
        body_(body_pane(window)),
        visible_(wuxwaca(window.host)),
        title_colour_(static_cast<Colour>(xucpp()->label)) {}

  Status paint() {
    for (Pane* pane : {&header_, &body_}) {
      xufrfld(pane);
      pane->origin = pane->cursor = {1, 1};
    }
    const Furniture furniture = furniture_of(state_);
    // The header comes first: the rows of the boxes and the space for the body are both counted
    // from its last line.
    TRY(paint_header(furniture.titles));
    place_boxes();
    TRY(paint_body(furniture.footnotes));
    size_panes();
    return Status::ok;
  }

 private:
  bool shows_headers() const { return state_.options.headed() && state_.header_lines > 0; }

  Status add_line(Pane& pane, std::string_view text, Colour colour) {
    Field& line = *TRY(xugtfld(&pane, {pane.last_line() + 1, 1}, state_.options.line_size + kMargin,
                               FieldKind::label, colour));
    if (!text.empty()) line.set_text(text);
    return Status::ok;
  }

  Status add_lines(Pane& pane, const auto& texts, Colour colour) {
    for (const std::string_view text : texts) TRY(add_line(pane, text, colour));
    return Status::ok;
  }

  /// Writes over the lines of the body that follow the given one.
  void overwrite_body(int line, const auto& texts) {
    for (const std::string_view text : texts) {
      // fields counts from 0, so line is the number of body lines above the first one written. The
      // lines must exist already; paint_body fills the body up before paint_foot writes here.
      Field& field = body_.fields[line++];
      field.set_text(text);
      field.set_colour(title_colour_);
    }
  }

  Status paint_header(const Texts& titles) {
    TRY(add_lines(header_, titles, title_colour_));
    TRY(add_line(header_, {}, title_colour_));
    TRY(add_lines(header_, state_.top_lines, title_colour_));
    // The header rows come last, so that the pane's last line is the last header line, from which
    // place_boxes counts.
    return add_lines(header_, state_.header_rows, state_.colour);
  }

  /// The rows of new boxes count upwards from the last header line. Where there is a box, the user
  /// may type.
  void place_boxes() {
    const int last_row = shows_headers() ? header_.last_line() : state_.header_lines;
    for (ReportBox* box = window_.boxes; box; box = box->next) {
      VYX_INVARIANT(box->row >= 1 && box->row <= last_row,
                    "a header box stands on a row that the header pane has");
      // With 6 header lines a box row of 1 becomes 6 and a row of 2 becomes 5. A second pass would
      // turn the rows back, so this needs boxes fresh from the layout.
      box->row = last_row - box->row + 1;
      box->end_row = last_row - box->end_row + 1;
      box->column += state_.centring_offset;
      box->end_column += state_.centring_offset;
      if (Field* line = shows_headers() ? header_.field_on(box->row) : nullptr) {
        line->kind = FieldKind::overtype;
        colour_span(*line, box->column, box->end_column, box->colour);
      }
    }
    // Sorted only now, since turning the rows round changes the order; first_header walks the list
    // as it is left here.
    sort_boxes(window_.boxes);
  }

  Status paint_body(const Texts& footnotes) {
    const int available = state_.options.page_size - header_.last_line();
    // Too long a page is noted, but its lines are all painted.
    if (count_of(page_.lines) > available) log_notice(Msg::page_overflows);
    TRY(add_lines(body_, page_.lines, state_.colour));
    for (const ColourRun& run : page_.colours) {
      // run.line serves as an index because the page's lines are the first in the body. Column 5
      // with width 3 colours 5 to 7.
      colour_span(body_.fields[run.line], run.column, run.column + run.width - 1, run.colour);
    }
    // Blank lines fill the pane and the page and go one beyond: 24 visible rows, 6 header lines,
    // 34 available and 20 in the body give 34, and the loop ends at 35.
    const int lines = std::max({visible_.rows - header_.last_line(), available, body_.last_line()});
    while (body_.last_line() <= lines) TRY(add_line(body_, {}, state_.colour));
    paint_foot(available, footnotes);
    return Status::ok;
  }

  /// The page-bottom lines, a blank line and the footnotes end with the last line of the page.
  void paint_foot(int available, const Texts& footnotes) {
    const int used = count_of(page_.lines);
    if (!state_.bottom_lines.empty()) {
      const int lowest = available - count_of(state_.bottom_lines);
      const int above_footnotes = footnotes.empty() ? lowest : lowest - count_of(footnotes) - 1;
      if (lowest < used) {
        log_notice(Msg::page_bottom_left_out);
      } else {
        overwrite_body(above_footnotes < used ? lowest : above_footnotes, state_.bottom_lines);
      }
    }
    if (footnotes.empty()) return;
    // The strict comparison keeps at least one line between the last row and the footnotes.
    if (const int start = available - count_of(footnotes); used < start) {
      overwrite_body(start, footnotes);
    } else {
      log_notice(Msg::footnotes_left_out);
    }
  }

  void size_panes() {
    const int columns = std::max(visible_.columns, state_.options.line_size);
    // On 24 visible rows a header of 30 lines is held to 21, which leaves 3 for the body.
    const int rows = std::min(header_.last_line(), std::max(visible_.rows - kLeastBodyRows, 1));
    wuxspan(&header_, {1, 1, rows, columns});
    wuxspan(&body_, {rows + 1, 1, visible_.rows - rows, columns});
    window_.host->focus(header_);
    header_.cursor = {header_.last_line(), shows_headers() ? state_.centring_offset + 1 : 1};
  }

  const PageRecord& page_;
  Window& window_;
  const PageState& state_;
  Pane& header_;
  Pane& body_;
  Area visible_;
  Colour title_colour_;
};

}  // namespace

Status zrepwat(PageRecord& page, Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  // lay_out_headers reads the current page, so it is set first.
  data.page_state->current_page = &page;
  ColumnBlock* first = first_shown(first_of_panel(data.column_blocks, page.panel));
  if (!first) {
    blank_display(*window.host);
    return Status::ok;
  }
  lay_out_headers(*first, window);
  return Painter{page, window}.paint();
}

void blank_display(HostWindow& host) {
  for (Pane& pane : host.panes) {
    pane.origin = {1, 1};
    // Each line keeps its place and width, so the pane has as many lines as before.
    for (Field& line : pane.fields)
      line = {line.place, line.width(), FieldKind::label, Colour::none};
  }
}

}  // namespace vyx::winmod
