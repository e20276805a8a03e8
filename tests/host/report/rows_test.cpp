// Which rows and columns a report has, and in which order.
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

using Rows = ProcedureTest;
using testing::HasSubstr;

TEST_F(Rows, UsagesDecideBetweenObservationsAndGroups) {
  // Each pair holds what follows the data set on the REPORT statement, and the pages expected. The
  // two observations a p with x = 1 and 3 form one group row with the sum 4 and N = 2.
  // COMPLETEROWS adds the pair b p, which has no observations: its N is 0 but its sum is missing.
  // With analysis columns alone, one row remains, 1 + 4 + 2 + 3 = 10.
  expect_pages({{";", R"(
  g  k    x
  a  p    1
  b  q    4
  a  q    2
  a  p    3
)"},
                {"; DEFINE g / ORDER DESCENDING;", R"(
  g  k    x
  b  q    4
  a  p    1
     q    2
     p    3
)"},
                {"; COLUMN g k x n; DEFINE g--k / GROUP;", R"(
  g  k    x    N
  a  p    4    2
     q    2    1
  b  q    4    1
)"},
                {"COMPLETEROWS; COLUMN g k x n; DEFINE g--k / GROUP;", R"(
  g  k    x    N
  a  p    4    2
     q    2    1
  b  p    .    0
     q    4    1
)"},
                {"; COLUMN x x=top; DEFINE top / MAX 'top';", R"(
    x  top
   10    4
)"}});
}

TEST_F(Rows, AVariableNamedLikeAStatisticIsTheVariableWhereItStandsAlone) {
  directory.write("d.csv", "n,max\n5,1\n6,2\n");
  // Standing alone, n and max are summed as variables: 5 + 6 = 11 and 1 + 2 = 3. Stacked with the
  // variable max they are statistics of it: 2 values, the largest being 2.
  expect_pages({{"NOHEADER; COLUMN n max;", "\n   11    3\n"},
                {"NOHEADER; COLUMN max=m, (n max); DEFINE m / ANALYSIS;", "\n    2    2\n"}});
}

TEST_F(Rows, GroupActsAsOrderBesideADisplayColumnAndSaysSo) {
  // The two observations a p stay separate rows in data order, where GROUP proper would have
  // joined them.
  EXPECT_EQ(run("REPORT DATA=d NOHEADER; COLUMN g k; DEFINE g / GROUP;"),
            "\n  a  p\n     q\n     p\n  b  q\n");
  EXPECT_THAT(take_log(), HasSubstr("note: GROUP acts as ORDER"));
}

TEST_F(Rows, ClassesFollowFormatsAndOrders) {
  // Since y is 1 throughout, its sum in a row tells how many observations the class has.
  directory.write("d.csv", "x,y\n10,1\n9,1\n100,1\n9,1\n,1\n");
  // The format both overlaps on purpose, so that 9 belongs to one and to two; the ranges of edge
  // share the bounds 10 and 20.
  directory.write("formats.csv",
                  "name,start,end,label\nsize,,50,low\nsize,51,500,high\n"
                  "size,501,,huge\nboth,0,9,one\nboth,0,99,two\nboth,100,100,top\n"
                  "edge,,10,small\nedge,10,20,mid\nedge,20,,big\n");
  // Labels sort as text, so high comes before low unless ORDER= says otherwise. With MLF the two
  // 9s count under one and under two, giving 2 + 1 + 3 in the rows, yet the total is 4 because the
  // summary takes each observation once. With edge, 10 falls in the lower range, so small has 3
  // and mid stays empty.
  expect_pages(
      {{"NOHEADER; DEFINE x / GROUP;", "\n    9    2\n   10    1\n  100    1\n"},
       {"NOHEADER; DEFINE x / GROUP ORDER=DATA;", "\n   10    1\n    9    2\n  100    1\n"},
       {"NOHEADER MISSING; DEFINE x / GROUP;",
        "\n    .    1\n    9    2\n   10    1\n  100    1\n"},
       {"NOHEADER; DEFINE x / GROUP FORMAT=size4.;", "\n  high    1\n   low    3\n"},
       {"NOHEADER; DEFINE x / GROUP FORMAT=size4. ORDER=FREQ DESCENDING;",
        "\n   low    3\n  high    1\n"},
       {"NOHEADER COMPLETEROWS; DEFINE x / GROUP FORMAT=size4. PRELOADFMT ORDER=DATA;",
        "\n   low    3\n  high    1\n  huge    .\n"},
       // Ranges that share a bound: an empty class still shows its own label.
       {"NOHEADER COMPLETEROWS; DEFINE x / GROUP FORMAT=edge5. PRELOADFMT;",
        "\n    big    1\n    mid    .\n  small    3\n"},
       {"NOHEADER; DEFINE x / GROUP FORMAT=both3. MLF; RBREAK AFTER / SUMMARIZE;",
        "\n  one    2\n  top    1\n  two    3\n         4\n"}});
  // Without MISSING, the observation with no x is left out of the classes, and the log has to say
  // how many were.
  run("REPORT DATA=d; DEFINE x / GROUP;");
  EXPECT_THAT(take_log(), HasSubstr("missing GROUP, ORDER or ACROSS value: 1."));
}

// A class stands for its lowest value, but a row for each observation holds the observation's.
TEST_F(Rows, ARowForEachObservationHoldsItsOwnValueAndAGroupRowItsClass) {
  directory.write("d.csv", "x,y\n10,1\n9,2\n100,3\n9,4\n");
  directory.write("formats.csv", "name,start,end,label\nsize,,50,low\nsize,51,,high\n");
  // The class low holds 10, 9 and 9. Its detail rows keep these values in data order and c doubles
  // each, while the summary row behind them takes the lowest value, 9, and so c = 18.
  run("REPORT DATA=d OUT=o; COLUMN x y c; DEFINE x / ORDER FORMAT=size4.; DEFINE y / DISPLAY;"
      "DEFINE c / COMPUTED; BREAK AFTER x / SUMMARIZE; COMPUTE c; c = x * 2; ENDCOMP;");
  EXPECT_EQ(directory.read("o.csv"),
            "x,y,c,_BREAK_\n100,3,200,\n100,,200,x\n10,1,20,\n9,2,18,\n9,4,18,\n9,,18,x\n");
  // Now low is a single row: x is 9, y is 1 + 2 + 4 = 7, and c is computed from the 9.
  run("REPORT DATA=d OUT=o; COLUMN x y c; DEFINE x / GROUP FORMAT=size4.; DEFINE c / COMPUTED;"
      "COMPUTE c; c = x * 2; ENDCOMP;");
  EXPECT_EQ(directory.read("o.csv"), "x,y,c,_BREAK_\n100,3,200,\n9,7,18,\n");
}

TEST_F(Rows, TooManyColumnsAreRefusedForWhatMadeThem) {
  constexpr int kMost = 32767;
  std::string names = "c0", values = "0", classes = "k\n";
  // Together with c0 this makes 32768 columns, one more than is allowed.
  for (int n = 1; n <= kMost; ++n) {
    names += ",c" + std::to_string(n);
    values += ",1";
  }
  // This loop starts at 0 because classes holds just the header so far; it writes 32768 different
  // values, again one too many.
  for (int n = 0; n <= kMost; ++n) classes += std::to_string(n) + '\n';
  directory.write("d.csv", names + '\n' + values + '\n');
  expect_errors({{";", "The report has more than 32767 columns."}});
  directory.write("d.csv", classes);
  expect_errors({{"; DEFINE k / ACROSS;", "The ACROSS values make more than 32767 columns."}});
}

TEST_F(Rows, AcrossRepeatsWhatIsStackedWithIt) {
  // A crossing without observations shows 0 for N and a missing value for a sum. The pair b p does
  // not occur in the data and still gets its column, unless NOCOMPLETECOLS is given. A DISPLAY
  // column under k brings back a row for each observation, with its value under its own k.
  expect_pages({{"; COLUMN g k; DEFINE g / GROUP; DEFINE k / ACROSS;", R"(
        k
  g    p    q
  a    2    1
  b    0    1
)"},
                {"; COLUMN g k, x, (min max) x=all; DEFINE g / GROUP; DEFINE k / ACROSS;", R"(
             k
        p         q
        x         x
  g  MIN  MAX  MIN  MAX    x
  a    1    3    2    2    6
  b    .    .    4    4    4
)"},
                {"; COLUMN (n pctn), k; DEFINE k / ACROSS ''; DEFINE pctn / FORMAT=4.2;", R"(
     N         PCTN
    p    q     p     q
    2    2  1.00  1.00
)"},
                {"; COLUMN g, k, x; DEFINE g--k / ACROSS ''; DEFINE x / '';", R"(
     a         b
    p    q    p    q
    4    2    .    4
)"},
                {"NOCOMPLETECOLS; COLUMN g, k, x; DEFINE g--k / ACROSS ''; DEFINE x / '';", R"(
     a        b
    p    q    q
    4    2    4
)"},
                {"NOHEADER; COLUMN g k, x; DEFINE k / ACROSS; DEFINE x / DISPLAY;", R"(
  a    1    .
  b    .    4
  a    .    2
  a    3    .
)"}});
}

TEST_F(Rows, BreaksSummarizeTheirObservations) {
  // A summary goes back to the observations: the mean at the top is 10 / 4 = 2.5, whereas the mean
  // of the three rows 2, 2 and 4 would be 2.67. Position matters as well, as BREAK BEFORE puts the
  // summary above its group. SUPPRESS leaves the group's value out of the summary line.
  expect_pages({{"NOHEADER; DEFINE g--k / GROUP; DEFINE x / MEAN;"
                 "BREAK AFTER g / OL DUL SUMMARIZE SKIP; RBREAK BEFORE / SUMMARIZE UL;",
                 R"(
        2.5
        ---
  a  p    2
     q    2
  -     ---
  a       2
  =     ===

  b  q    4
  -     ---
  b       4
  =     ===

)"},
                {"NOHEADER; DEFINE g / ORDER; BREAK BEFORE g / SUMMARIZE;", R"(
  a       6
     p    1
     q    2
     p    3
  b       4
     q    4
)"},
                {"NOHEADER; DEFINE g--k / GROUP; BREAK BEFORE g / SUMMARIZE SUPPRESS DOL;", R"(
        ===
          6
  a  p    4
     q    2
        ===
          4
  b  q    4
)"},
                {"NOHEADER; COLUMN x; RBREAK AFTER / SUMMARIZE BOX;", R"(
   10
+----+
|  10|
+----+
)"}});
}

TEST_F(Rows, FrequenciesAndWeightsReachTheStatistics) {
  directory.write("d.csv", "x,w\n1,3\n5,1\n");
  // FREQ repeats an observation, so N is 3 + 1 = 4 and the sum 3 * 1 + 5 = 8. WEIGHT leaves N at 2
  // and gives the mean 8 / 4 = 2. A weight on one DEFINE leaves the other column's sum at 6. With
  // VARDEF=N the variance is (4 + 4) / 2 = 4.
  expect_pages({{"NOHEADER; COLUMN x, (n sum); FREQ w;", "\n    4    8\n"},
                {"NOHEADER; COLUMN x, (n mean); WEIGHT w;", "\n    2    2\n"},
                {"NOHEADER; COLUMN x x=y; DEFINE y / MEAN WEIGHT=w;", "\n    6    2\n"},
                {"NOHEADER VARDEF=N PCTLDEF=3; COLUMN x, (var median);", "\n    4    1\n"}});
}

TEST_F(Rows, AStatisticOfDatesIsShownAsADateWhereItIsOneOfTheDates) {
  // Days 11048, 11050 and 11057 from 1970-01-01; their mean, 11051.67, falls in 2000-04-04.
  directory.write("d.csv", "day\n2000-04-01\n2000-04-03\n2000-04-10\n");
  // The range is 11057 - 11048 = 9 days, a length and not a day, so it is printed as a plain
  // number, as is the count.
  expect_pages({{"NOHEADER; COLUMN day, min;", "\n  2000-04-01\n"},
                {"NOHEADER; COLUMN day, median;", "\n  2000-04-03\n"},
                {"NOHEADER; COLUMN day, p90;", "\n  2000-04-10\n"},
                {"NOHEADER; COLUMN day, mean;", "\n  2000-04-04\n"},
                {"NOHEADER; COLUMN day, range;", "\n           9\n"},
                {"NOHEADER; COLUMN day, qrange;", "\n           9\n"},
                {"NOHEADER; COLUMN day, n;", "\n           3\n"}});
}

TEST_F(Rows, EachByGroupIsAReportOfItsOwn) {
  // The group a comes back after b. Plain BY refuses that order, while NOTSORTED treats the second
  // run of a as a third group.
  directory.write("d.csv", "g,k,x\na,p,1\na,q,2\nb,q,4\na,r,8\n");
  expect_errors({{"; BY g;", "sorted"}});
  // The counter rows starts anew in each group, so c is 1 on each page. The ACROSS columns are
  // also those of the group alone: p and q, then q, then r.
  expect_pages(
      {{"; COLUMN k, x c; DEFINE k / ACROSS ''; DEFINE x / ''; BY g NOTSORTED;"
        "COMPUTE c; rows + 1; c = rows; ENDCOMP;",
        R"(
g=a

    p    q    c
    1    2    1
<page>
g=b

    q    c
    4    1
<page>
g=a

    r    c
    8    1
)"}});
}

TEST_F(Rows, FaultsInTheColumnsAreNamedAndNothingIsPrinted) {
  // Most texts are a telling part of the message. Those that begin with "error: " and end in a
  // line break pin the whole line. In the case with NAMED, a width of 20 fits LS=20 by itself but
  // leaves no room for the name beside the value.
  expect_errors({{"; COLUMN g nope;", "nope is not in the data set"},
                 {"; COLUMN nope; DEFINE nope / GROUP;", "nope is not in the data set"},
                 {"; DEFINE x / FORMAT=nope5.;", "nope"},
                 {"; DEFINE g / FORMAT=5.1;", "g is a character variable"},
                 {"; DEFINE g / SUM;", "g is a character variable"},
                 {"; COLUMN g, x;", "g and x cannot be stacked"},
                 {"; COLUMN k, g; DEFINE k / ACROSS; DEFINE g / GROUP;", "g is a GROUP or ORDER"},
                 {"; COLUMN g k, g; DEFINE k / ACROSS; DEFINE g / GROUP;",
                  "error: g is a GROUP or ORDER column and cannot be stacked with k.\n"},
                 {"; COLUMN x g, x;", "error: g and x cannot be stacked"},
                 {"; COLUMN g=h x; DEFINE h / GROUP; BREAK AFTER h / SKIP;",
                  "error: h is an alias of g; a break names the variable and not an alias.\n"},
                 {"; COLUMN mean;", "MEAN must be stacked"},
                 {"; BREAK AFTER k / SKIP;", "k must be a GROUP or ORDER column"},
                 {"; DEFINE x / WEIGHT=g;", "The weight G of x"},
                 {"LS=20; DEFINE x / WIDTH=21;", "The width of x"},
                 {"LS=20 NAMED; DEFINE x / WIDTH=20;", "x needs"},
                 {"PS=5; DEFINE x / 'a/b/c/d/e';", "no room for a row"},
                 {"BOX WRAP;", "BOX cannot"},
                 {"PANELS=0;", "PANELS="},
                 {"LS=5;", "LS=5"},
                 {"CENTER NOCENTER;", "CENTER and NOCENTER"},
                 {"FORMCHAR(2)='ab';", "FORMCHAR"},
                 {"; COLUMN g; DEFINE g / ; COLUMN ,;", "test.rep:1:"}});
}

TEST_F(Rows, AfterAStatementErrorWhatDoesNotFollowFromItIsStillFound) {
  directory.write("d.csv", "g,k,x\na,p,1\n");
  // The misspelled option adds one error to each case that starts with this text. RBREAK has no
  // bearing on columns or usages, so the statements behind it can still be judged.
  const std::string wrong = "; RBREAK AFTER / WIDHT;";
  // Each case gives the statements, the exact number of errors and the texts to find. The third
  // expects 3: the misspelling, the syntax error and the block that contains it. An empty list
  // leaves the count as the check on the log, and a count of 1 means that nothing was reported
  // beyond the first error.
  const std::tuple<std::string, int, std::vector<std::string_view>> cases[] = {
      {wrong + "BREAK AFTER nope / SKIP;", 2, {"The break variable nope is not"}},
      {wrong + "BREAK AFTER x / SKIP;", 2, {"x must be a GROUP or ORDER column"}},
      {wrong + "COMPUTE AFTER; y = 1 +; ENDCOMP;",
       3,
       {"but found \";\"", "The block of COMPUTE AFTER has errors."}},
      // What a failed procedure statement, COLUMN or DEFINE leaves is no ground to judge the rest
      // on.
      {" WIDHT; BREAK AFTER nope / SKIP;", 1, {}},
      {"; COLUMN g x,; DEFINE g / GROUP; BREAK AFTER g / SKIP;", 1, {}},
      {"; DEFINE g / WIDHT GROUP; BREAK AFTER g / SKIP;", 1, {}}};
  for (const auto& [statements, errors, found] : cases) {
    EXPECT_EQ(run("REPORT DATA=d" + statements), "\n") << statements;
    EXPECT_TRUE(failed(outcome));
    const std::string log = take_log();
    int count = 0;
    // Stepping one character past each match lets the next search find the following message
    // instead of the same one.
    for (std::size_t at = 0; (at = log.find("error: ", at)) != log.npos; ++at) ++count;
    EXPECT_EQ(count, errors) << log;
    for (const std::string_view text : found) EXPECT_THAT(log, HasSubstr(text)) << statements;
  }
}

TEST_F(Rows, NoObservationsGiveAWarningAndLeaveTheOutputAlone) {
  directory.write("o.csv", "earlier\n");
  directory.write("empty.csv", "g,x\n");
  // The first input has a header and no rows. The second has rows, but x is at most 4 there, so
  // the condition keeps none.
  for (const char* input : {"empty", "d(WHERE=(x > 9))"}) {
    EXPECT_EQ(run(std::string{"REPORT OUT=o DATA="} + input + "; DEFINE g / GROUP FORMAT=$3.;"),
              "\n");
    // An empty input is a warning and not a failure, so the status stays ok although no page is
    // printed and OUT= is not written.
    EXPECT_EQ(outcome, Status::ok);
    EXPECT_THAT(take_log(), HasSubstr("has no observations"));
    EXPECT_EQ(directory.read("o.csv"), "earlier\n");
  }
}

}  // namespace
}  // namespace vyx::test
