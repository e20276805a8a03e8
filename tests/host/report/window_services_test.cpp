// The services behind the REPORT window, called in the order in which the window module calls them.
#include <fmt/format.h>

#include <filesystem>

#include "hostif/model/parser.h"
#include "hostif/services/boxes.h"
#include "hostif/summary.h"
#include "tests/support/procedure_fixture.h"
#include "tests/support/report_fixture.h"

namespace vyx::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Seven rows with a running total, three to a page.
constexpr std::string_view kRunningTotal = R"(
  REPORT DATA=d;  COLUMN g x total;  DEFINE g / ORDER;  DEFINE x / DISPLAY WIDTH=1;
  DEFINE total / COMPUTED WIDTH=2 't';  COMPUTE total; sum + x; total = sum; ENDCOMP;)";
// Since `g` is an ORDER column, its value is printed only where it changes and again on the first
// row of a page: page 2 opens with another `a`, page 3 with another `b`. The last number is the
// total of `x` so far, 6 at the end of page 1 and 10 on the next row.
const std::vector<std::string_view> kPages[] = {{"  a  1   1", "     2   3", "     3   6"},
                                                {"  a  4  10", "  b  5  15", "     6  21"},
                                                {"  b  7  28"}};

// Tests call `define` first, then `run`, which leaves page 1 composed; `forward`, `back` and
// direct calls of `reppage` then work on that state.
class WindowServices : public ReportTest {
 protected:
  WindowServices() {
    for (const char* option : {"DATE", "NUMBER", "CENTER"}) must(xoptbst(option, false));
    // The heading and the blank line under it take two of the five lines, which leaves three rows
    // to a page.
    must(xoptist("PAGESIZE", 4 + 1));
    directory.write("d.csv", "g,k,x\na,p,1\na,q,2\na,p,3\na,p,4\nb,p,5\nb,p,6\nb,q,7\n");
    report.page_state = trpzini(block.log);
    report.headskip = block.in_windows = true;
  }
  ~WindowServices() override { repcboxs(boxes); }

  void define(std::string_view statements) {
    // The parse result and the report get the same column list, so what the statements add is in
    // the report at once.
    ParsedReport parsed{.columns = report.columns = must(manager().make<DefinitionList>()),
                        .break_lines = report.break_lines};
    const Owned parser{must(manager().make<Parser>())};
    // A failed `ASSERT_EQ` returns from `define` alone, and it compiles only because `define`
    // returns void.
    xsopen("test", statements);
    while (xsnext()) ASSERT_EQ(parser.parse_statements(parsed), Status::ok) << take_log();
    block.data_set = parsed.procedure_area->take_data_set();
    xsclose();
    must(report.columns.merge(parsed.defines));
  }

  /// A new summary of the report, set up to run.
  Summary prepare_summary() {
    // The report holds the handle of its summary, so the old one is destroyed before the new one
    // takes its place. The return value is that same handle, not a second summary.
    must(report.summary.destroy());
    const auto summary = must(manager().make<Summary>());
    report.summary = summary;
    must(summary.set_data_set(block.data_set));
    repcboxs(boxes);
    repstrt(block.log, report, block.data_set);
    reprept(block.log, report, block.data_set, true);
    return summary;
  }

  // `excluded` holds value numbers of the first variable, counted from 1: with the data above, {1}
  // leaves out `a`. The third argument of `reppage` marks the first page; the fourth asks for the
  // next page, where false composes the current one again.
  void run(std::span<const std::int64_t> excluded = {}) {
    const Summary summary = prepare_summary();
    if (!excluded.empty()) must(summary.exclude(1, excluded));
    must(summary.run());
    must(gclsinfo(report));
    replayo(block, report);
    reppage(block.log, report, true, true);
  }

  // The state at the start of a page is saved under that page's number before the page is
  // composed. From page 1 it is saved as 2, which lets `back` take up the running total in the
  // middle of the report.
  void forward() {
    svpginfo(block.log, report, static_cast<int>(report.page_counter) + 1);
    report.column_blocks = repblks(block.log, report);
    reppage(block.log, report, false, true);
  }

  // `reppage` raises the counter by one, so it is put two lower. From page 3 the state of page 2
  // is fetched, the counter becomes 1, and the page composed is number 2.
  void back() {
    gtpginfo(block.log, report, static_cast<int>(report.page_counter) - 1);
    report.page_counter -= 2;
    reppage(block.log, report, false, true);
  }

  // The result holds views of text, not copies, so compare it before another page is composed.
  // Without a current page it is empty.
  std::vector<std::string_view> body() const {
    const PageRecord* page = report.page_state->current_page;
    return page ? std::vector(page->lines.begin(), page->lines.end())
                : std::vector<std::string_view>{};
  }

  Definition column(std::string_view name) { return must(report.columns.find_by_name(name)); }

  ReportBox* boxes = nullptr;
};

TEST_F(WindowServices, PagesComeOneAtATimeAndAgainWithTheirVariables) {
  define(kRunningTotal);
  run();
  EXPECT_EQ(body(), kPages[0]);
  EXPECT_EQ(report.lines_per_page, 3);
  forward();
  // Composing the page again must neither advance it nor add its rows to the total a second time.
  reppage(block.log, report, false, false);
  EXPECT_EQ(body(), kPages[1]);
  EXPECT_LT(report.page_counter, report.page_limit);
  forward();
  EXPECT_EQ(body(), kPages[2]);
  EXPECT_EQ(report.page_counter, report.page_limit);
  back();
  EXPECT_EQ(body(), kPages[1]);
  back();
  EXPECT_EQ(body(), kPages[0]);
  EXPECT_EQ(take_log(), "");
}

TEST_F(WindowServices, ThePageOutlivesItsCompilerAndTheObjectsOfItsColumns) {
  define(kRunningTotal);
  run();
  forward();
  const DefinitionList copies = must(report.columns.copy(&report));
  // The copies are put into the report before the old list and its items are destroyed, so the
  // report never holds a destroyed list.
  must(std::exchange(report.columns, copies).destroy_with_items());
  must(std::exchange(report.compiler, {}).destroy());
  // Page 3 still needs the COMPUTE block to get from 21 to 28, though the compiler that translated
  // it is gone.
  forward();
  EXPECT_EQ(body(), kPages[2]);

  must(column("total").set_width(4));
  // The new width counts only once the blocks are built again. Two blanks between columns and a
  // field of four give four blanks before 28.
  repblks(block.log, report);
  reppage(block.log, report, false, false);
  EXPECT_THAT(body(), ElementsAre("  b  7    28"));
}

TEST_F(WindowServices, CompilingSaysWhetherTheEditedBlockIsAtFault) {
  define(kRunningTotal);
  run();
  must(column("total").add_code("total = -total;"));
  EXPECT_EQ(repcomp(block.log, column("total"), {}), 0);
  reppage(block.log, report, false, false);
  // The added statement runs after the old code, so 1 becomes -1. The sum starts again from the
  // page's opening state; had it gone on from 6, the row would show -7.
  EXPECT_EQ(body()[0], "  a  1  -1");

  must(column("total").add_code("total = ;"));
  EXPECT_EQ(repcomp(block.log, column("total"), {}), kKeepEditorOpen);
  // With no column named, the same broken code gives 1, because the block at fault is not one
  // being edited.
  EXPECT_EQ(repcomp(block.log, {}, {}), 1);
}

TEST_F(WindowServices, AColumnInErrorStaysOnThePageWithoutValues) {
  define(
      "REPORT DATA=d; COLUMN g nope x; DEFINE g / GROUP; DEFINE nope / DISPLAY WIDTH=4;"
      "DEFINE x / WIDTH=2;");
  // A DISPLAY column would ask for a row for each observation. As an analysis column it leaves one
  // row for each group, with the sums 10 and 18.
  must(column("nope").set_usage(Usage::analysis));
  run();
  EXPECT_THAT(take_log(), HasSubstr("nope is not in the data set"));
  EXPECT_THAT(body(), ElementsAre("  a        10", "  b        18"));
}

TEST_F(WindowServices, AFileThatChangesBeforeARowForEachObservationEndsTheRunWithTheError) {
  // More rows than the first look at the file takes in, so that the groups are only tallied.
  std::string csv = "g,x\n";
  for (int row = 0; row < 5000; ++row) csv += fmt::format("{},{}\n", row % 3 == 0 ? "a" : "b", row);
  directory.write("s.csv", csv);
  define("REPORT DATA=s; COLUMN g x; DEFINE g / GROUP;");
  // The rows become the observations in the window, after the file has lost its last 1000 rows.
  must(column("x").set_usage(Usage::display));
  std::filesystem::resize_file(directory.path() / "s.csv", csv.find(",4000\n") - 1);

  // `run` would stop on the failure through `must`, so its steps are repeated here and the status
  // is kept.
  const Status ran = prepare_summary().run();
  if (!failed(ran)) {
    must(gclsinfo(report));
    replayo(block, report);
    reppage(block.log, report, true, true);
  }
  EXPECT_EQ(ran, Status::malformed_file);
  xprrlog(nullptr, ran);
  EXPECT_THAT(take_log(), HasSubstr("s.csv:4002: The file changed while it was read."));
  EXPECT_THAT(body(), IsEmpty());
}

TEST_F(WindowServices, SubsetsLeaveOutValuesThatExploreStillCounts) {
  define(kRunningTotal);
  run(std::vector<std::int64_t>{1});
  EXPECT_THAT(body(), ElementsAre("  b  5   5", "     6  11", "     7  18"));
  EXPECT_EQ(report.explore_data[must(column("g").id_number())].value_count, 2);
}

TEST_F(WindowServices, EveryPieceOfAHeaderHasABoxThatLeadsToItsColumn) {
  must(xoptist("PAGESIZE", 20));
  define(
      "REPORT DATA=d; COLUMN g k, x; DEFINE g / GROUP WIDTH=3 'a b c/d' RIGHT;"
      "DEFINE k / ACROSS '-k-'; DEFINE x / WIDTH=2;");
  run();
  PageState& state = *report.page_state;
  trpzhd(block.log, state, boxes);
  EXPECT_THAT(state.header_rows,
              ElementsAre("  a b  --k---", "    c   p   q", "    d   x   x", ""));

  // Rows are counted from the bottom of the heading and places from 1. Row 4 is thus the line with
  // `a b`, and row 1 is the blank line.
  const auto owner_at = [&](int row, int place) { return zrepbox(row, place, boxes)->owner; };
  const auto column_at = [&](int row, int place) {
    return must(owner_at(row, place)->object.as<Header>().owner());
  };
  EXPECT_EQ(column_at(4, 3), column("g"));
  EXPECT_EQ(column_at(4, 11), column("k"));
  EXPECT_EQ(column_at(3, 13), column("k"));
  EXPECT_EQ(column_at(2, 8), column("x"));
  // Place 7 lies in the gap between `g`, at places 3 to 5, and the first `x`, at 8 and 9.
  EXPECT_EQ(zrepbox(2, 7, boxes), nullptr);
  EXPECT_EQ(owner_at(4, 3)->join, Join::blank);
  EXPECT_EQ(owner_at(3, 3)->join, Join::split_character);
  // `c` is set to the right in places 3 to 5, so its text begins two places in.
  EXPECT_EQ(owner_at(3, 3)->text_offset, 2);
  EXPECT_LT(owner_at(4, 8)->text_offset, 0);

  must(column("g").delete_headers());
  // The box itself is still found; only its owner is gone.
  EXPECT_EQ(owner_at(4, 3), nullptr);
}

TEST_F(WindowServices, PrintingAndOutputTakeEveryPageAndLeaveTheDisplay) {
  define(kRunningTotal);
  run();
  forward();

  KeptPages printed;
  report.page_state->print_file = &printed;
  block.in_windows = false;
  // Printing starts again from page 0 and ends when the counter reaches the limit, whatever page
  // was on display.
  report.page_counter = 0;
  for (bool first = true; report.page_counter < report.page_limit; first = false) {
    reppage(block.log, report, first, true);
  }
  EXPECT_EQ(report.page_counter, 3);
  EXPECT_THAT(printed.text, testing::EndsWith("     6  21\n<page>\n  g  x   t\n\n  b  7  28\n"));
  block.in_windows = true;
  // Page 2 is brought back as in `back`: fetch its state, set the counter one below it, and
  // compose the next page.
  report.page_counter = 1;
  gtpginfo(block.log, report, 2);
  reppage(block.log, report, false, true);
  EXPECT_EQ(body(), kPages[1]);

  block.output_data_set = must(xoopen({.member = "o", .mode = OpenMode::output}));
  repout(block.log, report);
  EXPECT_NE(block.output_buffer, nullptr);
  repprnt(block.log, report, true);
  // The pointer is cleared as the data set is closed, so the block does not keep a closed one.
  must(xoclose(std::exchange(block.output_data_set, nullptr), Closing::keep));
  EXPECT_THAT(directory.read("o.csv"), testing::EndsWith("b,6,21,\nb,7,28,\n"));
  repprnt(block.log, report, false);
  EXPECT_EQ(body(), kPages[1]);
}

}  // namespace
}  // namespace vyx::test
