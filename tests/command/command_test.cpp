// The vyx command as a user runs it: the examples, the command line and the exit status.
#include <fmt/format.h>
#include <sys/wait.h>

#include "host/kernel/images.h"
#include "tests/support/host_fixture.h"
#include "tests/support/sales_page.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Runs the installed command through the shell in a scratch copy of the examples and checks its
// exit status, its pages and its log. `vyx` does this for every test and replaces `pages` and
// `log` on each call, so expectations on them belong right after the call they concern. The
// directory lasts for a whole test, and files left by one run are there for the next. The statuses
// expected are 0 for success, 1 for a run that fails and 2 for a bad command line.
class Command : public testing::Test {
 protected:
  Command() { std::filesystem::copy(source_directory() / "examples", directory.path()); }

  /// Runs the command in the copy of the examples, and answers its exit status.
  int vyx(std::string_view arguments, std::string_view input = "") {
    // Written on every call, even when empty, so that the command never reads the input of the
    // test program itself.
    directory.write("input", input);
    // The arguments come after the redirections, so a test can add one of its own: the shell
    // applies them from left to right, and `>/dev/full` then wins over `>pages`, which still
    // leaves an empty file to read. XDG_DATA_HOME points into the scratch directory to keep the
    // user's own data out of the run.
    const std::string line =
        fmt::format("cd '{}' && XDG_DATA_HOME=\"$PWD\" '{}/bin/vyx' <input >pages 2>log {}",
                    directory.path().string(), host::installation_directory().string(), arguments);
    const int status = std::system(line.c_str());
    pages = directory.read("pages");
    log = directory.read("log");
    return WEXITSTATUS(status);
  }

  /// The page of an example below its title line.
  std::string example(std::string_view name) {
    EXPECT_EQ(vyx(fmt::format("{}.rep", name)), 0) << log;
    // Without a newline `find` answers npos, and adding 1 wraps to 0, so the text comes back
    // whole. Empty pages thus give an empty string, as the store example expects.
    return pages.substr(std::min(pages.find('\n') + 1, pages.size()));
  }

  ScratchDirectory directory;
  std::string pages, log;
};

TEST_F(Command, SalesExample) {
  EXPECT_EQ(example("sales"), kSalesPage);

  // `example` cuts off the title line because its date changes from day to day. Here only its form
  // is checked: a date of ten characters, then page number 1.
  EXPECT_THAT(pages, testing::ContainsRegex("^ +20[0-9-]{8} +1\n"));
  EXPECT_EQ(log, "");
}

TEST_F(Command, ListingExample) {
  // The raw string opens with a newline for the blank line under the title. The sums belong to
  // each workshop: 3.0 + 1.5 + 2.0 = 6.5 and 0.5 + 1.0 + 2.5 = 4.0.
  EXPECT_EQ(example("listing"), R"(
  Workshop     Finished  Mechanic  Work done                 Hours
  ----------------------------------------------------------------
  Harbour    2025-03-03  Tomás     Rear wheel rebuilt, with    3.0
                                   new spokes and rim tape
             2025-03-04  Zoë       New brake pads and cable    1.5
             2025-03-06  Zoë       Chain and cassette          2.0
                                   replaced
                                                             -----
                                                               6.5

  Mill Lane  2025-03-04  Idris     Puncture                    0.5
             2025-03-05  Zoë       Gears adjusted              1.0
             2025-03-07  Idris     Full service, headset       2.5
                                   bearings greased
                                                             -----
                                                               4.0

)");
}

TEST_F(Command, CrossingExample) {
  // Shares are of all 10.5 hours and rounded one by one: 3.0 gives 29%, 4.5 gives 43%, so the rows
  // add up to 101 beside a total of 100%. Where there are no jobs the count is 0 but the hours are
  // missing.
  EXPECT_EQ(example("crossing"), R"(
+----------+------+-------+------+-------+----------+
|          |   Harbour    |  Mill Lane   | Share of |
| Mechanic | Jobs | Hours | Jobs | Hours |    hours |
+----------+------+-------+------+-------+----------+
| Idris    |    0 |     . |    2 |   3.0 |      29% |
+----------+------+-------+------+-------+----------+
| Tomás    |    1 |   3.0 |    0 |     . |      29% |
+----------+------+-------+------+-------+----------+
| Zoë      |    2 |   3.5 |    1 |   1.0 |      43% |
+----------+------+-------+------+-------+----------+
| All      |    3 |   6.5 |    3 |   4.0 |     100% |
+----------+------+-------+------+-------+----------+
)");
}

TEST_F(Command, InvoicesExample) {
  // Each cost is 40 an hour plus parts: 3.0 * 40 + 88.90 = 208.90. Missing parts add nothing, so
  // one hour costs 40.00. The running sum starts again at each workshop, and the rate is its total
  // over its hours: 392.80 / 6.5 = 60.43.
  EXPECT_EQ(example("invoices"), R"(
    Finished  Hours    Parts     Cost   So far
  --------------------------------------------
  Harbour workshop
  2025-03-03    3.0    88.90   208.90   208.90
  2025-03-04    1.5    12.40    72.40   281.30
  2025-03-06    2.0    31.50   111.50   392.80
  Invoiced: $392.80, or $60.43 an hour

  Mill Lane workshop
  2025-03-04    0.5     6.00    26.00    26.00
  2025-03-05    1.0        .    40.00    66.00
  2025-03-07    2.5    54.00   154.00   220.00
  Invoiced: $220.00, or $55.00 an hour

)");
}

TEST_F(Command, StoredExample) {
  // Has to run before the stored example, in the same directory, and prints no page itself.
  EXPECT_EQ(example("store"), "");
  EXPECT_EQ(example("stored"), R"(
            -----Hours a job------
  Mechanic     MIN    MEAN     MAX
  --------------------------------
  Idris       2.50    2.50    2.50
  Tomás       3.00    3.00    3.00
  Zoë         1.00    1.50    2.00
)");
}

TEST_F(Command, TakesLibrariesOptionsAndTitlesAndReadsStandardInput) {
  directory.write("far/d.csv", "x\n1\n2\n");
  EXPECT_EQ(vyx("--lib away=far --option date=no --option LINESIZE=20 --option PAGESIZE=6 "
                "--title T --footnote F -",
                "report data=away.d; /* two pages */ define x / display width=1 spacing=0;"),
            0);
  // The title line fills the 20 columns exactly. Title, blank, heading, one value, blank and
  // footnote make the 6 lines of a page, so the second row needs another page. A form feed stands
  // between the pages and not after the last.
  EXPECT_EQ(pages,
            "         T         1\n\n         x\n         1\n\n         F\n\f"
            "         T         2\n\n         x\n         2\n\n         F\n");
}

TEST_F(Command, ABadCommandLineIsStatusTwo) {
  for (const char* arguments :
       {"", "--nope sales.rep", "--lib work sales.rep", "--lib a= sales.rep",
        "--option LINESIZE=1 sales.rep", "--option nope=1 sales.rep"}) {
    EXPECT_EQ(vyx(arguments), 2) << arguments;
    EXPECT_THAT(log, StartsWith("error: ")) << arguments;
    // A refused command line must not print anything, even though sales.rep could be run.
    EXPECT_EQ(pages, "");
  }
  EXPECT_EQ(vyx("--help"), 0);
  EXPECT_THAT(pages, HasSubstr("--footnote"));
}

TEST_F(Command, ARefusedOptionSaysWhatItTakes) {
  // The names are accepted in lower case too, while the notes give them in capitals.
  const std::pair<const char*, const char*> kCases[] = {
      {"LINESIZE=1", "note: LINESIZE takes a whole number from 20 to 4096."},
      {"pagesize=ten", "note: PAGESIZE takes a whole number from 5 to 32767."},
      {"center=maybe", "note: CENTER takes YES or NO."},
      {"VALIDVARNAME=v8", "note: VALIDVARNAME takes ANY, V7 or UPCASE."},
      {"nope=1", "note: NOPE is not an option; the options are CENTER, CODEGEN, DATE"}};
  for (const auto& [option, expected] : kCases) {
    EXPECT_EQ(vyx(fmt::format("--option {} sales.rep", option)), 2) << option;
    EXPECT_THAT(log, HasSubstr(expected));
  }
}

TEST_F(Command, AnErrorIsNamedAndIsStatusOne) {
  directory.write("ragged.csv", "a,b\n1,2\n3\n");
  // Each case holds the arguments, the standard input and a text the log must contain. In 2:21 the
  // column is that of the semicolon right after WIDTH, where a value was expected.
  const std::tuple<const char*, const char*, const char*> kCases[] = {
      {"none.rep", "", "error: none.rep cannot be read"},
      {"-", "", "holds no REPORT statement"},
      {"-", "REPORT;", "DATA="},
      {"-", "REPORT DATA=none;", "none.csv"},
      {"-", "REPORT DATA=ragged;", "ragged.csv"},
      {"-", "REPORT DATA=sales WINDOWS;", "error: "},
      {"-", "REPORT DATA=sales;\nDEFINE units / WIDTH;", "<stdin>:2:21: error: Expected"},
      {"-", "REPORT DATA=sales OUT=' ';", "The path of a data set cannot be blank."},
      {"-", "REPORT DATA=sales OUT=vyxhelp.o;", "The library VYXHELP is read-only."}};
  for (const auto& [arguments, input, expected] : kCases) {
    EXPECT_EQ(vyx(arguments, input), 1) << input;
    EXPECT_THAT(log, HasSubstr(expected));
    EXPECT_EQ(pages, "");
  }
  // The library that comes with the program is never written, a report stored there neither.
  const std::filesystem::path help = host::installation_directory() / "help";
  const auto catalog_time = std::filesystem::last_write_time(help / "report.vyxcat");
  EXPECT_EQ(vyx("-", "REPORT DATA=sales OUTREPT=vyxhelp.report.x;"), 1);
  EXPECT_THAT(log, HasSubstr("The library VYXHELP is read-only."));
  EXPECT_EQ(std::filesystem::last_write_time(help / "report.vyxcat"), catalog_time);
  // This file and the one named by a blank would come from the OUT= cases in the loop above.
  EXPECT_FALSE(std::filesystem::exists(help / "o.csv"));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / " "));
}

TEST_F(Command, AFullDiskIsAnErrorThatHarmsNoEarlierFile) {
  directory.write("out.csv", "earlier\n");
  // Every write to /dev/full fails for lack of space. The run also asks for a data set and a
  // stored report, and neither may be touched once the pages have failed.
  EXPECT_EQ(vyx("- >/dev/full", "REPORT DATA=sales OUT=out OUTREPT=work.kept.r;"), 1);
  EXPECT_THAT(log, StartsWith("error: The pages could not be written: No space left"));
  EXPECT_EQ(directory.read("out.csv"), "earlier\n");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "kept.vyxcat"));

  // A log that cannot be written fails the run; one that has nothing to say does not.
  EXPECT_EQ(vyx("- 2>/dev/full", "REPORT DATA=none;"), 1);
  EXPECT_EQ(pages, "");
  EXPECT_EQ(vyx("sales.rep 2>/dev/full"), 0);
  EXPECT_THAT(pages, HasSubstr("$550.00"));
  // Stores the report that the next run lists, so a failure here ends the test.
  ASSERT_EQ(vyx("-", "REPORT DATA=sales OUTREPT=work.kept.r;"), 0) << log;
  // The listing goes to the log, so here the run does have something to say and cannot.
  EXPECT_EQ(vyx("- 2>/dev/full", "REPORT DATA=sales REPORT=work.kept.r LIST NOEXEC;"), 1);
}

}  // namespace
}  // namespace vyx::test
