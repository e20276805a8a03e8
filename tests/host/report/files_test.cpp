// OUT=, OUTREPT=, REPORT=, LIST and NOEXEC, and the files that they and the print file make.
#include <sys/stat.h>

#include <filesystem>

#include "hostif/services/print_files.h"
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

using Files = ProcedureTest;
using testing::HasSubstr;

// Starts with a blank so that it can follow REPORT DATA=d and further options. It mixes quotes
// inside a header, an alias, ACROSS, a break and both kinds of block, which the stored and the
// listed form must all bring back.
constexpr std::string_view kRichReport = R"( LS=40 HEADLINE SPLIT='*' VARDEF=N FORMCHAR(2)='~';
  COLUMN g ('It''s "x"' k, (x c) x=top) n;
  DEFINE g / GROUP DESCENDING;  DEFINE k / ACROSS;
  DEFINE x / VAR FORMAT=4.1 'a*b';  DEFINE top / MAX WIDTH=3;  DEFINE n / WIDTH=2;
  DEFINE c / COMPUTED WIDTH=2;
  BREAK AFTER g / SUMMARIZE OL;
  COMPUTE c; c = x.var + 1; ENDCOMP;
  COMPUTE AFTER; LINE @3 'top ' top 4.1; ENDCOMP;)";

TEST_F(Files, OutHasEveryColumnAndEveryRowWithValues) {
  run("REPORT DATA=d OUT=o; COLUMN g k x, (mean n) c; DEFINE g--k / GROUP NOPRINT;"
      "DEFINE x / FORMAT=1.; BREAK AFTER g / SUMMARIZE SUPPRESS; RBREAK BEFORE / SKIP;"
      "RBREAK AFTER / SUMMARIZE; COMPUTE c; c = 1 / x.n; ENDCOMP;");
  // The file has the NOPRINT columns too, and values without their format: 2.5 although FORMAT=1.
  // is given. A summary row names its break in _BREAK_ and leaves the deeper groups empty. RBREAK
  // BEFORE with SKIP has no values and so adds no row.
  EXPECT_EQ(directory.read("o.csv"), R"(g,k,x_MEAN,x_N,c,_BREAK_
a,p,2,2,0.5,
a,q,2,1,1,
a,,2,3,0.3333333333333333,g
b,q,4,1,1,
b,,4,1,1,g
,,2.5,4,0.25,_RBREAK_
)");
}

TEST_F(Files, OutHasTheAcrossValuesOfAllByGroups) {
  directory.write("d.csv", "day,k,x\n2025-01-31,q,1\n2025-02-01,p,2\n2025-02-01,q,3\n");
  run("REPORT DATA=d OUT=o; BY day; COLUMN k, x x x; DEFINE k / ACROSS;");
  // January has no p, yet its row has the x_p cell, since the ACROSS values are gathered over all
  // days. The second plain x finds its name taken and is called by its place, _C4_.
  EXPECT_EQ(directory.read("o.csv"),
            "day,x_p,x_q,x,_C4_,_BREAK_\n2025-01-31,,1,1,1,\n2025-02-01,2,3,5,5,\n");
}

/// The permissions of a file, as the digits of chmod.
unsigned mode_of(const std::filesystem::path& path) {
  return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

// A new file has what the umask leaves of read and write for all; a file that is replaced keeps
// its own permissions.
TEST_F(Files, OutAndThePrintFileAreMadeAsTheUmaskSays) {
  const struct {
    mode_t mask;
    unsigned earlier;  // the permissions of a file that is there already; 0 for none
    unsigned expected;
  } cases[] = {{022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {022, 0640, 0640}};
  // The mask can be read only by setting it. It belongs to the whole process, so the old one is
  // put back at the end for the tests that follow.
  const mode_t was = umask(0);
  for (const auto& [mask, earlier, expected] : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << mask << " " << earlier);
    umask(mask);
    for (const char* name : {"o.csv", "printed.txt"}) {
      // Without this, a file from the case before would still be there and pass on its
      // permissions.
      std::filesystem::remove(directory.path() / name);
      if (earlier != 0) {
        directory.write(name, "old\n");
        std::filesystem::permissions(directory.path() / name,
                                     static_cast<std::filesystem::perms>(earlier));
      }
    }
    run("REPORT DATA=d OUT=o; COLUMN g x;");
    PrintFile* file = must(fypopen(nullptr, (directory.path() / "printed.txt").native()));
    must(file->print(file, "page\n"));
    must(fypclos(file));
    // For a new file this is 0666 without the bits of the mask, such as 0644 for 022. The last
    // case tells the two rules apart: a new file would have 0644, but the replaced one keeps 0640.
    EXPECT_EQ(mode_of(directory.path() / "o.csv"), expected);
    EXPECT_EQ(mode_of(directory.path() / "printed.txt"), expected);
    EXPECT_EQ(directory.read("printed.txt"), "page\n");
  }
  umask(was);
}

TEST_F(Files, OutHasTheValueOfEachColumnOfAName) {
  directory.write("d.csv", "x,y\n1,10\n5,30\n");
  run("REPORT DATA=d OUT=o; COLUMN y=a c x=a; DEFINE a / MEAN; COMPUTE c; c = a + 1; ENDCOMP;");
  // Both columns are called a, so the first keeps the name and the other becomes _C3_. The block
  // reads the first, hence 20 + 1.
  EXPECT_EQ(directory.read("o.csv"), "a,c,_C3_,_BREAK_\n20,21,3,\n");
}

TEST_F(Files, NothingIsPrintedWhenAFileCannotBeMade) {
  const std::string input = directory.read("d.csv");
  // OUT=d names the report's own input, which must be refused before anything is written; the last
  // line checks that the data is unchanged.
  expect_errors({{"OUT=d;", "d"},
                 {"OUTREPT=nolib.c.e;", "NOLIB"},
                 {"OUTREPT=c;", "library.catalog.entry"},
                 {"REPORT=work.c.none;", "C"}});
  EXPECT_EQ(directory.read("d.csv"), input);
}

TEST_F(Files, AStoredReportPrintsTheSamePageAndTakesFurtherStatements) {
  const std::string page = run("REPORT DATA=d OUTREPT=work.c.e" + std::string{kRichReport});
  // Makes sure that there is a real page, as two failed runs would also print the same.
  ASSERT_THAT(page, HasSubstr("top  4.0")) << take_log();
  EXPECT_EQ(take_log(), "note: The report is stored as WORK.C.E.\n");
  EXPECT_EQ(run("REPORT DATA=d REPORT=work.c.e;"), page);

  run("REPORT DATA=d OUTREPT=work.c.e NOEXEC; COLUMN g x; DEFINE g / GROUP;");
  // The new DEFINE takes the place of the stored one, so the rows and the summary show the largest
  // values 3, 4 and 4, not the sums 6, 4 and 10. The COLUMN statement and the grouping come from
  // the store.
  expect_pages({{"REPORT=work.c.e NOHEADER; DEFINE x / MAX; RBREAK AFTER / SUMMARIZE;",
                 "\n  a    3\n  b    4\n       4\n"}});
}

TEST_F(Files, StatementsOverAStoredReportNoteWhatTheyReplace) {
  run("REPORT DATA=d OUTREPT=work.c.e NOEXEC; COLUMN g x c; DEFINE g / GROUP; DEFINE c / COMPUTED;"
      "COMPUTE c; c = 1; ENDCOMP; BREAK AFTER g / OL SUMMARIZE; COMPUTE BEFORE; LINE 'top'; "
      "ENDCOMP;");
  // Drops the note about storing, so that each case below sees its own notes alone.
  take_log();
  const std::string whole_line =
      " replace the stored break line there whole: its options and its "
      "compute block are only what they say.\n";
  // A BREAK statement and a COMPUTE block at the same place share one stored line, so either
  // replaces both. The last case touches places where nothing was stored and therefore gives no
  // note.
  const std::pair<std::string_view, std::string> cases[] = {
      {"COMPUTE AFTER g; LINE 'x'; ENDCOMP;",
       "note: The statements for BREAK AFTER g" + whole_line},
      {"RBREAK BEFORE / DUL;", "note: The statements for RBREAK BEFORE" + whole_line},
      {"DEFINE x / MAX;",
       "note: The DEFINE statement of x replaces the stored definition of that column whole, with "
       "its header texts and compute block.\n"},
      {"COMPUTE c; c = 2; ENDCOMP;",
       "note: The COMPUTE statement of c replaces the stored compute block of that column.\n"},
      {"BREAK BEFORE g / OL; RBREAK AFTER / UL; COMPUTE x; ENDCOMP;", ""},
  };
  for (const auto& [statements, notes] : cases) {
    run("REPORT DATA=d REPORT=work.c.e NOEXEC; " + std::string{statements});
    EXPECT_EQ(take_log(), notes) << statements;
  }
}

TEST_F(Files, StoringSaysWhatItLeavesOut) {
  // These parts have no place in the stored form. They are named in one note, each once, whether
  // they come from a DEFINE statement, a block or the REPORT statement.
  run("REPORT DATA=d OUTREPT=work.c.e NOEXEC; DEFINE g / GROUP MLF CONTENTS='c' STYLE={color=red};"
      "COMPUTE BEFORE _PAGE_; LINE 'top'; ENDCOMP;");
  EXPECT_THAT(take_log(), HasSubstr("leaves out MLF, CONTENTS=, STYLE, _PAGE_ blocks."));
  run("REPORT DATA=d OUTREPT=work.c.e NOEXEC STYLE(HEADER COLUMN)=data{color=red}; FREQ x;");
  EXPECT_THAT(take_log(), HasSubstr("leaves out STYLE, FREQ."));
}

TEST_F(Files, TheListingIsStatementsThatPrintTheSamePage) {
  const std::string report =
      std::string{kRichReport} + "WEIGHT x; COMPUTE BEFORE _PAGE_ / RIGHT UL; LINE 'top'; ENDCOMP;";
  const std::string page = run("REPORT DATA=d" + report);
  // The listing is read from the log below, so the report must not log anything of its own.
  ASSERT_EQ(take_log(), "");
  // NOEXEC prints no page and also keeps OUT= from making its file.
  EXPECT_EQ(run("REPORT DATA=d LIST NOEXEC OUT=o" + report), "\n");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "o.csv"));
  const std::string listing = take_log();
  EXPECT_EQ(run(listing), page) << listing << take_log();

  // And the listing of the listing is the same text.
  run(std::string{listing}.insert(std::string_view{"REPORT"}.size(), " LIST NOEXEC"));
  EXPECT_EQ(take_log(), listing);
}

TEST_F(Files, AListedPageBlockSaysOnlyTheJustificationThatWasWritten) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"COMPUTE BEFORE _PAGE_;", "COMPUTE BEFORE _PAGE_;"},
      {"COMPUTE AFTER _PAGE_ / CENTER SKIP;", "COMPUTE AFTER _PAGE_ / CENTER SKIP;"},
      {"COMPUTE BEFORE _PAGE_ / LEFT;", "COMPUTE BEFORE _PAGE_ / LEFT;"}};
  for (const auto& [statement, listed] : cases) {
    run("REPORT DATA=d LIST NOEXEC; " + std::string{statement} + " LINE 'top'; ENDCOMP;");
    // The line ends on both sides make this match the whole line, so an added justification would
    // fail.
    EXPECT_THAT(take_log(), HasSubstr(std::string{"\n"} + std::string{listed} + "\n")) << statement;
  }
}

}  // namespace
}  // namespace vyx::test
