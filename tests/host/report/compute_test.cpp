// When compute blocks run, what they see, and what LINE writes.
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

using ComputeBlocks = ProcedureTest;

// In the first row b = 12 + 10 * 1 + 4 = 26, as b is the fourth column; the summary row is row 2
// and gives 36. In the last row COMPUTE AFTER raises a from 20 to 21 once the columns are done, so
// b still shows 20 + 50 + 4 = 74.
TEST_F(ComputeBlocks, RunFromLeftToRightOnEveryRow) {
  expect_pages(
      {{"NOHEADER; COLUMN g x a b w; DEFINE g / GROUP; DEFINE w / COMPUTED WIDTH=8;"
        "BREAK AFTER g / SUMMARIZE; RBREAK AFTER / SUMMARIZE;"
        "COMPUTE a; a = x.sum * 2; ENDCOMP;"
        "COMPUTE b; b = a + 10 * _ROW_ + _COL_; ENDCOMP;"
        "COMPUTE w / CHAR LENGTH=8; w = _BREAK_; ENDCOMP;"
        "COMPUTE AFTER; g = 'T'; a = a + 1; ENDCOMP;",
        R"(
  a    6   12   26
  a    6   12   36  g
  b    4    8   42
  b    4    8   52  g
  T   10   21   74  _RBREAK_
)"}});
}

// One block serves several cells, and in each it reads the x and c beside it. For group a, c is 5
// under the first value, so s is "yes", and 3 under the second, so s stays "n". An empty cell
// gives a missing c, which is not above 3.
TEST_F(ComputeBlocks, UnderAcrossSeeTheCellsOfTheirOwnValue) {
  expect_pages(
      {{"NOHEADER; COLUMN g k, (x c s) x c; DEFINE g / GROUP; DEFINE k / ACROSS;"
        "COMPUTE c; c = x.sum + 1; ENDCOMP;"
        "COMPUTE s / CHAR LENGTH=3; s = 'n'; IF c > 3 THEN s = 'yes'; ENDCOMP;",
        R"(
  a    4    5  yes    2    3  n      6    7
  b    .    .  n      4    5  yes    4    5
)"}});
}

TEST_F(ComputeBlocks, NoteACellNameThatIsReadOutsideItsAcrossValues) {
  const std::string_view note =
      "note: x.SUM stands for cells under ACROSS values, so a block outside them finds it missing.";
  // In the first case c stands outside the ACROSS values and finds no x.SUM there. In the second
  // it stands under them, and in the third a plain x column gives it 6 for group a, so neither has
  // the note.
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"COLUMN g k,x c;", "\n  a    4    2    .\n  b    .    4    .\n", true},
      {"COLUMN g k,(x c);", "\n  a    4    5    2    3\n  b    .    .    4    5\n", false},
      {"COLUMN g k,x x c;", "\n  a    4    2    6    7\n  b    .    4    4    5\n", false}};
  for (const auto& [columns, pages, noted] : cases) {
    EXPECT_EQ(run("REPORT DATA=d COLWIDTH=3 NOHEADER; DEFINE g / GROUP; DEFINE k / ACROSS;" +
                  std::string{columns} + "COMPUTE c; c = x.sum + 1; ENDCOMP;"),
              pages)
        << columns;
    EXPECT_EQ(take_log().find(note) != std::string::npos, noted) << columns;
  }
}

TEST_F(ComputeBlocks, AComputedTextHasALengthBesideItsFormat) {
  // LENGTH=6 keeps all of 'abcdef', so SUBSTR from the fourth character finds 'def' and the format
  // shows "de". If the format's width of 2 set the length, nothing would be left to show.
  const std::string block = "; COMPUTE c / CHAR LENGTH=6; c = 'abcdef'; c = SUBSTR(c, 4); ENDCOMP;";
  expect_pages({{"NOHEADER; COLUMN c x; DEFINE c / COMPUTED FORMAT=$2." + block, "\n  de   10\n"}});
  expect_errors({{"; COLUMN c; DEFINE c / COMPUTED FORMAT=5.1" + block, "begins with $"},
                 {"; COLUMN c; DEFINE c / COMPUTED FORMAT=$5.;", "c is numeric"}});
}

TEST_F(ComputeBlocks, AFailedBlockIsNamedAsItsComputeStatementNamesIt) {
  expect_errors(
      {{"; COMPUTE BEFORE _PAGE_; y = 1 +; ENDCOMP;",
        "error: The block of COMPUTE BEFORE _PAGE_ has errors.\n"},
       {"; COMPUTE AFTER; y = 1 +; ENDCOMP;", "error: The block of COMPUTE AFTER has errors.\n"},
       {"; DEFINE g / GROUP; COMPUTE BEFORE g; y = 1 +; ENDCOMP;",
        "error: The block of COMPUTE BEFORE g has errors.\n"}});
}

TEST_F(ComputeBlocks, TheErrorsOfTheBlocksComeInTheOrderOfTheStatements) {
  EXPECT_EQ(run("REPORT DATA=d; COLUMN g x c; DEFINE g / GROUP;\n"
                "COMPUTE AFTER; y = 1 +; ENDCOMP;\n"
                "COMPUTE c; c = 2 +; ENDCOMP;\n"
                "COMPUTE BEFORE _PAGE_; z = *; ENDCOMP;\n"),
            "\n");
  const std::string log = take_log();
  std::size_t at = 0;
  // The COMPUTE BEFORE _PAGE_ block would run first, yet its error comes last because its
  // statement does. One failed block does not keep the later ones from being parsed, and the
  // closing message comes after all of them.
  for (const std::string_view text :
       {"test.rep:2:", "The block of COMPUTE AFTER has errors.",
        "test.rep:3:", "The compute block of c has errors.", "test.rep:4:",
        "The block of COMPUTE BEFORE _PAGE_ has errors.", "No compute block can be run"}) {
    // Each search starts where the last text was found, so the texts have to appear in this order.
    at = log.find(text, at);
    ASSERT_NE(at, log.npos) << text << '\n' << log;
  }
}

TEST_F(ComputeBlocks, KnowColumnsByAliasUnlessNoalias) {
  // With aliases, top is 4 and x.max is unknown, so SUM skips it and gives 40. Under NOALIAS it is
  // the other way round: top is a variable without a value and x.max gives 4. The DEFINE statement
  // finds its column by the alias in both.
  const std::string_view columns =
      "; COLUMN x=top c; DEFINE top / MAX;"
      "COMPUTE c; c = SUM(10 * top, x.max); ENDCOMP;";
  expect_pages({{"NOHEADER" + std::string{columns}, "\n    4   40\n"},
                {"NOHEADER NOALIAS" + std::string{columns}, "\n    4    4\n"}});
}

TEST_F(ComputeBlocks, ANameOfColumnsOfOtherVariablesStandsForTheLeftmostOfThem) {
  // Means: x 3, y 20; the most of x is 4. Sums in group a: x 5, y 40; in b: x 4, y 20.
  directory.write("d.csv", "g,x,y\na,1,10\nb,4,20\na,4,30\n");
  // The one DEFINE of a applies to each column with that alias. Which of them the name means
  // follows the COLUMN statement: y gives 20 in the second report, but x comes first in the third,
  // so c is 5 and 4.
  expect_pages({{"NOHEADER; COLUMN y=a c y=a x=a; DEFINE a / MEAN; DEFINE c / COMPUTED;",
                 "\n   20    .   20    3\n"},
                {"NOHEADER; COLUMN y=a c y=a x=a; DEFINE a / MEAN; COMPUTE c; c = a; ENDCOMP;",
                 "\n   20   20   20    3\n"},
                {"NOHEADER; COLUMN g x=a y=a c; DEFINE g / GROUP; COMPUTE c; c = a; ENDCOMP;",
                 "\n  a    5   40    5\n  b    4   20    4\n"},
                // What a block gives the name goes into that column alone.
                {"NOHEADER; COLUMN y=a c x=a; DEFINE a / MAX; COMPUTE c; c = 1; a = 0; ENDCOMP;",
                 "\n    0    1    4\n"}});
}

// The two names are missing for different reasons and get different notes. X is a column that
// needs its statistic, while nope is no column at all. SUM has nothing but missing values, so c is
// missing too.
TEST_F(ComputeBlocks, NoteAVariableThatIsNeverGivenAValue) {
  EXPECT_EQ(run("REPORT DATA=d COLWIDTH=3 NOHEADER; COLUMN g x c; DEFINE g / GROUP;"
                "COMPUTE c; c = SUM(X, nope); ENDCOMP;"),
            "\n  a    6    .\n  b    4    .\n");
  const std::string log = take_log();
  EXPECT_THAT(log, testing::HasSubstr(
                       "note: X is missing: an ANALYSIS column is named with its statistic, as in "
                       "x.SUM."));
  EXPECT_THAT(log, testing::HasSubstr("note: nope is not a column of the report"));
}

TEST_F(ComputeBlocks, LinesFollowTheirBreakInStatementOrder) {
  // With at = 4 the number fills columns 4 to 8, +2 skips two, and the word starts in column 11,
  // cut to three characters. "at=" writes the name before the value, $VARYING5. takes its length
  // from cut, and 15-17 sets the 4 at the right end of those columns. A pointer may also go back,
  // as @1 does after @6.
  expect_pages({{"NOHEADER; COLUMN g x; DEFINE g / GROUP; RBREAK AFTER / SUMMARIZE UL;"
                 "COMPUTE BEFORE g; LINE 'Group ' g; ENDCOMP;"
                 "COMPUTE AFTER; at = 4; word = 'héllo'; cut = 2;"
                 "  LINE @at x.sum 5.1 +2 word $3. '|';"
                 "  LINE at= cut word $VARYING5. cut '|' at 15-17;"
                 "  LINE @6 'right' @1 'left';"
                 "ENDCOMP;",
                 R"(
Group a
  a    6
Group b
  b    4
      10
     ---
    10.0  hél|
at=4 2 hé|      4
left right
)"},
                {"NOHEADER CENTER LS=20; COLUMN x; COMPUTE AFTER;"
                 "LINE 'middle'; LINE @2 'placed'; LINE 'too long for one line of it'; ENDCOMP;",
                 R"(
          10
       middle
 placed
  too long for one
     line of it
)"}});
}

TEST_F(ComputeBlocks, AColumnOfTheWrongTypeInALineIsRefusedWhereItStands) {
  // The column is that of the name itself: 48 for a plain g, 49 when an @ stands before it, 52
  // after 'a' and a blank.
  expect_errors(
      {{"; COMPUTE AFTER; LINE g 5.; ENDCOMP;",
        "test.rep:1:48: error: G must be numeric where the LINE statement uses it."},
       {"; COMPUTE AFTER; LINE @g 'a'; ENDCOMP;", "test.rep:1:49: error: G must be numeric where"},
       {"; COMPUTE AFTER; LINE 'a' x.sum $5.; ENDCOMP;",
        "test.rep:1:52: error: X.SUM must be character where"}});
}

TEST_F(ComputeBlocks, PageBlocksSeeTheVariablesAsTheyAreAtThePagesEdges) {
  // The block before a page sees g of the row that opens the page, but total as it was before that
  // row is computed: 0, then 1 + 4 + 2 = 7. The block after the page sees 7 and 10, and stays at
  // the foot of a page that is not full.
  expect_pages(
      {{"NOHEADER PS=6; COLUMN g x; DEFINE x / DISPLAY;"
        "COMPUTE x; total + x; ENDCOMP;"
        "COMPUTE BEFORE _PAGE_ / UL; LINE 'from ' total ' ' g; ENDCOMP;"
        "COMPUTE AFTER _PAGE_ / RIGHT; LINE 'to ' total; ENDCOMP;",
        R"(
from 0 a
  ------
  a    1
  b    4
  a    2
    to 7
<page>
from 7 a
  ------
  a    3


   to 10
)"}});
}

// Under NOCENTER the lines of a page block go to the left unless a justification was written.
TEST_F(ComputeBlocks, APageBlockIsJustifiedAsWrittenOrElseAsTheReport) {
  constexpr std::string_view kRows = "  a    1\n  b    4\n  a    2\n  a    3\n";
  const auto page = [&](std::string_view first) {
    return "\n" + std::string{first} + "\n" + std::string{kRows};
  };
  // The rows are 8 columns wide, so "ab" has three blanks before it when centred and six at the
  // right.
  const std::string centred = page("   ab"), left = page("ab"), right = page("      ab");
  expect_pages({{"NOHEADER; COLUMN g x; DEFINE x / DISPLAY;"
                 "COMPUTE BEFORE _PAGE_ / CENTER; LINE 'ab'; ENDCOMP;",
                 centred},
                {"NOHEADER; COLUMN g x; DEFINE x / DISPLAY;"
                 "COMPUTE BEFORE _PAGE_; LINE 'ab'; ENDCOMP;",
                 left},
                {"NOHEADER; COLUMN g x; DEFINE x / DISPLAY;"
                 "COMPUTE BEFORE _PAGE_ / LEFT; LINE 'ab'; ENDCOMP;",
                 left},
                {"NOHEADER; COLUMN g x; DEFINE x / DISPLAY;"
                 "COMPUTE BEFORE _PAGE_ / RIGHT; LINE 'ab'; ENDCOMP;",
                 right}});
}

TEST_F(ComputeBlocks, ARowThatMovesToTheNextPageIsComputedOnce) {
  // The third row needs two lines where the page has one left, so it moves on. Had its block run
  // again for the new page, count would show 4 there instead of 3.
  expect_pages(
      {{"NOHEADER PS=5; COLUMN g c t; DEFINE t / COMPUTED FLOW WIDTH=3;"
        "COMPUTE c; count + 1; c = count; ENDCOMP;"
        "COMPUTE t / CHAR LENGTH=7; t = 'one two'; ENDCOMP;",
        R"(
  a    1  one
          two
  b    2  one
          two
<page>
  a    3  one
          two
  a    4  one
          two
)"}});
}

TEST_F(ComputeBlocks, AnErrorOnALaterPageLeavesNoPageAndNoFile) {
  directory.write("o.csv", "earlier\n");
  std::string rows = "x\n";
  for (int x = 1; x <= 20000; ++x) rows += std::to_string(x) + '\n';
  directory.write("d.csv", rows);
  // Left open at the end, so that each use adds the limit. The subscript is 1 until x passes the
  // limit and 2 after it, which is outside the array. With 19999 that happens in the last row,
  // when hundreds of pages are already laid out.
  const std::string report =
      "OUT=o NOHEADER; COLUMN x c; DEFINE x / DISPLAY WIDTH=60;"
      "COMPUTE c; ARRAY a{1} _TEMPORARY_; c = a{1 + (x > ";
  expect_errors({{report + "19999)}; ENDCOMP;", "subscript"},
                 {"; COLUMN c; COMPUTE c; c = nope(1); ENDCOMP;", "nope"},
                 {"; COMPUTE AFTER; LINE nope 5.; ENDCOMP;", "NOPE"},
                 {"; COMPUTE AFTER; LINE x.sum $5.; ENDCOMP;", "X.SUM must be character"}});
  EXPECT_EQ(directory.read("o.csv"), "earlier\n");

  // Without the error, the pages that were held back all come out, whole, also those that are much
  // longer than what the spool keeps in memory: 5,000 lines of more than 60 characters.
  for (const auto& [page_size, pages] : {std::pair{"", 20000 / 60 + 1}, {"PS=5000 ", 4}}) {
    const std::string printed =
        run(std::string{"REPORT DATA=d "} + page_size + report + "20000)}; ENDCOMP;");
    // The temporary array has no value, so c prints one "." in each of the 20,000 rows. A "<"
    // comes from the page marks, which stand between pages, hence one fewer than the pages.
    EXPECT_EQ(std::ranges::count(printed, '.'), 20000) << page_size;
    EXPECT_EQ(std::ranges::count(printed, '<'), pages - 1) << page_size;
  }
}

}  // namespace
}  // namespace vyx::test
