// Storing and loading the report, GOBACK and END, writing it to a data set, printing it, and
// opening another data set, as the user does them in the REPORT window.
#include <filesystem>

#include <fmt/ranges.h>
#include "hostif/services/catalogs.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/cursor.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// A page of 15 lines has a title line, a blank line, the header and 12 rows.
const std::string kRunningTotal = R"(DATA=ledger NOCENTER LS=80 PS=15;
  COLUMN entry amount total; DEFINE total / COMPUTED;
  COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";

// Runs commands as the user types them and looks at three places: the window, the report's data,
// and the files that appear in the test's directory.
class StoringTest : public DisplayTest {
 protected:
  /// Gives the column under the cursor another header, and shows the report again.
  void rename_first_column(std::string_view header) {
    must(winmod::repwgdf(&winmod::report_window()).replace_headers(header));
    command("run");
  }

  /// Leaves the MESSAGES window and answers what it said.
  std::string read_messages() {
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The text is taken before the F3 that closes the window.
    EXPECT_EQ(title(), "MESSAGES");
    std::string said = window_text();
    press(Key::f3);
    return said;
  }

  /// The lines of the report page, without the message below them.
  std::string page_lines() const {
    std::string text;
    // The inner parentheses make both appends go to text, first the line and then its line feed.
    for (int row = 1; row <= 20; ++row) (text += line(row)) += '\n';
    return text;
  }

  bool exists(const std::string& name) const {
    return std::filesystem::exists(directory.path() / name);
  }
};

TEST_F(StoringTest, LoadReplacesTheReportAndGobackStepsBackThroughTheLoads) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  EXPECT_EQ(message(), "The report is stored as WORK.REPORTS.PLAIN.");
  rename_first_column("Item");
  command("rstore work.reports.renamed");
  EXPECT_THAT(line(4), HasSubstr("Item"));

  // This load puts the renamed report aside, and the next one puts the plain report on top of it.
  // GOBACK takes them off in the opposite order.
  command("rload work.reports.plain");
  EXPECT_THAT(line(4), HasSubstr("entry"));
  command("rload work.reports.renamed");
  EXPECT_THAT(line(4), HasSubstr("Item"));
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "RENAMED");

  // Each step back brings the report and its name back as they were before that load.
  command("goback");
  EXPECT_THAT(line(4), HasSubstr("entry"));
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "PLAIN");
  // CANCEL steps back in the same way as GOBACK. After the second step nothing is put aside any
  // more, so two further tries leave the report and the session as they are.
  command("cancel");
  EXPECT_THAT(line(4), HasSubstr("Item"));
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "RENAMED");

  command("goback");
  EXPECT_THAT(line(4), HasSubstr("Item"));
  command("cancel");
  EXPECT_THAT(message(), HasSubstr("no earlier report"));
  EXPECT_TRUE(is_running());
}

TEST_F(StoringTest, GobackPutsBackTheSizesAndOptionsOfTheReport) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  must(xoptist("PAGESIZE", 20));
  ReportWindowData& data = winmod::report_data();
  // The option is kept both in the report block and in the window's data, and the two must agree.
  data.headline = report_block().headline = true;
  command("run");
  EXPECT_THAT(line(5), testing::MatchesRegex(" *-+"));

  command("rload work.reports.plain");
  EXPECT_EQ(must(xoptigt("PAGESIZE")), 15);
  EXPECT_THAT(line(5), HasSubstr("E001"));
  // The page size belongs to the host and not to the report's data, so stepping back has to set it
  // there too. With 20 lines and the rule under the header there is room for 16 rows, and page 2
  // must begin with E017.
  command("goback");
  EXPECT_EQ(must(xoptigt("PAGESIZE")), 20);
  EXPECT_TRUE(data.headline);
  EXPECT_THAT(line(5), testing::MatchesRegex(" *-+"));
  command("page 2");
  EXPECT_THAT(line(6), HasSubstr("E017"));
}

// Between them, every option away from its initial value; BOX and WRAP cannot go together, and a
// deferred report shows no page under new options. The host's sizes and CENTER are set to match.
// clang-format off
const ReportSettings kOptionSets[] = {
    {.by_page_number = 3, .quantile_markers = 7, .quantile_method = 2, .no_alias = true,
     .missing = true, .split = '*', .show_all = true, .column_width = 12, .spacing = 3,
     .panels = 2, .panel_space = 5, .wrap = true, .no_header = true, .named = true,
     .headline = true, .headskip = true, .top_rule = true, .center = true,
     .page_size = 30, .line_size = 120},
    {.by_page_number = 1, .quantile_markers = 3, .quantile_method = 1, .split = '-',
     .column_width = 6, .spacing = 1, .panels = 3, .panel_space = 1, .headline = true,
     .box = true, .page_size = 40, .line_size = 90},
    {.deferred = true, .page_size = 40, .line_size = 90},
};
// clang-format on

/// Names each option in which the report, or the page shown of it, differs from the settings. The
/// page of a deferred report is produced again only when the user asks.
void expect_options(const ReportSettings& expected) {
  // Gathers the settings from both places that hold them, the report block and the window's data,
  // so that one comparison covers the two.
  const ReportSettings now = ReportSettings::of(report_block(), winmod::report_data());
  const ReportSettings& shown = winmod::report_data().page_state->options;
// The table is included with this macro and yields one comparison for each option. An option added
// to the table is thereby checked here without a change to this function. The name is released
// afterwards, so that the table can be included again with another meaning.
#define REPORT_OPTION(kept_in, type, name, value)                    \
  EXPECT_EQ(now.name, expected.name) << #name;                       \
  if (!expected.deferred) {                                          \
    EXPECT_EQ(shown.name, expected.name) << #name << " of the page"; \
  }
#include "hostif/report_options.def"
#undef REPORT_OPTION
}

TEST_F(StoringTest, StoreAndGobackKeepEveryOption) {
  // An option missing from the table would keep its initial value there, and pass unseen.
  const ReportSettings initial;
#define REPORT_OPTION(kept_in, type, name, value)                               \
  EXPECT_TRUE(std::ranges::any_of(kOptionSets, [&](const ReportSettings& set) { \
    return set.name != initial.name;                                            \
  })) << #name;
#include "hostif/report_options.def"
#undef REPORT_OPTION

  show(kRunningTotal);
  command("rstore work.reports.plain");
  const ReportSettings plain = ReportSettings::of(report_block(), winmod::report_data());
  for (const ReportSettings& set : kOptionSets) {
    // The set is a reference into the array, so the difference of the addresses is its index. A
    // copy in the loop would break this.
    SCOPED_TRACE(testing::Message() << "set " << &set - kOptionSets);
    GlobalReportBlock& block = report_block();
    ReportWindowData& data = winmod::report_data();
    set.give_to(block, data);
    // The sizes and CENTER are also options of the host, which give_to() is not handed. They are
    // set one by one, before the refresh that produces the page with them.
    must(xoptist("PAGESIZE", set.page_size));
    must(xoptist("LINESIZE", set.line_size));
    must(xoptbst("CENTER", set.center));
    command("refresh");
    expect_options(set);
    command("rstore work.reports.every");

    // The plain report has to replace each option of the set, and also end the deferral of the
    // last set, as the page shown is compared as well.
    command("rload work.reports.plain");
    expect_options(plain);
    command("goback");
    expect_options(set);
    EXPECT_EQ(must(xoptigt("PAGESIZE")), set.page_size);
    EXPECT_EQ(must(xoptigt("LINESIZE")), set.line_size);
    EXPECT_EQ(must(xoptbgt("CENTER")), set.center);

    // The stored report brings every one of them back, over the plain report's.
    command("rload work.reports.plain");
    // Two loads put two states aside, hence the two GOBACK below. The stack must be empty at the
    // end of each round, so that the next set starts without leftovers.
    command("rload work.reports.every");
    expect_options(set);
    command("goback");
    command("goback");
    EXPECT_EQ(block.state_stack, nullptr);
  }
}

TEST_F(StoringTest, TheCatalogAndTheEntryMayBeNameLiterals) {
  show(kRunningTotal);
  const struct {
    const char* name;
    // A plain name is put into upper case, while the text of a literal stays as typed, so W2
    // stands beside my cat. Double quotes around a literal let it hold an apostrophe. An empty
    // literal is refused, and so is a literal for the library.
    const char* said;
  } cases[] = {{"work.'my cat'n.w2", "The report is stored as WORK.my cat.W2."},
               {"work.reports.\"Year's end\"n", "The report is stored as WORK.REPORTS.Year's end."},
               {"work.''n.w2", "Name the report as library.catalog.entry"},
               {"'work'n.reports.w2", "Name the report as library.catalog.entry"}};
  for (const auto& [name, said] : cases) {
    command(std::string{"rstore "} + name);
    EXPECT_THAT(message(), HasSubstr(said)) << name;
  }
  command("rload work.'my cat'n.w2");
  EXPECT_EQ(std::string{winmod::report_data().request.catalog.view()}, "my cat");
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "W2");
}

TEST_F(StoringTest, UnderPlainNamesANameLiteralNamesNoCatalog) {
  take_plain_names_only();
  show(kRunningTotal);
  command("rstore work.'my cat'n.w2");
  // The refusal must come before a catalog is made, so the file is looked for as well as the
  // message.
  EXPECT_THAT(message(), HasSubstr("Name the report as library.catalog.entry"));
  EXPECT_FALSE(exists("my cat.vyxcat"));
}

TEST_F(StoringTest, AFailedLoadSaysWhyAndLeavesTheReportAsItWas) {
  show(kRunningTotal);
  // Page 3 is shown, so a failed load that merely started the report over would be seen in the
  // comparison with this text.
  command("page 3");
  const std::string before = window_text();
  command("rstore work.reports.plain");
  run([] {  // an entry of a version that is yet to come
    Catalog* catalog = must(xlopen({"WORK", "REPORTS"}, CatalogMode::write));
    CatalogMember* member =
        must(xlmopen({catalog, "FUTURE", kReportType}, MemberMode::write, "Not yet"));
    must(xlmwrit(member, "999     ", RecordKind::frame));
    // The member is closed before the catalog it belongs to, and kept, so that the load below
    // finds it.
    must(xlmclos(member, Closing::keep));
    must(xlclose(catalog));
  });

  const struct {
    const char* name;
    const char* said;
  } cases[] = {{"work.reports.missing", "no entry MISSING"},
               {"work.nothing.plain", "NOTHING"},
               {"work.reports.future", "version"}};
  // The three loads fail at different depths: an entry that its catalog lacks, a catalog that does
  // not exist, and an entry that is found but whose version is refused when it is read.
  for (const auto& [name, said] : cases) {
    command(std::string{"rload "} + name);
    EXPECT_THAT(read_messages(), HasSubstr(said)) << name;
    EXPECT_EQ(window_text(), before) << name;
    command("cancel");  // nothing was left pushed
    EXPECT_THAT(message(), HasSubstr("no earlier report")) << name;
  }
  command("run");  // with the options and template that were put back
  command("page 4");
  // Row 37 opens page 4 with the total 37 * 38 / 2 = 703, so the running total still works after
  // three loads were given up.
  EXPECT_THAT(line(5), ContainsRegex(" 37 +703$"));
}

TEST_F(StoringTest, GobackLetsGoOfASubsetWhoseColumnTheEarlierReportLacks) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  // The report stored next has a column that the plain one lacks, and the steps below depend on
  // this difference.
  must(winmod::report_data().columns.add_new("batch", named(Attr::usage, Usage::group)));
  command("run");
  command("rstore work.reports.batched");
  command("rload work.reports.plain");
  ReportWindowData& data = winmod::report_data();
  // A subset refers to a column of the report now in the window. Loading another report puts that
  // column aside, so the slot has to be emptied.
  data.subsets[2].column = must(data.columns.find_by_name("entry"));
  command("rload work.reports.batched");
  EXPECT_FALSE(data.subsets[2].column);  // it narrowed a column of the report put aside

  // The first value of batch is hidden, as EXPLORE would hide it.
  const Definition batch = must(data.columns.find_by_name("batch"));
  auto* values = must(report_block().environment_pool->make<std::int64_t>());
  *values = 1;
  // The slot holds the list of values, their number and the column. A saved subset of the same
  // column is set up beside it, since both arrays have to be cleaned.
  data.subsets[0] = {values, 1, batch};
  data.saved_subsets[1] = {nullptr, 0, batch};
  command("run");
  EXPECT_THAT(line(5), Not(HasSubstr("B0")));

  command("goback");  // to the plain report as it was loaded
  // The plain report has no batch to narrow. The column and the pointer to its values must both
  // go, and the first row is E001 again.
  EXPECT_FALSE(data.subsets[0].column);
  EXPECT_EQ(data.subsets[0].values, nullptr);
  EXPECT_FALSE(data.saved_subsets[1].column);
  EXPECT_THAT(line(5), ContainsRegex("E001 +1 +1$"));
}

TEST_F(StoringTest, GobackReopensTheCatalogThatWasCurrentBeforeTheLoad) {
  show(kRunningTotal);
  command("rstore work.other.x");
  command("rstore work.third.x");
  GlobalReportBlock& block = report_block();
  const auto make_current = [&](std::string_view catalog) {
    run([&] {
      // std::exchange empties the block's pointer before the catalog is closed, so the block never
      // points to a closed catalog, even if the opening below fails.
      if (block.open_catalog) must(xlclose(std::exchange(block.open_catalog, nullptr)));
      block.open_catalog = must(xlopen({"WORK", catalog}, CatalogMode::read));
      block.open_catalog_name = {"WORK", catalog};
    });
  };
  make_current("OTHER");
  command("rstore work.reports.plain");  // which remembers OTHER as the current catalog

  make_current("THIRD");
  // The entry was stored while OTHER was current, so loading it makes OTHER current in place of
  // THIRD. GOBACK must then bring back THIRD, and as an open catalog, not just as a name.
  command("rload work.reports.plain");
  EXPECT_EQ(std::string{block.open_catalog_name.catalog.view()}, "OTHER");
  command("goback");
  EXPECT_EQ(std::string{block.open_catalog_name.catalog.view()}, "THIRD");
  ASSERT_NE(block.open_catalog, nullptr);

  // A name that differs only in case is the same catalog, which stays open as it is.
  make_current("other");
  const Catalog* open = block.open_catalog;
  command("rload work.reports.plain");
  command("goback");
  // The pointer is compared, since the name alone would not show that the catalog had been closed
  // and opened again. The spelling in lower case has to survive as well.
  EXPECT_EQ(block.open_catalog, open);
  EXPECT_EQ(std::string{block.open_catalog_name.catalog.view()}, "other");
}

TEST_F(StoringTest, SourceListsTheReportAsStatements) {
  show(kRunningTotal);
  command("rsource");
  EXPECT_EQ(title(), "SOURCE");
  EXPECT_THAT(window_text(), AllOf(HasSubstr("entry amount total"), HasSubstr("total = so_far;")));
}

TEST_F(StoringTest, WithoutAWholeNameTheDialogsAskForOne) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  // A name used by an earlier RSTORE is not taken again silently: without an argument the dialog
  // opens.
  command("rstore");
  EXPECT_EQ(title(), "SAVE DEFINITION");
  press(Key::escape);

  command("rload work.others");
  EXPECT_EQ(title(), "LOAD REPORT");
  const StoreRequest& request = winmod::report_data().request;
  EXPECT_EQ(std::string{request.library.view()}, "WORK");
  EXPECT_EQ(std::string{request.catalog.view()}, "OTHERS");
  // The two parts that were given are filled in for the dialog. The entry is empty and not PLAIN,
  // which the earlier command had left in the request.
  EXPECT_TRUE(request.entry.empty());
}

TEST_F(StoringTest, ALoadThatRunsOutOfMemoryLeavesTheReportAsItWas) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  ReportWindowData& data = winmod::report_data();
  const EntryName name{"WORK", "REPORTS", "PLAIN"};
  const DefinitionList columns = data.columns;
  fail_each_allocation([&] {
    Status status = Status::ok;
    run([&] {
      // A load that fails, and a step back that fails, each leave the report as it was.
      const Result<bool> loaded = winmod::load_stored_report(data, name);
      // A load can end in two ways without a new report, by a failure or by answering false, and
      // both count as out of memory here.
      status = failed(loaded) || !*loaded ? Status::no_memory : Status::ok;
      if (!failed(loaded) && *loaded) {
        // The step back is tried once with its status kept. If it fails, the loop below repeats it
        // until nothing is put aside, and ignores how those tries end.
        status = winmod::reload(data).status;
        while (report_block().state_stack) ignore(winmod::reload(data));
      }
      repmsgc(data);
      // An error noted in one round must not carry over into the next, as the whole body may run
      // many times.
      report_block().logged_error = false;
    });
    // The very same list must be back in place, and not a new one with equal columns.
    EXPECT_EQ(data.columns, columns);
    EXPECT_EQ(report_block().state_stack, nullptr);
    return status;
  });
}

TEST_F(StoringTest, StoreRefusesAnIncompleteName) {
  show(kRunningTotal);
  // The last name has its three parts, but quotes without the n after them make no name literal.
  for (const char* name : {"work.reports", "work", "'work'.reports.plain"}) {
    command(std::string{"rstore "} + name);
    EXPECT_THAT(message(), HasSubstr("library.catalog.entry")) << name;
  }
  EXPECT_FALSE(exists("reports.vyxcat"));

  ReportWindowData& data = winmod::report_data();
  // The list is taken away to stand for a report without columns, and is put back right after the
  // command, so that what follows works on the true report.
  const DefinitionList columns = std::exchange(data.columns, {});
  command("rstore work.reports.plain");
  data.columns = columns;
  EXPECT_THAT(message(), HasSubstr("nothing to store"));
  EXPECT_FALSE(exists("reports.vyxcat"));
}

TEST_F(StoringTest, EndLeavesTheWindowsOnlyWhenNoLoadIsLeftToUndo) {
  show(kRunningTotal);
  command("rstore work.reports.plain");
  command("rload work.reports.plain");
  // END first undoes the load and stays in the window. The second END finds nothing put aside and
  // leaves.
  command("end");
  EXPECT_TRUE(is_running());
  EXPECT_THAT(line(4), HasSubstr("entry"));
  command("end");
  EXPECT_FALSE(is_running());
}

TEST_F(StoringTest, EndWritesTheOutputDataSetThatTheStatementsName) {
  show("OUT=work.totals " + kRunningTotal);
  command("end");
  EXPECT_FALSE(is_running());
  // The line ends with a comma because the last column, _BREAK_, is empty for a detail row.
  EXPECT_THAT(directory.read("totals.csv"), EndsWith("E100,100,5050,\n"));
}

TEST_F(StoringTest, ASaveThatCannotOpenItsDataSetLeavesTheNamedOutputForEnd) {
  show("OUT=work.totals " + kRunningTotal);
  // A directory in the place of the file makes the opening fail. That failure must not use up the
  // name given with OUT=, which END still has to write.
  std::filesystem::create_directory(directory.path() / "elsewhere.csv");
  command("save work.elsewhere");
  EXPECT_THAT(read_messages(), HasSubstr("cannot be written"));
  command("end");
  EXPECT_FALSE(is_running());
  EXPECT_THAT(directory.read("totals.csv"), EndsWith("E100,100,5050,\n"));
}

TEST_F(StoringTest, GobackQuitEndsAtOnceWhateverIsStackedAndLetsGoOfIt) {
  // Counted before the session starts. Two loads are put aside when it quits, and whatever they
  // hold must be released without stepping back through them.
  const std::size_t before = live_blocks();
  show(kRunningTotal);
  command("rstore work.reports.plain");
  command("rload work.reports.plain");
  command("rload work.reports.plain");
  command("goback quit");
  EXPECT_FALSE(is_running());
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(StoringTest, SaveWritesEveryRowAndShowsTheSamePageAgain) {
  show(kRunningTotal);
  command("page 3");
  const std::string before = window_text();
  // The name has no library before its period, and WORK is taken. The rows are written from E001
  // to E100 although page 3 is in the window.
  command("save .totals");
  EXPECT_EQ(message(), "The report is written to the data set WORK.TOTALS.");
  EXPECT_EQ(window_text(), before);
  // Writing runs through the whole report once more. The running total of the display must not
  // have moved with it, so page 4 still begins at 37 with 703.
  command("page 4");
  EXPECT_THAT(line(5), ContainsRegex(" 37 +703$"));

  const std::string written = directory.read("totals.csv");
  EXPECT_THAT(written, testing::StartsWith("entry,amount,total,_BREAK_\nE001,1,1,\n"));
  EXPECT_THAT(written, EndsWith("E100,100,5050,\n"));
}

TEST_F(StoringTest, SaveWithAMalformedNameWritesNothing) {
  show(kRunningTotal);
  // In turn: nothing after the period, no period at all, a word too many, and a period alone.
  const struct {
    const char* command;
    const char* said;
  } cases[] = {{"save work.", "after the period"},
               {"save totals", "SAVE library.member"},
               {"save work.totals more", "SAVE library.member"},
               {"save .", "SAVE library.member"}};
  for (const auto& example : cases) {
    command(example.command);
    EXPECT_THAT(read_messages(), HasSubstr(example.said)) << example.command;
  }
  EXPECT_FALSE(exists("totals.csv"));
}

TEST_F(StoringTest, ASaveThatCannotBeOpenedSaysWhyAndWritesNothing) {
  show(kRunningTotal);
  std::filesystem::create_directory(directory.path() / "totals.csv");
  command("save work.totals");
  EXPECT_THAT(read_messages(), HasSubstr("cannot be written"));
  // The directory in the way must be neither removed nor replaced by the attempt.
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "totals.csv"));
  EXPECT_THAT(line(5), HasSubstr("E001"));
}

TEST_F(StoringTest, PrintWritesThePagesAsTheyArePrintedAndSaysWhere) {
  const std::vector<std::string> pages = printed(kRunningTotal);
  show(kRunningTotal);
  command("page 2");
  const std::string before = window_text();
  const std::string file = (directory.path() / "vyxprint.txt").native();

  command("print page");
  EXPECT_EQ(message(), "1 page(s) printed into " + file + ".");
  // The file holds the second page alone. The PRINT after it replaces this content and does not
  // add to it, as the later comparison with all pages shows.
  EXPECT_EQ(directory.read("vyxprint.txt"), pages[1]);
  EXPECT_EQ(window_text(), before);

  command("print");
  EXPECT_EQ(message(), fmt::format("{} page(s) printed into {}.", pages.size(), file));
  // A form feed stands between the pages, with none before the first or after the last.
  EXPECT_EQ(directory.read("vyxprint.txt"), fmt::format("{}", fmt::join(pages, "\f")));
  EXPECT_EQ(window_text(), before);
  command("page 3");
  EXPECT_THAT(line(5), ContainsRegex(" 25 +325$"));
}

TEST_F(StoringTest, EachPanelOfAPageIsPrintedAndCountedAsAPage) {
  const std::string statements = R"(DATA=ledger NOCENTER LS=64 PS=15;
    COLUMN entry amount total; DEFINE entry / ID WIDTH=20; DEFINE amount / WIDTH=30;
    DEFINE total / COMPUTED WIDTH=30; COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";
  const std::vector<std::string> pages = printed(statements);
  show(statements);
  // Four is the second panel of page 2, counted 1a, 1b, 2a, 2b. Printing has to return to the
  // panel as well as to the page.
  command("page 4");  // the second panel of the second page
  const std::string before = page_lines();
  command("print");
  EXPECT_THAT(message(), testing::StartsWith(fmt::format("{} page(s)", pages.size())));
  // The lines are compared without the message, which PRINT has changed. PRINT PAGE then gives 2,
  // since both panels of the page belong to it and not just the one in view.
  EXPECT_EQ(page_lines(), before);
  EXPECT_EQ(directory.read("vyxprint.txt"), fmt::format("{}", fmt::join(pages, "\f")));
  command("print page");
  EXPECT_THAT(message(), testing::StartsWith("2 page(s)"));
}

TEST_F(StoringTest, FileAndFormSayWhereAndHowPagesArePrinted) {
  const std::vector<std::string> pages = printed(kRunningTotal);
  show(kRunningTotal);
  command("file pages.txt");
  EXPECT_EQ(message(), "PRINT writes into " + (directory.path() / "pages.txt").native() + ".");
  command("form append");
  EXPECT_THAT(message(), HasSubstr("adds its pages"));
  command("print page");
  command("print page");
  // With APPEND the second PRINT keeps the first one's page and puts a form feed before its own.
  EXPECT_EQ(directory.read("pages.txt"), pages[0] + "\f" + pages[0]);
  command("endprint");
  EXPECT_THAT(message(), HasSubstr("each PRINT completes its file"));

  command("form sideways");
  EXPECT_THAT(read_messages(), HasSubstr("FORM takes APPEND"));
  // The file named in the command is used for this PRINT, although FILE had named pages.txt
  // before.
  command("print file 'other.txt'");
  EXPECT_EQ(directory.read("other.txt"), fmt::format("{}", fmt::join(pages, "\f")));
}

TEST_F(StoringTest, APrintThatFailsSaysWhyAndTheLogGoesToMessagesAgain) {
  show(kRunningTotal);
  const std::string before = window_text();
  // The directory nowhere does not exist, so the file cannot be created.
  command("file nowhere/pages.txt");
  command("print");
  EXPECT_THAT(read_messages(), HasSubstr("cannot be written"));
  EXPECT_EQ(window_text(), before);

  // Had the log been left without its intercept, this would not reach the MESSAGES window.
  command("save totals");
  EXPECT_THAT(read_messages(), HasSubstr("SAVE library.member"));
}

TEST_F(StoringTest, PrintingStopsAtAnErrorOnALaterPageAndKeepsThePagesBeforeIt) {
  const std::string statements = R"(DATA=ledger NOCENTER LS=80 PS=15; COLUMN entry amount;
      COMPUTE amount; ARRAY a{20} _TEMPORARY_; a{amount.sum} = 1; ENDCOMP;)";
  show(statements);
  const std::string before = page_lines();
  command("print");
  EXPECT_THAT(message(), HasSubstr("stopped at an error after 1 page(s)"));
  EXPECT_THAT(directory.read("vyxprint.txt"),
              AllOf(HasSubstr("E012"), Not(HasSubstr("E013")), Not(HasSubstr("\f"))));
  EXPECT_EQ(page_lines(), before);
}

TEST_F(StoringTest, OpenKeepsTheColumnsForAnotherDataSet) {
  std::string later = "batch,entry,amount\n";
  // The new data set has the same columns, so the report's definitions still fit. Its amounts are
  // 2 * n, so the first row shows 2 and the total 2, which tells it apart from ledger.
  for (int n = 1; n <= 30; ++n) later += fmt::format("C{},F{:03},{}\n", n / 10, n, 2 * n);
  directory.write("ledger_of_next_year.csv", later);
  show(kRunningTotal);

  ReportWindowData& data = winmod::report_data();
  data.subsets[0].column = must(data.columns.find_by_name("entry"));
  command("open ledger_of_next_year");
  EXPECT_FALSE(data.subsets[0].column);  // its values were those of the other data set
  EXPECT_THAT(line(5), ContainsRegex("F001 +2 +2$"));
  // The failed opening leaves the data set of the step before in use, and not the one the session
  // began with.
  command("open work.nothing_like_it");
  EXPECT_THAT(read_messages(), HasSubstr("error:"));
  EXPECT_THAT(line(5), ContainsRegex("F001 +2 +2$"));
  command("open work.ledger");
  EXPECT_THAT(line(5), ContainsRegex("E001 +1 +1$"));
}

TEST_F(StoringTest, OpenWithoutANameLetsTheUserChoose) {
  directory.write("later.csv", "batch,entry,amount\nC1,F001,7\n");
  show(kRunningTotal);
  command("open");
  EXPECT_EQ(title(), "Choose a data set");
  click("WORK");
  EXPECT_THAT(window_text(), AllOf(ContainsRegex("LEDGER +DATA"), ContainsRegex("SALES +DATA")));
  press(Key::escape);
  EXPECT_THAT(line(5), HasSubstr("E001"));
  command("open");  // VYXUSER, which holds no data set
  // OK without a chosen member leaves the report alone, just as Esc did.
  click("OK");
  EXPECT_THAT(line(5), HasSubstr("E001"));

  command("open");
  click("WORK");
  click("LATER");
  click("OK");
  EXPECT_THAT(line(5), ContainsRegex("F001 +7 +7$"));
}

TEST_F(StoringTest, OpeningForTheServiceTableReplacesOrAddsColumns) {
  show("DATA=ledger NOCENTER LS=80 PS=15; COLUMN entry amount;");
  GlobalReportBlock& block = report_block();
  // The function is called inside run() and its status carried out, as no command typed here leads
  // to the two ways of opening.
  const auto open = [&](std::string_view library, RepopenMode use, std::string_view member) {
    Status status = Status::ok;
    run([&] { status = winmod::repopen(block, library, use, member); });
    return status;
  };
  // The columns entry and amount are there already and keep their places, and batch is added
  // behind them. Replacing them takes the columns of sales alone, and no break line is left over
  // from before.
  must(open("", RepopenMode::add_missing_columns, "'ledger'n"));
  EXPECT_THAT(line(4), ContainsRegex("entry +amount +batch$"));

  must(open("work", RepopenMode::replace_columns, "sales"));
  EXPECT_THAT(line(4), ContainsRegex("region +product +units$"));
  EXPECT_EQ(must(winmod::report_data().break_lines.num_items()), 0);

  // A data set that cannot be opened changes nothing at all.
  const DataSet* input = block.data_set;
  EXPECT_TRUE(failed(open("", RepopenMode::replace_columns, "gone")));
  // The pointer shows that the old data set was never closed and opened again, and the columns are
  // still the three of sales.
  EXPECT_EQ(block.data_set, input);
  EXPECT_EQ(must(winmod::report_data().columns.num_items()), 3);
}

TEST_F(StoringTest, WhereNarrowsTheReportAndABadOneChangesNothing) {
  show(kRunningTotal);
  ReportWindowData& data = winmod::report_data();
  data.subsets[0].column = must(data.columns.find_by_name("entry"));
  command("where amount > 95");
  EXPECT_FALSE(data.subsets[0].column);
  // The total starts at 96 because the rows left out do not enter it. The subset is dropped as
  // well, since its values were taken from the rows before the WHERE.
  EXPECT_THAT(line(5), ContainsRegex("E096 +96 +96$"));
  // The condition breaks off after the plus sign. The earlier WHERE stays in force until CLEAR
  // removes it.
  command("where amount +");
  EXPECT_THAT(read_messages(), HasSubstr("error:"));
  EXPECT_THAT(line(5), ContainsRegex("E096 +96 +96$"));
  command("where clear");
  EXPECT_THAT(line(5), ContainsRegex("E001 +1 +1$"));
}

}  // namespace
}  // namespace vyx::test
