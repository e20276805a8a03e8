// What the expressions and statements of compute blocks mean, and what is said when they are wrong.
#include "tests/support/compute_fixture.h"

namespace vyx::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Cases = std::initializer_list<std::pair<std::string, std::string>>;

// Each case is a compute block that leaves its outcome in the variable r. The helpers compare r as
// written text: a number stands bare, a text in single quotes, and a missing number as a point.
class LanguageTest : public ComputeTest {
 protected:
  void expect_results(Cases cases) {
    for (const auto& [block, expected] : cases) {
      EXPECT_EQ(result_of(block), expected) << block;
      // The log must stay empty too, so a stray note fails a case whose value is right. Taking it
      // here also keeps the messages of one case out of the next.
      EXPECT_EQ(take_log(), "") << block;
    }
  }

  // The assignment gives r no declared length, so the expression alone settles whether r is a
  // number or a text, and how long it is.
  void expect_values(Cases cases) {
    for (const auto& [expression, expected] : cases)
      expect_results({{"r = " + expression + ";", expected}});
  }
};

// clang-format off

TEST_F(LanguageTest, OperatorsBindByTheirLevels) {
  // A wrong grouping changes the value. 2 ** 3 ** 2 groups from the right: 2 ** 9 is 512, not 64.
  // In 2 * 3 max 4 min 1, grouping from the right gives 3 max 1, so 6; from the left it would be
  // 2. Comparisons in a row are joined: 3 > 2 > 1 holds, though comparing the result 1 with 1
  // would give 0. Date literals count days from 1970-01-01, so 1 + 2 is 3; a datetime counts
  // seconds, 86400 + 60.
  expect_values({
      {"2 + 3 * 4 - 6 / 4", "12.5"}, {"10 - 4 - 3", "3"}, {"(2 + 3) * 4", "20"},
      {"-2 ** 2", "-4"}, {"2 ** 3 ** 2", "512"}, {"2 ** -1", "0.5"}, {"- - + 3", "3"},
      {"3 >< 5", "3"}, {"3 <> 5", "5"}, {"2 * 3 max 4 min 1", "6"},
      {"1 or 0 and 0", "1"}, {"not 0 & ^5 | ~0", "1"}, {"0 ! 0", "0"},
      {"1 < 2 < 3", "1"}, {"3 > 2 > 1", "1"}, {"1 < 3 < 2", "0"},
      {"(1 <= 1) + (1 =< 1) + (1 le 1) + (1 ng 1) + (2 < = 1)", "4"},
      {"(2 >= 1) + (2 => 1) + (1 ge 1) + (1 nl 1) + (1 gt 1) + (1 lt 1)", "4"},
      {"(1 ne 2) + (1 ^= 2) + (1 ~= 1) + (1 not eq 2) + (1 not < 2)", "3"},
      {"'ab' || 'c ' !! 'it''s'", "'abc it's'"},
      {"('ab' = 'ab  ') + ('B' < 'a') + ('ab' < 'abc') + (' ' = '')", "4"},
      {"('North' =: 'No') * 100 + ('North' >: 'No') * 10 + ('North' =: '')", "100"},
      {"'02JAN1970'd + '1970-01-03'd", "3"}, {"'01:00:30't", "3630"}, {"'02JAN1970:00:01:00'dt", "86460"}});
}

TEST_F(LanguageTest, InLooksThroughConstantsRangesAndArrays) {
  // Blanks separate list items as commas do, so (1 -2) holds 1 and -2 and not their difference. A
  // range such as 1:5 stands for its whole numbers, which is why 4.5 is not in it.
  expect_values({
      {"3 in (9, 3 1)", "1"}, {"3 notin (9, 3)", "0"}, {"3 not in (4)", "1"}, {"-2 in (1 -2)", "1"},
      {"4 in (9, 1:5)", "1"}, {"4.5 in (1:5)", "0"}, {"-1 in (-3:0)", "1"}, {". in (1, .)", "1"},
      {"'b ' in ('c', ('a', 'b'))", "1"}, {"'East' in: ('W', 'E')", "1"}, {"'East' in ('E')", "0"}});
  // Only 3 is an element of t, so the sum is 1 * 10 + 0.
  expect_results({{"array t{3} (5 1 3); r = (3 in t) * 10 + (2 in t);", "10"}});
}

TEST_F(LanguageTest, MissingSpreadsAndSortsLowest) {
  // Operators and functions differ here: . >< 1 takes the missing value as the lower one, while
  // min(., 3, 2) passes over it and gives 2. As the log must be empty, . / 0 is plainly missing
  // and draws no note, unlike 1 / 0 further down.
  expect_values({
      {". + 1", "."}, {"-.", "."}, {". ** 0", "."}, {". / 0", "."}, {"abs(.)", "."}, {"round(., 2)", "."},
      {". < -1e300", "1"}, {". = .", "1"}, {"not .", "1"}, {". or 0", "0"}, {". >< 1", "."}, {". <> 1", "1"},
      {"sum(., 2, 3)", "5"}, {"sum(., .)", "."}, {"mean(1, ., 4)", "2.5"}, {"mean(.)", "."}, {"n(1, ., 0)", "2"},
      {"min(., 3, 2)", "2"}, {"max(., -3)", "-3"}, {"missing(.) + missing('  ') + missing(0) + missing('a')", "2"}});
}

TEST_F(LanguageTest, Functions) {
  // Halves round away from zero, and round(1.005, 0.01) must give 1.01 although the nearest double
  // lies just below 1.005. Text positions and lengths count characters, not bytes: Zürich has 6,
  // though ü takes two bytes in UTF-8.
  expect_values({
      {"abs(-2) + ceil(1.2) + floor(-1.2) + int(-1.7)", "1"}, {"ceil(-0.5)", "0"},
      {"round(-2.5)", "-3"}, {"round(1.005, 0.01)", "1.01"}, {"round(1234, 100)", "1200"}, {"round(0.29, 0.1)", "0.3"},
      {"mod(-7, 3)", "-1"}, {"sqrt(16) + exp(0) + log(1)", "5"},
      {"length('ab  ')", "2"}, {"length(' ')", "0"}, {"length('Zürich')", "6"},
      {"substr('Zürich', 2, 3)", "'üri'"}, {"substr('abc', 2)", "'bc'"}, {"substr('abc', 3, 9)", "'c'"},
      {"trim('a  ') || 'b'", "'ab'"}, {"left('  a') || 'b'", "'a  b'"},
      {"upcase('zürich ß÷1')", "'ZÜRICH ß÷1'"}, {"lowcase('ÉA_')", "'éa_'"},
      {"index('Zürich', 'ri')", "3"}, {"index('abc', 'x')", "0"}});
}

TEST_F(LanguageTest, PutAndInputConvertWithFormats) {
  expect_values({
      {"put(1234.5, comma9.2)", "' 1,234.50'"}, {"put(7, 3.) || '|'", "'  7|'"}, {"put(7, 3. -l) || '|'", "'7  |'"},
      {"put('Zürich', $3.) || '|'", "'Zür|'"}, {"put('31JAN2024'd, yymmdd10.)", "'2024-01-31'"},
      {"input(' 12.5', 8.)", "12.5"}, {"input('1234', 2.)", "12"}, {"input('1,234', comma5.)", "1234"},
      {"input('abc', ?? 8.)", "."}, {"input('abc', $2.)", "'ab'"}, {"input(put(42, 5.), 5.) + 1", "43"}});
}

TEST_F(LanguageTest, TextVariablesHaveOneLength) {
  // A declared length counts bytes but never splits a character: in $2, aüb keeps only a, as ü
  // would need bytes two and three. Without a declaration r has room for the longest text it is
  // given. Assigning to substr pads or cuts the new text to the part replaced, so XY over three
  // characters leaves a blank, and its positions count characters.
  expect_results({
      {"length r $3; r = 'abcdef';", "'abc'"},
      {"length s $4. n 8; s = 'a'; r = s || 'b';", "'a   b'"},
      {"length r $2; r = 'aüb';", "'a'"},
      {"r = 'no'; if 1 then r = 'longer';", "'longer'"},
      {"r = 'a'; do i = 1 to 3; r = trim(r) || 'bc'; end;", "'abcbcbc'"},
      {"r = 'abcdef'; r = substr(r, 3);", "'cdef'"},
      {"r = 'abcdef'; substr(r, 2, 3) = 'XY';", "'aXY ef'"},
      {"r = 'aüüd'; substr(r, 2, 1) = 'xyz'; substr(r, 4) = 'e';", "'axüe'"},
      {"array t{2} $ q r ('abc' 'def'); substr(t{2}, 1, 1) = 'X';", "'Xef'"}});
}

TEST_F(LanguageTest, BranchesNest) {
  // An ELSE belongs to the nearest open IF, so r stays 0 in the second case. An IF without THEN
  // ends the block when it is false. The first WHEN that matches is the only one taken, even if
  // its statement does nothing, and a SELECT without a match or OTHERWISE passes quietly. The last
  // case uses keywords as variable names.
  expect_results({
      {"if 0 then r = 1; else if . then r = 2; else r = 3;", "3"},
      {"r = 0; if 0 then if 1 then r = 1; else r = 2;", "0"},
      {"if 0 then if 1 then r = 1; else r = 2; else r = 3;", "3"},
      {"if 1 then do; r = 1; r = r + 1; end; else do; r = 9; end; r = r * 2;", "4"},
      {"r = 1; if 1 then; else r = 2;;", "1"},
      {"r = 1; if 1; r = 2; if 0; r = 3;", "2"},
      {"r = 1; if 1 then return; r = 2;", "1"},
      {"select (2); when (1) r = 1; when (3, 2) r = 2; when (2) r = 3; otherwise r = 4; end;", "2"},
      {"select ('b'); when ('a') r = 1; other do; r = 5; end; end;", "5"},
      {"r = 0; select; when (0) r = 1; when (1) if 0 then r = 2; otherwise r = 3; end;", "0"},
      {"r = 7; select (1); when (2) r = 1; end;", "7"},
      {"r = 0; again: r + 1; if r < 3 then go to again; go to out; r = 9; out:", "3"},
      {"length = 2; end = 3; do = length + end; a = do; r = min(a, do) max length;", "5"}});
}

TEST_F(LanguageTest, EveryFormOfDo) {
  // The index ends one step past the limit, hence 5 after 1 to 4. Limits are taken once on entry,
  // so setting n to 9 inside still gives three rounds. UNTIL is tested after a round and WHILE
  // before it. LEAVE ends only the innermost loop.
  expect_results({
      {"do i = 1 to 4; r + i; end;", "10"},
      {"do r = 1 to 4; end;", "5"},
      {"do i = 5 to 1; r + 1; end;", "0"},
      {"do i = 9 by -3 to 1; r + i; end;", "18"},
      {"n = 3; do i = 1 to n; n = 9; r + 1; end;", "3"},
      {"r = 0; do k = 1 to 2; do i = 7, 1 to 3 by 2, 5; r = r * 10 + i; end; end;", "71357135"},
      {"length r $8; do s = 'ab', 'c'; r = trim(r) || s; end;", "'abc'"},
      {"do while (r < 3); r + 1; end;", "3"},
      {"do until (1); r + 1; end;", "1"},
      {"do i = 1 to 9 while (i * i < 10); r + i; end;", "6"},
      {"do r = 1 by 2 until (r >= 5); end;", "5"},
      {"do i = 1 to 9; if i = 2 then continue; if i = 5 then do; leave; end; r + i; end;", "8"},
      {"do i = 1 to 2; do j = 1 to 9; leave; end; r + 1; end;", "2"},
      {"array v a b c (1 2 3); do over v; v = v * 2; r + v; end;", "12"}});
}

TEST_F(LanguageTest, ArraysAndVariableLists) {
  // Initial values fill an array row by row: with 1 to 6 in m{2, 0:2}, m{2, 1} is 5, and 500 + 2 *
  // 10 + 3 is 523. The list q1-q3 goes by number and sums to 7; q1--q3 goes by the order in which
  // the variables first appear, so it takes in w and sums to 15.
  expect_results({
      {"array q{3}; q{2} = 5; q[3] = 6; q(1) = 1; r = q1 + q2 * q3;", "31"},
      {"array m{2, 0:2} _temporary_ (1:6); r = m{2, 1} * 100 + dim(m) * 10 + dim(m, 2);", "523"},
      {"array t{*} a b (1 2); t{2} + 5; r = b + dim(t);", "9"},
      {"array t{5} _temporary_ (2*(1 -2) 7); r = sum(of t{*});", "5"},
      {"array t(k) a b (4 5); k = 2; r = t;", "5"},
      {"array t{2} $ 2 _temporary_; t{1} = 'abc'; r = t{1} || t{2} || '|';", "'ab  |'"},
      {"q1 = 1; q2 = 2; w = 8; q3 = 4; r = sum(of q1-q3) * 100 + sum(of q1--q3);", "715"},
      {"q1 = 1; w = 8; qq = 2; r = sum(of q: w, 16);", "27"},
      {"a = 1; s = 'x'; b = 2; r = sum(of _numeric_) * 10 + sum(of a-numeric-b);", "33"}});
}

TEST_F(LanguageTest, AnErrorNamesWhatIsWrong) {
  // Each block holds one fault and must give exactly one error. The expected text is a part of the
  // message, with its position where that matters. The last case nests 10000 parentheses, which
  // has to end in a message and not in an exhausted stack.
  const Cases cases = {
      {"r = 1;\n r = frob(2);", "line 2, column 6: error: There is no function FROB."},
      {"r = round(1, 2, 3);", "ROUND(number[, unit])"},
      {"r = sum(1, );", "argument is missing"},
      {"call define(_col_, 'format', '5.');", "CALL routine DEFINE"},
      {"declare hash h();", "Objects such as hash"},
      {"r = h.find();", "Objects such as h.find"},
      {"r = units = '1.0'b;", "'1.0'b is not supported"},
      {"length s varchar(8);", "VARCHAR"},
      {"r = units + region;", "region is a text"},
      {"region = 1;", "This value is a number"},
      {"r = put(1, $3.);", "This value is a number"},
      {"r = put(1, nosuch3.);", "format NOSUCH3. was not found"},
      {"r = units.total;", "units.total"},
      {"substr(trim(region), 1) = 'a';", "Only a variable"},
      {"t{1} = 2;", "t is not an array"},
      {"array t{2}; r = t{1, 1};", "needs 1 subscript"},
      {"array t{2} a b c;", "room for 2 element(s), but 3"},
      {"array t{999999999999};", "at most 100000"},
      {"array t{2} (99999999999*1);", "at most 100000"},
      {"array units{2};", "both an array and a variable"},
      {"array t{2}; r = dim(t, 2);", "from 1 to 1"},
      {"r = sum(of a1-b3);", "from a1 to b3"},
      {"length s $40000;", "from 1 to 32767"},
      {"r = 1; else r = 2;", "ELSE must come"},
      {"end;", "no DO or SELECT"},
      {"when (1) r = 1;", "belong in a SELECT"},
      {"select; when (1) r = 1; r = 2; end;", "line 1, column 25 follows no WHEN"},
      {"do; leave; end;", "inside a DO loop"},
      {"if 1 then", "has no statement"},
      {"go to nowhere;", "label nowhere"},
      {"do; do i = 1 to 2;", "2 DO groups have no END"},
      {"select; when (1) r = 1;", "1 SELECT group has no END"},
      {"if r = then do; r = 1; end; else r = 2;", "line 1, column 13: error:"},
      {"r = " + std::string(10000, '(') + "1" + std::string(10000, ')') + ";", "deep"}};
  for (const auto& [block, expected] : cases) {
    EXPECT_EQ(compile({block}), 1) << block;
    const std::string log = take_log();
    const std::string first_line = log.substr(0, log.find('\n'));
    EXPECT_THAT(first_line, HasSubstr(expected)) << block;
    EXPECT_EQ(log.find("error:", first_line.size()), log.rfind("error:")) << "it follows on: " << log;
  }
}

// clang-format on

TEST_F(LanguageTest, AVariableMayBeReadBeforeTheBlockThatAssignsIt) {
  // The second block is compiled later but run first. The first block must still know that held is
  // a text, and r must have room for all nine characters.
  ASSERT_EQ(compile({"r = held;", "held = 'North' || 'east';"}), 0);
  run(2);
  run(1);
  EXPECT_EQ(value("r"), "'Northeast'");

  // Now r takes a text from held in one block and a number in the other, which is a single error
  // that names both variables.
  EXPECT_EQ(compile({"r = held;", "held = 'a'; r = 1;"}), 1);
  EXPECT_THAT(take_log(), StartsWith("error: Of held and r at line 1, column 1, one is a number"));
  EXPECT_EQ(result_of("r = unit.sum;"), ".");
  EXPECT_THAT(take_log(), StartsWith("note: unit.sum is not a column"));
}

TEST_F(LanguageTest, WhatHasNoResultIsMissingAndNotedOnce) {
  const Cases cases = {{"1 / 0", "division by zero"},    {"mod(1, 0)", "division by zero"},
                       {"sqrt(-1)", "invalid argument"}, {"(-8) ** 0.5", "invalid argument"},
                       {"exp(1000)", "too large"},       {"1e300 * 1e300", "too large"},
                       {"input('x', 8.)", "INPUT"}};
  for (const auto& [expression, note] : cases) {
    EXPECT_EQ(result_of("r = " + expression + ";"), ".");
    EXPECT_THAT(take_log(), AllOf(StartsWith("note: "), HasSubstr(note))) << expression;
    // With the run inside result_of these make three, the count that the closing note must give.
    run();
    run();
    // Replacing the compiler ends the old one, which is when it reports how often a note applied.
    // The next case then starts with a fresh count.
    compiler = {};
    EXPECT_EQ(take_log(), "note: The note on line 1, column 1 applied 3 times.\n");
  }
}

TEST_F(LanguageTest, NoStatementMakesTheCompilerStumble) {
  // Every piece of a block that uses most of the grammar, with a piece left out of it.
  const std::string block =
      "array t { 2 , 1 : 2 } $ 3 ( 'a' 2 * 'b' ) ; do i = 1 to 2 by 1 while ( i in ( 1 : 3 , - 4 ) "
      ") , 5 ; "
      "select ( i ) ; when ( 1 , 2 ) substr ( t { i , 1 } , 1 ) = put ( - i ** 2 , 3. ) ; "
      "otherwise "
      "if 1 < dim ( t ) < 3 then r + sum ( of q1 - q2 ) ; else leave ; end ; end ;";
  // Pieces are separated by single blanks. Each round leaves out the one piece after from, then
  // that piece and the next.
  for (std::size_t from = 0; from != block.npos; from = block.find(' ', from + 1)) {
    for (std::size_t to = from, n = 0; n < 2 && to != block.npos; ++n) {
      to = block.find(' ', to + 1);
      // When the last piece is left out, to is npos, and substr would throw on a start beyond the
      // end; the size gives an empty rest instead.
      const std::string damaged = block.substr(0, from) + block.substr(std::min(to, block.size()));
      // Some blocks stay valid, for instance without "by 1", and those must also run to their end.
      // The others must say what is wrong.
      if (compile({damaged}) == 0) {
        run();
      } else {
        EXPECT_THAT(take_log(), HasSubstr("error:")) << damaged;
      }
    }
  }
}

}  // namespace
}  // namespace vyx::test
