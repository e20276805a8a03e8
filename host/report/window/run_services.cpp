// The steps of a run, as the window module takes them one by one.
#include <algorithm>
#include <limits>

#include "host/report/blocks.h"
#include "host/report/engine/model.h"
#include "host/report/errors.h"
#include "host/report/pages/printer.h"
#include "host/report/services.h"
#include "host/report/state.h"

namespace vyx::report {
namespace {

// Stands in `page_limit` while the last page is not known yet.
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

Display& display() { return state().display; }

/// The run, if it has come far enough to have rows.
Run* classed_run() {
  // Null until a run has begun and has its classes; callers then do nothing or fail. The pointer
  // leads into the optional and is void once that is reset.
  std::optional<Run>& run = state().run;
  return run && run->has_classes() ? &*run : nullptr;
}

/// The nodes go with the page pool, which closing the REPORT window deletes.
PageNode* first_node(const ReportWindowData& report) {
  // The report may point at a node in the middle of the list, hence the walk back. Without the
  // pool the nodes are gone, so the pointer is not followed.
  PageNode* node = report.page_pool ? report.page_list : nullptr;
  while (node && node->previous) node = node->previous;
  return node;
}

void drop_page_nodes(ReportWindowData& report) {
  PageNode* node = first_node(report);
  report.page_list = nullptr;
  while (node) {
    PageNode* following = node->next;
    report.page_pool->free(node);
    node = following;
  }
  while (SavedBreakState* saved = report.saved_break_states) {
    report.saved_break_states = saved->next;
    saved->release(report.break_lines.pool());
  }
}

// Takes back what the pages and the layout left in the report and the display, but keeps the run,
// which `start` resets.
Status clean_out(Task*, ReportWindowData& report) {
  display().flush();
  display().forget_bookmarks();
  display().blocks.clear();
  // This pointer and `column_blocks` lead into the vector just cleared.
  display().page_state.last_fixed_block = nullptr;
  report.column_blocks = nullptr;
  report.summary_lines = nullptr;
  drop_page_nodes(report);
  // The pool needs the size to free the buffer, so pointer and size are zeroed afterwards.
  if (report.page_pool) report.page_pool->free(report.row_buffer, report.row_buffer_size);
  report.row_buffer = nullptr;
  report.row_buffer_size = report.page_counter = report.current_counter = report.page_limit = 0;
  return Status::ok;
}

void start(Task* log, ReportWindowData& report, DataSet* data_set) {
  ignore(clean_out(log, report));
  state().run.reset();
  report.explore_data = nullptr;
  settle(std::exchange(report.compiler, {}).destroy());
  if (!data_set) settle(drop_stacks());
}

Status prepare(ReportWindowData& report, DataSet* data_set, bool with_run) {
  if (!report.columns) return Status::ok;
  if (!with_run) return resolve_model(report, data_set);
  xolimit(data_set, std::max<std::int64_t>(report_block().observation_limit, 0));
  report_block().compute_pending = 0;
  // A run that fails to begin is thrown away, so later steps find no run rather than a half-begun
  // one.
  Finally give_up{[] { state().run.reset(); }};
  TRY(state().run.emplace().begin(report, data_set));
  give_up.dismiss();
  return Status::ok;
}

Status take_classes(ReportWindowData& report) {
  if (!state().run) return Status::ok;
  Run& run = *state().run;
  TRY(run.take_classes(report));
  // Points into the run's own vector; `start` clears it when the run goes.
  report.explore_data = run.table.class_records.data();
  report.max_value_width = 0;
  for (const ClassVariable& record : run.table.class_records) {
    report.max_value_width = std::max<std::int64_t>(report.max_value_width, record.width);
  }
  if (const std::size_t count = run.table.index->left_out(); count > 0) {
    note(message_text(Msg::observations_left_out, count));
  }
  return Status::ok;
}

/// Compiles the blocks as they now are, and ties them to the run if they fit it.
Result<int> recompile(ReportWindowData& report, Definition edited, BreakLine edited_break) {
  // Bookmarks and page nodes point to variables of the program that is about to be replaced, so
  // both are cleared first.
  display().forget_bookmarks();
  for (PageNode* node = first_node(report); node; node = node->next) node->snapshot = nullptr;
  Run* run = classed_run();
  // If a step below fails, the run is left with a program without blocks and not with the outdated
  // one.
  if (run) run->program = Program::without_blocks(run->plan);
  TRY(resolve_model(report, report_block().data_set));

  // When the columns have changed since the run, the blocks can only be checked.
  Run trial;
  const bool fits = run && !TRY(run->plan.definitions(report)).empty();
  if (fits) {
    TRY(run->plan.review(report));
  } else {
    trial.plan = TRY(Plan::make(report, report_block().data_set));
  }
  const Result<int> errors = (fits ? *run : trial).compile(report, edited, edited_break);
  // `already_reported` passes, since an error count comes with it; any other failure ends here.
  if (errors.status != Status::already_reported) TRY(errors.status);
  // Errors in the block itself have been reported; what is left of them is their count.
  if (!fits) return errors.ignore_failure();
  run->table.nozero_series = 0;
  TRY(run->program.bind(run->table, run->plan));
  return errors.ignore_failure();
}

/// The window module deletes the compiler whenever it has had a COMPUTE window open.
Status keep_program_alive(ReportWindowData& report) {
  // A null compiler is the sign that the program has to be compiled again. No block counts as
  // edited then.
  return report.compiler ? Status::ok : recompile(report, {}, {}).status;
}

void make_column_blocks(const Run& run, ReportWindowData& report) {
  std::vector<ColumnBlock>& blocks = display().blocks;
  blocks.clear();
  std::int16_t panel = 0;
  std::size_t last_column = 0;
  for (const Sheet& sheet : run.layout.sheets) {
    const std::size_t first = blocks.size();
    ++panel;
    for (const Segment& segment : sheet.segments) {
      for (const Place& place : segment.places) {
        const Series& series = *run.table.columns[place.column].series;
        // ID columns come back on later sheets with numbers already passed: after columns 0, 1 and
        // 2 on the first sheet, a second one with 0, 3 and 4 adds blocks for 3 and 4. The test of
        // `first` lets column 0 of the first sheet through, as `last_column` starts at 0.
        if (first > 0 && place.column <= last_column) continue;  // an ID column again
        last_column = place.column;
        // `blocks.size()` is still the index of the new block here. So `panel_break` marks the
        // first new block of a later sheet, and with two repeated columns blocks 0 and 1 are
        // fixed.
        blocks.push_back({.width = place.width,
                          .start_column = place.start + 1,
                          .panel_break = first > 0 && blocks.size() == first,
                          .kind = series.is_text() ? BlockKind::text : BlockKind::number,
                          .fixed = blocks.size() < run.layout.repeated_columns,
                          .spacing = static_cast<std::int16_t>(series.look.spacing),
                          .shown = true,
                          .panel = panel});
      }
    }
  }
  PageState& page_state = display().page_state;
  page_state.last_fixed_block = nullptr;
  // The links are made once the vector has its final size, because `push_back` may move the
  // blocks.
  for (ColumnBlock& block : blocks) {
    if (&block != &blocks.back()) block.next = &block + 1;
    if (block.fixed) page_state.last_fixed_block = &block;
  }
  report.column_blocks = blocks.empty() ? nullptr : blocks.data();
}

Status place_columns(ReportWindowData& report) {
  Run* run = classed_run();
  if (!run) return Status::ok;
  TRY(keep_program_alive(report));
  TRY(run->plan.review(report));
  TRY(run->lay_out(report));
  make_column_blocks(*run, report);
  display().page_state.panel_count = run->layout.panels;
  report.header_multiplier = run->layout.segments();
  if (const BreakLine bottom = report_block().page_break_line) {
    TRY(bottom.set_line_count(Pager{*run}.bottom_lines()));
  }
  return report.break_lines.apply(Method::count_lines);
}

Status lay_out(ReportWindowData& report) {
  if (!classed_run()) return Status::ok;
  TRY(take_host_options(report));
  PageState& page_state = display().page_state;
  page_state.options = ReportSettings::of(report_block(), report);
  report.page_state = &page_state;

  TRY(place_columns(report));
  report.lines_per_page = display_lines(report, body_lines(report));
  // Needs the blocks that `place_columns` has just made. A row width of 80 with a page size of 60
  // and 54 lines per page gives a buffer of 80 * 60 = 4800 characters.
  report.row_width = assign_buffer_offsets(report.column_blocks);
  report.row_buffer_size =
      std::int64_t{report.row_width} * std::max(report.page_size, report.lines_per_page);
  report.row_buffer = TRY(report.page_pool->make<char>(report.row_buffer_size));
  return Status::ok;
}

/// Finds where a page begins when its bookmark is gone, by going through the pages before it.
Result<Bookmark> replay(Run& run, Pager& pager, std::int64_t& counter) {
  TRY(run.program.restart());
  Bookmark mark{pager.first(), TRY(run.program.keep_variables())};
  display().saved[1] = mark;
  Page page;
  // For counter 3, two pages are produced and the mark ends at the start of page 3. If page 2
  // proves to be the last, `counter` drops to 2, which ends the loop, and the mark stays at page
  // 2.
  for (std::int64_t done = 1; done < counter; ++done) {
    PageStart following = mark.start;
    TRY(pager.produce(following, page));
    if (pager.at_end(following)) {
      counter = done;
    } else {
      mark = {following, TRY(run.program.keep_variables())};
    }
  }
  return mark;
}

Status begin_page_list(ReportWindowData& report) {
  drop_page_nodes(report);
  report.page_list = TRY(report.page_pool->make<PageNode>());
  *report.page_list = {.counter = 1, .page_number = 1};
  return Status::ok;
}

// Restarting gives page 1, advancing the next page, and neither of them the current page once
// more.
Status produce_page(ReportWindowData& report, bool restart, bool advance) {
  Run* run = classed_run();
  PageState& page_state = display().page_state;
  PrintFile* file = report_block().in_windows ? nullptr : page_state.print_file;
  if (!file) display().flush();
  if (!run || run->layout.sheets.empty()) return Status::ok;

  // Whatever fails, a loop over the pages ends here.
  if (restart) report.page_counter = 0;
  if (restart || advance) ++report.page_counter;
  const std::int64_t known_limit = std::exchange(report.page_limit, report.page_counter);
  // Comes before the bookmarks are read, since compiling again forgets them.
  TRY(keep_program_alive(report));
  Pager pager{*run};
  TRY(pager.check_room());
  if (restart && !file) TRY(begin_page_list(report));

  std::optional<Bookmark>& current = display().current;
  if (restart || advance) current = restart ? std::nullopt : display().next;
  // Advancing from the last page also ends up in `replay`, which lowers the counter and gives the
  // last page once more.
  if (!current || pager.at_end(current->start)) {
    current = TRY(replay(*run, pager, report.page_counter));
  }
  TRY(run->program.restore_variables(current->variables));

  Page printed;
  PageStart following = current->start;
  if (!file && page_state.passing) {
    TRY(pager.pass(following, display().page));
    if (pager.at_end(following)) {  // where a jump ends after all, the page is shown
      // `pass` moved on from the start of the page, so the variables and `following` both go back
      // there before the page is produced.
      TRY(run->program.restore_variables(current->variables));
      following = current->start;
      TRY(pager.produce(following, display().page));
    }
  } else {
    TRY(pager.produce(following, file ? printed : display().page));
  }
  // Kept right after the page, while the variables still stand where the next page begins.
  display().next = {following, TRY(run->program.keep_variables())};
  if (file) {
    TRY(print_page(printed, run->layout, *file, page_state.page_number));
  } else {
    display().show(report);
    report.current_counter = report.page_counter;
  }
  // A limit found earlier still holds when this page lies before it: limit 7 on page 3 stays 7. A
  // restart drops it, and the limit is then unknown until a page reaches the end.
  const bool limit_holds = !restart && known_limit > report.page_counter;
  report.page_limit = pager.at_end(following) ? report.page_counter
                      : limit_holds           ? known_limit
                                              : kNoLimit;
  return Status::ok;
}

void save_page(Task*, ReportWindowData&, int page_number) {
  if (display().next) display().saved[page_number] = *display().next;
}

/// The further panels of a page have numbers, but no bookmarks, of their own.
void return_to_page(Task*, ReportWindowData&, int page_number) {
  const Run* run = classed_run();
  const int panels = run ? std::max<int>(run->layout.sheets.size(), 1) : 1;
  // With 3 panels, page number 5 belongs to the page whose first panel is number 4: 5 - 4 % 3 = 4.
  // `panels` is at least 1, so the remainder is defined.
  const auto found = display().saved.find(page_number - (page_number - 1) % panels);
  // Without a bookmark `next` is empty, and an advancing `produce_page` then replays the pages
  // before it.
  display().next = found == display().saved.end() ? std::nullopt : std::optional{found->second};
}

Status begin_output() {
  GlobalReportBlock& block = report_block();
  const Run* run = classed_run();
  if (!run) return fail(Msg::nothing_to_output);
  Output& output = display().output.emplace();
  output.add_columns(run->table);
  TRY(output.begin(block.output_data_set, run->plan));
  output.select(run->table, run->plan);
  // A double for each column and one byte more: with 8-byte doubles, 5 columns give 5 * 8 + 1 =
  // 41.
  block.output_buffer_size = std::ssize(run->table.columns) * std::int64_t{sizeof(double)} + 1;
  block.output_buffer = TRY(block.report_pool->make<char>(block.output_buffer_size));
  return Status::ok;
}

Status write_output(ReportWindowData& report) {
  // Moved out at once, so the output ends with this call on any way out, and a second call fails
  // until `begin_output` has run again.
  std::optional<Output> output = std::exchange(display().output, std::nullopt);
  Run* run = classed_run();
  if (!run || !output) return fail(Msg::nothing_to_output);
  TRY(keep_program_alive(report));
  TRY(run->program.restart());
  // Rows reach the output through this callback while the pages are produced; the pages themselves
  // are not used.
  Pager pager{*run, [&](const Row& row) { return output->write(row); }};
  TRY(pager.check_room());
  Page page;
  for (PageStart start = pager.first(); !pager.at_end(start);) TRY(pager.produce(start, page));
  return Status::ok;
}

}  // namespace

void provide_run(MainTable& table) {
  table.provide(repstrt, start);
  table.provide(cleanout, clean_out);
  table.provide(svpginfo, save_page);
  table.provide(gtpginfo, return_to_page);
  table.provide(reprept, [](Task*, ReportWindowData& report, DataSet* data_set, bool run) {
    settle(prepare(report, data_set, run));
  });
  table.provide(gclsinfo, [](ReportWindowData& report) {
    return settle(take_classes(report)) ? Status::ok : Status::already_reported;
  });
  table.provide(replayo,
                [](GlobalReportBlock&, ReportWindowData& report) { settle(lay_out(report)); });
  table.provide(repblks, [](Task*, ReportWindowData& report) {
    settle(place_columns(report));
    return report.column_blocks;
  });
  table.provide(repcomp, [](Task*, Definition edited, BreakLine edited_break) -> std::int16_t {
    // The slot is given no report, so it works on the prepared one. A failure is returned as one
    // error, so it cannot pass for a compilation without errors.
    const Result<int> errors = recompile(*report_block().prepared, edited, edited_break);
    return settle(errors.status) ? static_cast<std::int16_t>(errors.ignore_failure()) : 1;
  });
  table.provide(reppage, [](Task*, ReportWindowData& report, bool restart, bool advance) {
    settle(produce_page(report, restart, advance));
  });
  table.provide(repout, [](Task*, ReportWindowData&) { settle(begin_output()); });
  table.provide(repprnt, [](Task*, ReportWindowData& report, bool to_output) {
    settle(to_output ? write_output(report) : produce_page(report, false, false));
  });
}

}  // namespace vyx::report
