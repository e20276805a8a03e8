// Fills pages. A row is computed only on the page that it goes on, so that the page blocks see the
// variables as they are at that point of the report.
#include "host/report/pages/pager.h"

#include <algorithm>

#include "host/report/errors.h"
#include "host/report/pages/text.h"
#include "host/report/state.h"
#include "hostif/display_text.h"
#include "hostif/invariant.h"
#include "hostif/services/titles.h"

namespace vyx::report {

// Fills one page at a time from a `PageStart`, or passes over a page without making its lines.
// `produce` goes from panel to panel; in each, `place_row` computes a row and takes the lines that
// fit, and `finish_row` moves the cursor on. `used_`, `closed_` and `levels_shown_` carry the
// state between them, and are kept up on a passed page too. `PageStart` carries what the next page
// needs: the cursor, the rows done and the lines already taken of a split row.
int lines_within_titles(int line_size, int page_size, bool center) {
  const auto [titles, footnotes] = xtitinf(line_size, center);
  const bool blank_above = titles > 0 || state().windows_open;
  // Footnotes have a blank line above them as well: a page of 60 with one title and one footnote
  // leaves 56.
  return page_size - titles - blank_above - footnotes - (footnotes > 0);
}

Pager::Pager(Run& run, RowSink sink)
    : run_(run),
      layout_(run.layout),
      rows_(run.plan, run.table),
      sink_(std::move(sink)),
      drawn_(layout_.sheets.size()),
      bodies_(layout_.sheets.size()) {
  for (std::size_t column = 0; column < run_.table.columns.size(); ++column) {
    const Series* series = run_.table.columns[column].series;
    // The difference of the pointers is the number of the series, which holds only while `series`
    // points into `run_.plan.series`.
    if (run_.program.mentions(series - run_.plan.series.data())) read_columns_.push_back(column);
  }
  // A pager is made for each page that the windows turn to, so the header is drawn only where it is
  // checked against the layout.
  const int header_height = layout_.sheets.empty() ? 0 : layout_.header_height();
  if constexpr (kChecksInvariants) {
    Lines header;
    if (!layout_.sheets.empty()) drawing(0, header).header();
    VYX_INVARIANT(header.size() == header_height,
                  "the header has the lines that the layout leaves it");
  }
  // The frame counts twice: `header_height` includes the top rule, and the closing rule is taken
  // off here.
  capacity_ = lines_within_titles(layout_.line_size, layout_.page_size, layout_.center) -
              top_lines() - header_height - layout_.framed - bottom_lines();
}

Status Pager::check_room() const {
  // Without room, a page would take no line of a row and leave the cursor where it was, so that
  // the next page began at the same place.
  return capacity_ > 0 ? Status::ok : fail(Msg::page_too_short, layout_.page_size);
}

int Pager::page_block_height(int slot) const {
  return run_.plan.breaks[slot] ? least_height(slot) : 0;
}

int Pager::top_lines() const {
  const int by_lines = static_cast<int>(run_.by_lines.size());
  // The blank line after the BY lines matches the one that `produce` writes.
  return by_lines + (by_lines > 0) + page_block_height(kPageTop);
}

int Pager::least_height(int slot) const {
  // An ordinary row takes one line for each segment, as long as nothing in it flows.
  if (slot == kNone) return layout_.segments();
  return Drawing::height_of(*run_.plan.breaks[slot], run_.program.line_count(slot), layout_);
}

PageStart Pager::first() const {
  PageStart start;
  rows_.settle(start.cursor);
  return start;
}

Status Pager::produce(PageStart& start, Page& page) {
  page.sheets.resize(layout_.sheets.size());
  page.runs.clear();
  for (PageSheet& sheet : page.sheets) {
    for (Lines* lines : {&sheet.top, &sheet.header, &sheet.body, &sheet.bottom}) lines->clear();
    for (const std::string& line : run_.by_lines) {
      const int width = display_width(line);
      const Justify justify = layout_.center ? Justify::center : Justify::left;
      sheet.top.put(indent_for(justify, width, layout_.line_size), line, width);
      sheet.top.end_line();
    }
    if (!run_.by_lines.empty()) sheet.top.end_line();
  }

  rows_.settle(start.cursor);  // the windows may have taken a break away
  // The state of the page before must go, or a closed page would close this one too. Clearing the
  // cells keeps the page blocks from seeing a row of another page when this one finishes none.
  top_done_ = has_ordinary_row_ = closed_ = false;
  last_row_.cells.clear();
  panel_ = 0;
  // The body runs at least once, so that even a page without rows gets its header.
  do {
    TRY(fill_panel(start, page));
    close_panel(page);
  } while (++panel_ < layout_.panels && !closed_ && !at_end(start));

  panel_ = 0;
  // Still to be done when the page held nothing but breaks before a group, or no row.
  if (!top_done_) TRY(run_page_block(kPageTop, last_row_, page));
  TRY(run_page_block(kPageBottom, last_row_, page));
  check_page(page);
  return Status::ok;
}

/// Every sheet has the same rows, and they fit the page. A page that is passed has no lines.
void Pager::check_page(const Page& page) const {
  if constexpr (!kChecksInvariants) return;
  if (!lines_wanted_) return;
  const int room = lines_within_titles(layout_.line_size, layout_.page_size, layout_.center);
  int described = 0;
  for (const SummaryLine& run : page.runs) described += run.line_count;
  for (const PageSheet& sheet : page.sheets) {
    VYX_INVARIANT(sheet.body.size() == page.sheets.front().body.size(),
                  "every sheet of a page has the same body lines");
    VYX_INVARIANT(sheet.body.size() <= capacity_ + layout_.framed,
                  "the body of a page fits the room that it has for rows");
    VYX_INVARIANT(
        sheet.top.size() + sheet.header.size() + sheet.body.size() + sheet.bottom.size() <= room,
        "a page's lines fit within its titles and footnotes");
    VYX_INVARIANT(described + layout_.framed == sheet.body.size(),
                  "the runs of a page describe each of its body lines");
  }
}

Status Pager::pass(PageStart& start, Page& page) {
  lines_wanted_ = false;
  ahead_.reset();
  rows_.keep_groups(true);
  // The status is kept rather than returned at once, so that both switches are set back after a
  // failure too.
  const Status status = produce(start, page);
  rows_.keep_groups(false);
  lines_wanted_ = true;
  return status;
}

Status Pager::fill_panel(PageStart& start, Page& page) {
  // Every panel begins without shown levels, so its first row repeats the values of its row
  // classes.
  used_ = levels_shown_ = 0;
  while (!at_end(start) && TRY(place_row(start, page)) == Outcome::placed) finish_row(start, page);
  return Status::ok;
}

Result<Pager::Outcome> Pager::place_row(PageStart& start, Page& page) {
  const int slot = rows_.slot(start.cursor);
  const Break* at = slot == kNone ? nullptr : &*run_.plan.breaks[slot];
  const bool heads_group = at && at->location == Location::before;
  // A PAGE before a group closes the page only if an ordinary row stands on it, which keeps a
  // break at the top from leaving a page without rows.
  closed_ |= heads_group && at->page && has_ordinary_row_;

  // A break before a group stays with the group's first row.
  const int rule = layout_.ruled && used_ > 0;
  // With 50 lines of capacity, 48 used and no rules, a break of 2 lines would fit, but 2 + 1 > 2
  // sends it on together with the row that it heads.
  const int kept_free = heads_group && used_ > 0 ? least_height(kNone) + layout_.ruled : 0;
  const int room = closed_ ? 0 : std::max(capacity_ - used_ - rule, 0);
  // Known without computing the row. An empty panel goes on instead, since a row too high for it
  // has to be split.
  if (used_ > 0 && least_height(slot) + kept_free > room) return Outcome::panel_full;

  // A row that is passed, and that can neither grow nor split, needs only the cells that the blocks
  // read.
  const bool may_grow = layout_.flows || (at && run_.program.line_count(slot) > 0);
  const bool fits = !may_grow && least_height(slot) <= room;
  // A sink is handed the whole row, so it rules out the short way.
  if (fits && !lines_wanted_ && !sink_) {
    rows_.fill(start.cursor, row_, read_columns_);
  } else {
    rows_.fill(start.cursor, row_);
  }
  // The block waits for the first row that does not head a group, to see its values before the row
  // is computed. It has Lines of its own, so a break drawn earlier still stands below it. It runs
  // before `mark`, so undoing the row does not undo the block.
  if (!top_done_ && !heads_group) TRY(run_page_block(kPageTop, row_, page));

  // A row that fits for certain is not undone, and needs no mark.
  if (!fits) TRY(run_.program.mark());
  TRY(run_.program.run_row(row_, slot, start.rows_done + 1, layout_.line_size));

  // A row that can neither grow nor split is as high as its least height.
  const int height =
      fits && !lines_wanted_ ? least_height(slot) : std::max(draw_row() - start.lines_done, 0);
  if (height > room) {
    // Whether the row moves on whole or is split, it is computed again later. Undoing it here
    // makes its changes to variables count once, where its last line is placed.
    TRY(run_.program.undo());
    if (used_ > 0) return Outcome::panel_full;
    take_lines(page, start.lines_done, room);
    start.lines_done += room;
    return Outcome::panel_full;
  }
  take_lines(page, start.lines_done, height);
  // Reached when the rest of the row is placed, so a row split over pages is handed on once.
  if (sink_ && row_.has_values()) TRY(sink_(row_));
  return Outcome::placed;
}

/// Draws the row on every sheet, and answers its height, which is made the same on all.
int Pager::draw_row() {
  int height = 0;
  for (std::size_t sheet = 0; sheet < drawn_.size(); ++sheet) {
    drawn_[sheet].clear();
    drawing(sheet, drawn_[sheet]).row(row_, levels_shown_);
    height = std::max(height, drawn_[sheet].size());
  }
  for (std::size_t sheet = 0; sheet < drawn_.size(); ++sheet) {
    while (drawn_[sheet].size() < height) drawing(sheet, drawn_[sheet]).blank_line();
  }
  return height;
}

void Pager::take_lines(Page& page, int first, int count) {
  if (count == 0) return;
  const bool rule = layout_.ruled && used_ > 0;
  if (!lines_wanted_) {
    // Counted as if drawn, rule included, so that the page fills up in the same way.
    used_ += rule + count;
    return;
  }
  for (std::size_t sheet = 0; sheet < bodies_.size(); ++sheet) {
    if (rule) drawing(sheet, bodies_[sheet]).rule_between_rows();
    bodies_[sheet].append(drawn_[sheet], first, count);
  }
  used_ += rule + count;
  // The runs describe the lines of the first panel; further panels stand beside them.
  if (panel_ > 0) return;
  // For a break under a rule, with 4 lines of which 2 are text, this is 3: the runs are 1 for the
  // rule, 4 + 1 - 3 = 2 for the summary and 3 - 1 = 2 for the text.
  const int text = rule + std::min(static_cast<int>(row_.lines.size()), count);
  if (rule) page.runs.push_back({.line_count = 1, .kind = LineKind::text});
  page.runs.push_back(
      {.line_count = count + rule - text, .kind = row_.at ? LineKind::summary : LineKind::detail});
  if (text > rule) page.runs.push_back({.line_count = text - rule, .kind = LineKind::text});
}

void Pager::finish_row(PageStart& start, Page& page) {
  // Taken now, because the swap below puts another row into `row_`.
  const Break* at = row_.at;
  // The blank line of SKIP is dropped at the foot of a full panel instead of starting the next
  // one.
  if (at && at->skip && used_ < capacity_ && !closed_) {
    for (std::size_t sheet = 0; sheet < bodies_.size() && lines_wanted_; ++sheet) {
      drawing(sheet, bodies_[sheet]).blank_line();
    }
    if (panel_ == 0) page.runs.push_back({.line_count = 1, .kind = LineKind::text});
    ++used_;
  }
  const bool ends_page = at && at->page && (at->location == Location::after || at->level == 0);
  closed_ |= ends_page && used_ > 0;

  if (row_.has_values()) {
    // A break shows the classes down to its own level, less one if it suppresses its value; an
    // ordinary row shows them all.
    const int levels = at ? at->level - at->suppress : run_.plan.levels();
    levels_shown_ = std::max(levels_shown_, levels);
    has_ordinary_row_ |= !at;
    ++start.rows_done;
    // The page blocks read `last_row_`. The old row's storage goes back to `row_`, to be filled
    // again.
    std::swap(row_, last_row_);
  }

  const std::size_t group = start.cursor.group;
  start.lines_done = 0;
  rows_.advance(start.cursor);
  // A new group repeats the values from the first level that changed: with 3 shown and 1 kept, the
  // second and third are written again.
  if (start.cursor.group != group)
    levels_shown_ = std::min(levels_shown_, start.cursor.levels_kept);
  if (!lines_wanted_) look_ahead(start.cursor);
}

/// Passing is bound by waiting for the cells of rows that lie far apart in memory. So the cells of
/// the row some way ahead are asked for early, and are at hand by the time that row is filled.
void Pager::look_ahead(const Cursor& cursor) {
  constexpr int kRowsAhead = 12;
  const bool starts = !ahead_;
  if (starts) ahead_ = cursor;
  // The first call goes 12 rows ahead and later ones a single row, in step with `finish_row`, so
  // the distance stays the same until the rows end.
  for (int row = 0; row < (starts ? kRowsAhead : 1) && !rows_.at_end(*ahead_); ++row) {
    rows_.advance(*ahead_);
    rows_.prefetch(*ahead_, read_columns_);
  }
}

void Pager::close_panel(Page& page) {
  if (!lines_wanted_) return;
  for (std::size_t sheet = 0; sheet < bodies_.size(); ++sheet) {
    PageSheet& target = page.sheets[sheet];
    Lines header;
    // Drawn anew for each panel, as the text has to begin at that panel's origin for `set_beside`.
    drawing(sheet, header).header();
    if (layout_.framed) drawing(sheet, bodies_[sheet]).closing_rule();
    if (panel_ == 0) {
      target.header = std::move(header);
      // The body swapped in was emptied by `produce`, and its storage serves the next panel.
      std::swap(target.body, bodies_[sheet]);
    } else {
      target.header.set_beside(header);
      target.body.set_beside(bodies_[sheet]);
    }
    bodies_[sheet].clear();
  }
}

Status Pager::run_page_block(int slot, const Row& row, Page& page) {
  // Set before the plan is looked at, so that a report without this block does not come back for
  // it with each row.
  top_done_ = true;
  const std::optional<Break>& block = run_.plan.breaks[slot];
  if (!block) return Status::ok;
  // Runs on a passed page as well, since the block may change variables that later rows read; only
  // the drawing is left out.
  const auto lines = TRY(run_.program.run_page(row, slot, block->name, layout_.line_size));
  for (std::size_t sheet = 0; sheet < page.sheets.size() && lines_wanted_; ++sheet) {
    PageSheet& target = page.sheets[sheet];
    Drawing{run_.table, layout_, layout_.sheets[sheet], 0,
            slot == kPageTop ? target.top : target.bottom}
        .page_lines(*block, lines);
  }
  return Status::ok;
}

}  // namespace vyx::report
