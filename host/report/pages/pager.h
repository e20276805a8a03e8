// The last stage: rows are made, computed and drawn until a page is full.
#pragma once

#include <functional>

#include "host/report/engine/rows.h"
#include "host/report/engine/run.h"
#include "host/report/pages/drawing.h"

namespace vyx::report {

/// Where a page begins. With the blocks' variables, this is all that producing it depends on.
struct PageStart {
  Cursor cursor;
  std::int64_t rows_done = 0;
  int lines_done = 0;  // of a row that is higher than a page
};

/// What one sheet has of a page.
struct PageSheet {
  Lines top, header, body, bottom;
};

struct Page {
  std::vector<PageSheet> sheets;
  std::vector<SummaryLine> runs;  // of the body of the first panel
};

/// The lines that the titles and footnotes leave, with a blank line between them and the report.
int lines_within_titles(int line_size, int page_size, bool center);

class Pager {
 public:
  /// Gets every row that has values, once its blocks have run.
  using RowSink = std::function<Status(const Row&)>;

  explicit Pager(Run& run, RowSink sink = {});

  /// Fails when the page size leaves no room for a row.
  Status check_room() const;

  /// The lines between the titles and the header, and those between the body and the footnotes.
  int top_lines() const;
  int bottom_lines() const { return page_block_height(kPageBottom); }

  PageStart first() const;
  bool at_end(const PageStart& start) const { return rows_.at_end(start.cursor); }

  /// Produces the page that begins at `start`, and moves `start` to the next.
  Status produce(PageStart& start, Page& page);

  /// The same, as far as the pages after it depend on it: the blocks run, but the lines are drawn
  /// only of rows whose height depends on them, and none is kept.
  Status pass(PageStart& start, Page& page);

 private:
  enum class Outcome { placed, panel_full };

  int page_block_height(int slot) const;
  int least_height(int slot) const;
  Drawing drawing(std::size_t sheet, Lines& lines) const {
    return {run_.table, layout_, layout_.sheets[sheet], panel_, lines};
  }

  Status fill_panel(PageStart& start, Page& page);
  Result<Outcome> place_row(PageStart& start, Page& page);
  int draw_row();
  void take_lines(Page& page, int first, int count);
  void finish_row(PageStart& start, Page& page);
  void look_ahead(const Cursor& cursor);
  void close_panel(Page& page);
  Status run_page_block(int slot, const Row& row, Page& page);
  void check_page(const Page& page) const;

  Run& run_;
  const Layout& layout_;
  Rows rows_;
  RowSink sink_;
  int capacity_ = 0;                       // the lines that a panel has for rows
  std::vector<std::size_t> read_columns_;  // whose variables the blocks mention
  std::optional<Cursor> ahead_;            // of a pass, some rows on

  Row row_, last_row_;
  std::vector<Lines> drawn_;   // of `row_`, by sheet
  std::vector<Lines> bodies_;  // of the panel, by sheet
  int panel_ = 0;
  int used_ = 0;
  int levels_shown_ = 0;
  bool top_done_ = false;
  bool has_ordinary_row_ = false;
  bool closed_ = false;       // by PAGE
  bool lines_wanted_ = true;  // of the page, unless it is passed
};

}  // namespace vyx::report
