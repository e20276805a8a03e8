// Where things stand on a page, and how a report is cut into pages.
#include "host/kernel/titles.h"
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

using Pages = ProcedureTest;

// The three columns and the gaps between them take 4 + 1 + 4 + 3 + 5 = 17 places, which "-All-"
// fills with seven dashes on each side. ">in<" has nine, and the odd one goes to the right.
// SPLIT='*' leaves the slash in "b/c" alone, and shorter headers stand at the bottom.
TEST_F(Pages, HeadersSplitWrapSpanAndExpand) {
  // Two underscores are too few to stretch.
  expect_pages({{"SPLIT='*' HEADLINE HEADSKIP SPACING=1; COLUMN ('-All-' ('>in<' x x=b) x=c);"
                 "DEFINE x / WIDTH=4 'a*b/c'; DEFINE b / WIDTH=4 LEFT 'to be widest';"
                 "DEFINE c / WIDTH=5 CENTER SPACING=3 'c' '__';",
                 R"(
 -------All-------
 >>>in<<<<
      to
      be
    a wide     c
  b/c st      __
 -----------------

   10 10      10
)"},
                {"; COLUMN x; DEFINE x / 'Quantity';", "\n  Quantity\n        10\n"},
                {"CENTER LS=21 FORMCHAR(2)='═' HEADLINE; COLUMN x;",
                 "\n            x\n          ═══\n           10\n"}});
}

// A header stretches only where trimming took its first and last characters away, and then
// stretches what is left of it, with those characters.
TEST_F(Pages, HeadersStretchAsTheyAreTrimmed) {
  // "A/B" in 7 columns and "Region" in 10 both leave four places, two dashes on each side.
  // "_BREAK_" and "<ab>" have room to spare as well but are printed as they are.
  expect_pages(
      {{"; COLUMN ('*Total*' x); DEFINE x / WIDTH=5;", "\n  Total\n      x\n     10\n"},
       {"; COLUMN ('-Under-' x); DEFINE x / WIDTH=6;", "\n  Under-\n       x\n      10\n"},
       {"; COLUMN ('-A/B-' x); DEFINE x / WIDTH=7;", "\n  --A/B--\n        x\n       10\n"},
       {"; COLUMN ('-a-/x' x); DEFINE x / WIDTH=5;", "\n   -a-\n    x\n      x\n     10\n"},
       {"; COLUMN ('_BREAK_' x); DEFINE x / WIDTH=9;", "\n   _BREAK_\n          x\n         10\n"},
       {"; COLUMN ('<ab>' x); DEFINE x / WIDTH=6;", "\n   <ab>\n       x\n      10\n"},
       {"; COLUMN ('-Region-/Sales' x); DEFINE x / WIDTH=10;",
        "\n  --Region--\n    Sales\n           x\n          10\n"}});
}

TEST_F(Pages, ValuesKeepTheirColumns) {
  // Widths count places on the screen: é takes one, each Japanese character two, so WIDTH=5 has
  // room for two of them and a blank. The escape and tab characters are each printed as a blank. A
  // number that does not fit loses decimals, then goes to E notation, and at last becomes
  // asterisks.
  directory.write("d.csv", "t,x\nCafé,1234.567\n日本語,123456789\n\"a\x1b\tb\",\n");
  expect_pages({{"NOHEADER; DEFINE t / WIDTH=5; DEFINE x / DISPLAY FORMAT=12.3 WIDTH=6;", R"(
  Café   1234.6
  日本   1.23E8
  a  b        .
)"},
                {"NOHEADER; DEFINE t / RIGHT; DEFINE x / DISPLAY WIDTH=2;", R"(
    Café  **
  日本語  **
    a  b   .
)"}});
}

TEST_F(Pages, HiddenColumnsStillWork) {
  const std::string report =
      "; COLUMN g x z; DEFINE g / GROUP NOPRINT DESCENDING;"
      "DEFINE z / COMPUTED NOZERO; COMPUTE z; z = ";
  // NOZERO hides z when each of its values is 0, as in the first report. The values 1 and -1 add
  // up to 0 but are still shown. DESCENDING puts b first although g is hidden, and SHOWALL brings
  // back both hidden columns.
  expect_pages(
      {{"NOHEADER" + report + "x.sum > 9; ENDCOMP;", "\n    4\n    6\n"},
       {"NOHEADER" + report + "x.sum > 5; ENDCOMP;", "\n    4    0\n    6    1\n"},
       {"NOHEADER" + report + "-x.sum; ENDCOMP;", "\n    4   -4\n    6   -6\n"},
       {"NOHEADER" + report + "5 - x.sum; ENDCOMP;", "\n    4    1\n    6   -1\n"},
       {"NOHEADER SHOWALL" + report + "x.sum > 9; ENDCOMP;", "\n  b    4    0\n  a    6    0\n"}});
}

TEST_F(Pages, NoprintOnAnyTierOfAStackHidesIt) {
  // Column x min is left when max is hidden, while hiding x or the ACROSS variable k takes away
  // everything stacked with it.
  const std::string report = "NOHEADER; COLUMN g x, (min max); DEFINE g / GROUP;";
  expect_pages(
      {{report + "DEFINE max / NOPRINT;", "\n  a    1\n  b    4\n"},
       {report + "DEFINE x / NOPRINT;", "\n  a\n  b\n"},
       {"NOHEADER; COLUMN g k, x; DEFINE g / GROUP; DEFINE k / ACROSS NOPRINT;", "\n  a\n  b\n"}});
}

TEST_F(Pages, ValuesAreRepeatedAtTheTopAndPageBreaksAreObeyed) {
  // Header, rule and blank line leave two rows of PS=5. ORDER leaves a repeated value blank, but
  // the first row of the second page shows "a" again. In the last two reports a page break comes
  // between groups alone, with no empty page before the first or after the last, even though a
  // block without a LINE runs there.
  expect_pages({{"PS=5 HEADLINE HEADSKIP; COLUMN g x; DEFINE g / ORDER;", R"(
  g    x
  ------

  a    1
       2
<page>
  g    x
  ------

  a    3
  b    4
)"},
                {"NOHEADER; COLUMN g x; DEFINE g / GROUP; BREAK AFTER g / PAGE SUMMARIZE;"
                 "COMPUTE AFTER; unseen = 1; ENDCOMP;",
                 "\n  a    6\n  a    6\n<page>\n  b    4\n  b    4\n"},
                {"NOHEADER; COLUMN g x; DEFINE g / GROUP; BREAK BEFORE g / PAGE;",
                 "\n  a    6\n<page>\n  b    4\n"}});
}

TEST_F(Pages, WideReportsGoToFurtherPagesOrFurtherLines) {
  const std::string columns =
      "; COLUMN g x, (min max sum); DEFINE g / GROUP ID; DEFINE x / WIDTH=6;";
  // The group column takes 3 places and each statistic 8, so 19 are used after two and the third
  // does not fit in 20. It goes to a new page, where ID repeats g, or with WRAP to a second line
  // of each row.
  expect_pages({{"LS=20" + columns, R"(
           x
  g     MIN     MAX
  a       1       3
  b       4       4
<page>
          x
  g     SUM
  a       6
  b       4
)"},
                {"LS=20 WRAP" + columns, R"(
           x
  g     MIN     MAX
       x
     SUM
  a       1       3
       6
  b       4       4
       4
)"},
                {"NOHEADER; COLUMN x n; DEFINE n / PAGE;", "\n   10\n<page>\n    4\n"},
                {"LS=20 WRAP NAMED" + columns, R"(
  g=a  x MIN=1
  x MAX=3
  x SUM=6
  g=b  x MIN=4
  x MAX=4
  x SUM=4
)"}});
}

TEST_F(Pages, PanelsStandSideBySide) {
  // PS=5 leaves two rows a panel, so the four rows need two of the nine panels asked for. The
  // second starts like a new page, with the headers and the value of g repeated.
  expect_pages({{"PANELS=9 PSPACE=1 PS=5 HEADLINE HEADSKIP; COLUMN g x; DEFINE g / ORDER;", R"(
  g    x   g    x
  ------   ------

  a    1   a    3
       2   b    4
)"}});
}

TEST_F(Pages, BoxRulesRowsAndColumns) {
  // FORMCHAR gives the upright and level lines, then the corners and joints of the top, middle and
  // bottom rules. A header over two columns has no upright between them, and neither has a LINE of
  // a block.
  expect_pages({{"BOX FORMCHAR='│─┌┬┐├┼┤└┴┘'; COLUMN g ('both' x n); DEFINE g / GROUP;"
                 "COMPUTE AFTER; LINE 'end'; ENDCOMP;",
                 R"(
┌───┬─────┬─────┐
│   │   both    │
│ g │   x │   N │
├───┼─────┼─────┤
│ a │   6 │   3 │
├───┼─────┼─────┤
│ b │   4 │   1 │
├───┼─────┼─────┤
│end            │
└───┴─────┴─────┘
)"},
                // The rules above and below the body leave three lines, as no rule comes before a
                // page's first row: two rows, or the block at the end alone.
                {"NOHEADER BOX PS=5; COLUMN x; DEFINE x / DISPLAY;"
                 "COMPUTE AFTER; LINE 'one'; LINE 'two'; LINE 'three'; ENDCOMP;",
                 R"(
+-----+
|   1 |
+-----+
|   4 |
+-----+
<page>
+-----+
|   2 |
+-----+
|   3 |
+-----+
<page>
+-----+
|one  |
|two  |
|three|
+-----+
)"}});
}

TEST_F(Pages, ARowHigherThanThePageGoesOnOnTheNext) {
  // The first row fills the page's five lines exactly. The second has seven, so five go on one
  // page and two on the next.
  directory.write("d.csv", "t\nfirst\n1 2 3 4 5 6 7\n");
  expect_pages(
      {{"NOHEADER PS=5; DEFINE t / FLOW WIDTH=1;",
        "\n  f\n  i\n  r\n  s\n  t\n<page>\n  1\n  2\n  3\n  4\n  5\n<page>\n  6\n  7\n"}});
}

TEST_F(Pages, HaveTitlesFootnotesAndNumbers) {
  auto& titles = session.part<host::Titles>();
  // Clears what the session holds, so that the page shows these titles and footnotes alone.
  titles = {};
  titles.titles = {"Head", "line"};
  titles.footnotes = {"Foot"};
  must(xoptbst("NUMBER", true));
  directory.write("d.csv", "g,x\na,1\nb,2\n");
  // BYPAGENO=7 starts each BY group's numbers afresh, so both pages are numbered 7. The blank
  // lines push the footnote down to the ninth and last line of the page.
  expect_pages({{"NOHEADER LS=20 PS=9 BYPAGENO=7; COLUMN x; BY g;", R"(
Head               7
line

g=a

    1


Foot
<page>
Head               7
line

g=b

    2


Foot
)"}});
}

}  // namespace
}  // namespace vyx::test
