// The text zones of the REPORT window: the page records, and the header lines with their boxes.
#include "host/report/errors.h"
#include "host/report/services.h"
#include "host/report/state.h"
#include "hostif/display_text.h"
#include "hostif/invariant.h"

namespace vyx::report {
namespace {

/// The anchor of a header whose text is not to be read back from the page.
constexpr int kTextComplete = 32767;

Display& display() { return state().display; }

Result<Header> header_of(const HeaderPiece& piece, Definition column) {
  if (piece.header != kNone) {
    const HeaderList headers = TRY(column.headers());
    // Counts from the end of the list, whose items start at 1: of 3 headers, `piece.header` 0 is
    // item 3 and 2 is item 1. A number beyond the list gives an empty header.
    const int position = TRY(headers.num_items()) - piece.header;
    return position < 1 ? Header{} : headers.item_at(position);
  }
  // Made on first need and then shared by the pieces of the same definition.
  Header& header = display().value_headers[piece.tier->definition];
  if (!header)
    header = TRY(report_block().manager.make<Header>(named(Attr::anchor, kTextComplete)));
  TRY(header.set_owner(column));
  return header;
}

Result<ReportBox*> box_for(const HeaderPiece& piece, int row, Definition column) {
  ReportBox* box = repgbox(report_block().report_pool);
  if (!box) return Status::no_memory;
  box->row = box->end_row = row;
  // Pieces count columns from 0, boxes from 1 with the end included: start 9 and width 5 give
  // columns 10 to 14.
  box->column = piece.start + 1;
  box->end_column = piece.start + piece.width;
  box->colour = piece.tier->colour;

  const Header header = column ? *header_of(piece, column) : Header{};
  // A box without a header to lead to keeps its place and colour but gets a null owner, which
  // tells `repcboxs` that there is nothing to unhook.
  if (!header || failed(header.add_dep_box(box))) {
    box->owner = nullptr;
    return box;
  }
  *box->owner = {.width = display_width(piece.text),
                 .object = header,
                 .text_offset = static_cast<std::int16_t>(piece.expanded ? -1 : piece.indent),
                 .join = piece.join};
  return box;
}

Status make_boxes(const Run& run, const Sheet& sheet, int header_rows, ReportBox*& list) {
  const std::vector<Definition> columns = TRY(run.plan.definitions(*report_block().prepared));
  // Points at the last link, so the boxes keep the order of the pieces, and a failure leaves a
  // proper list of those made so far. The list has to be empty on entry.
  ReportBox** end = &list;
  // Row numbers go down from segment to segment. With 7 header rows, `framed` 1 and 3 header
  // lines, the first segment's base is 3 and the second's is 0, so piece row 2 lands on rows 5 and
  // 2.
  int rows_below = header_rows - run.layout.framed;
  for (const Segment& segment : sheet.segments) {
    rows_below -= run.layout.header_lines;
    for (const HeaderPiece& piece : segment.header) {
      const int row = rows_below + piece.row;
      VYX_INVARIANT(row >= 1 && row <= header_rows - run.layout.framed,
                    "a header box stands on a row of header text");
      // No definitions come back when the report's columns have changed since the run; the boxes
      // then get no owner.
      const Definition column = columns.empty() ? Definition{} : columns[piece.tier->definition];
      *end = TRY(box_for(piece, row, column));
      end = &(*end)->next;
    }
  }
  return Status::ok;
}

void set_header(Task*, PageState& page_state, ReportBox*& list) {
  // Old boxes and zone text go first, so the early return below leaves nothing of the sheet shown
  // before.
  repcboxs(list);
  page_state.top_lines = page_state.header_rows = page_state.bottom_lines = {};
  page_state.header_lines = 0;
  // Panels count from 1, sheets from 0. The index has to fit both lists, since a flush empties the
  // shown sheets while the layout keeps its own.
  const std::size_t index = page_state.current_page ? page_state.current_page->panel - 1 : 0;
  const std::optional<Run>& run = state().run;
  if (!run || index >= std::min(display().sheets.size(), run->layout.sheets.size())) return;

  const ShownSheet& shown = display().sheets[index];
  page_state.top_lines = shown.top;
  page_state.header_rows = shown.header;
  page_state.bottom_lines = shown.bottom;
  page_state.header_lines = run->layout.header_lines;
  page_state.segments = run->layout.segments();
  page_state.centring_offset = run->layout.sheets[index].indent;
  VYX_INVARIANT(std::ssize(shown.header) == run->layout.header_height(),
                "the header rows shown are those of the layout that the boxes are made from");
  settle(make_boxes(*run, run->layout.sheets[index], static_cast<int>(shown.header.size()), list));
}

void show_headers_alone(Task* log, ReportBox*& list, PageState& page_state) {
  // The shown sheets hold views into the page's text, so they go before the page is replaced.
  display().flush();
  display().page = {};
  if (const std::optional<Run>& run = state().run) {
    for (const Sheet& sheet : run->layout.sheets) {
      Drawing{run->table, run->layout, sheet, 0, display().page.sheets.emplace_back().header}
          .header();
    }
  }
  display().show(*report_block().prepared);
  set_header(log, page_state, list);
}

int lines_before_headers(Task*, const PageState& page_state) {
  std::optional<Run>& run = state().run;
  const ReportSettings& options = page_state.options;
  return lines_within_titles(options.line_size, options.page_size, options.center) -
         (run && run->has_classes() ? Pager{*run}.top_lines() : 0);
}

}  // namespace

void Display::show(ReportWindowData& report) {
  flush();
  PageRecord* previous = nullptr;
  for (const auto& [top, header, body, bottom] : page.sheets) {
    // A deque does not move its elements when it grows at the end, so the record addresses chained
    // below stay valid.
    ShownSheet& shown = sheets.emplace_back(PageRecord{}, top.views(), header.views(), body.views(),
                                            bottom.views());
    shown.record = {.previous_page = previous,
                    .panel = static_cast<std::int32_t>(sheets.size()),
                    .lines = shown.body,
                    .colours = body.colours()};
    (previous ? previous->next_page : page_state.first_page) = &shown.record;
    previous = &shown.record;
  }
  page_state.current_page = page_state.first_page;
  // The runs are linked in place, so `page.runs` must not change while the report points at them.
  for (SummaryLine& run : page.runs) run.next = &run == &page.runs.back() ? nullptr : &run + 1;
  report.summary_lines = page.runs.empty() ? nullptr : page.runs.data();
}

void Display::flush() {
  sheets.clear();
  // These pointers would dangle now that the sheets are gone. `page` itself is left as it is.
  page_state.first_page = page_state.current_page = nullptr;
  page_state.top_lines = page_state.header_rows = page_state.bottom_lines = {};
  if (ReportWindowData* report = report_block().prepared) report->summary_lines = nullptr;
}

void provide_zones(BoxTable& table) {
  table.provide(trpzhd, set_header);
  table.provide(trpzctl, show_headers_alone);
  table.provide(trplzlf, lines_before_headers);
  table.provide(trpzflb, [](PageState&) { display().flush(); });
  table.provide(trpznln, [](const ColumnBlock*, const PageState&) {
    return state().run ? state().run->layout.header_lines : 0;
  });
  // Resets the page state and hands out its address, which lies in the display and stays the same
  // from call to call.
  table.provide(trpzini, [](Task*) { return &(display().page_state = {}); });
}

}  // namespace vyx::report
