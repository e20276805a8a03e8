// Faulty statements: what is said about them, and that the statements after them are still checked.
#include <random>

#include "tests/classlib/lang/parser/parser_fixture.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using ParserErrorsTest = ParserTest;

TEST_F(ParserErrorsTest, SyntaxErrorsGiveTheirPlaceAndWhatWasExpected) {
  // Four of the six statements fail. After an error the parser goes on at the next statement, and
  // the block of the faulty COMPUTE is passed over with it, so its if a then b brings no error of
  // its own.
  EXPECT_EQ(parse_text("report data=sales;\n"
                       "define x1 / sum widht=5 style={a=b};\n"
                       "break region / ol;\n"
                       "compute x2 char; if a then b; endcomp;\n"
                       "column (x1 x2;\n"
                       "rbreak after / skip;"),
            4);
  // The whole log must match, so a further message would fail too. The bracket expressions leave
  // the lists of expected words open.
  EXPECT_THAT(
      take_log(),
      testing::MatchesRegex(
          R"re(t.rep:2:17: error: Expected a quoted text, a keyword \(such as WIDTH, [^)]*\) or ";", but found "widht".
  define x1 / sum widht=5 style=\{a=b\};
                  \^
t.rep:3:7: error: Expected AFTER or BEFORE, but found "region".
  break region / ol;
        \^
t.rep:4:12: error: Expected "/" or ";", but found "char".
  compute x2 char; if a then b; endcomp;
             \^
t.rep:5:14: error: Expected a name, [^"]*"\(", "\)", ",", "-", ":" or "=", but found ";".
  column \(x1 x2;
               \^
)re"));
  // The faulty BREAK left no break line, so the first one is that of RBREAK.
  EXPECT_TRUE(must(break_line(1).get_option(LineOption::skip)));
}

TEST_F(ParserErrorsTest, EachFaultIsOneErrorThatNamesIt) {
  // This opening is 19 characters long, so a statement put after it starts at column 20.
  const std::string report = "report data=sales; ";
  // Some rows are about limits: formchar(1 to 1e9) and a step of 0 are both held to 256 values,
  // and 10000 open brackets are refused for their depth. An error at the end of the text stands
  // one past it: 19 + 15 characters give column 35.
  const std::pair<std::string, std::string> cases[] = {
      {"column a;", "1:1: error: Expected REPORT or TREPORT"},
      {"report; report;", "1:9: error: Only the first statement"},
      {"report data=nowhere;", "NOWHERE"},
      {"report data=a.b.c;", "Expected member, library.member"},
      {"report data=sales(keep=(a)) box;", "Expected \"WHERE\""},
      {"report data=sales(where=(a);", "Expected \")\""},
      {"report out=o(where=(a));", "not for OUT="},
      {"report pctldef=6;", "from 1 to 5"},
      {"report split='ab';", "one ASCII character"},
      {"report formchar(1 to 1e9)='a';", "at most 256 values"},
      {"report formchar(1 to 2 by 0)='a';", "at most 256 values"},
      {"report report=a.b.c.d.e;", "1:15: error: The name of a stored report has too many parts"},
      {"report report=a.ninechars.c;", "1:15: error: Each part of the name"},
      {"report report=a.b.c; column x;", "1:22: error: COLUMN cannot be used"},
      {"report; by x;", "name one with DATA="},
      {report + "by nope;", "NOPE is not in the data set"},
      {report + "column x1-x4;", "X4 is not in the data set"},
      {report + "column x2--x1;", "backwards"},
      {report + "column x1-w;", "no range of numbered names"},
      {report + "column q:;", "begins with Q"},
      {report + "column " + std::string(33, 'a') + ';', "1:27: error: aaaa"},
      {report + "column " + std::string(10000, '(') + "a;", "nested too deeply"},
      {report + "define a /;", "but found \";\""},
      {report + "define a / sum", "but the text ends here"},
      {report + "define a / 'open;", "never closed"},
      {report + "define a / format=nope8.;", "The format nope8. was not found"},
      {report + "define a / style(report)={a=b};", "1:37: error: The style element report "},
      {report + "define a / style(span$)={a=b};", "1:37: error: The style element span$ "},
      {report + "define a / style={a=} id;", "value for the style attribute A"},
      {report + "define a / style={a=b;", "or \"}\""},
      {report + "compute after _page_ / style(lines)=a; x=1; endcomp;",
       "1:49: error: The style element lines"},
      {report + "compute a / length=0; x=1; endcomp;",
       "1:39: error: The length of a must be between 1 and 32767"},
      {report + "compute a; x=1;", "1:35: error: The statements end inside a compute block"},
      {report + "compute a; x=", "close it with ENDCOMP"},
      {report + "compute a; x=1; endcomp; compute A; x=2; endcomp;", "a has a compute block"},
      {report + "compute after; x=1; endcomp; compute after; endcomp;", "RBREAK AFTER has a"},
      {report + "line 'a';", "1:20: error: LINE can be used only"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(parse_text(text), 1) << message;
    const std::string log = take_log();
    EXPECT_THAT(log, HasSubstr(message));
    // The first and the last error found are the same one, so the fault brought no second message.
    EXPECT_EQ(log.find("error:"), log.rfind("error:")) << log;
  }
}

TEST_F(ParserErrorsTest, ErrorsInAComputeBlockAreFoundLaterButNameTheirPlace) {
  parse(
      "compute after;\n"
      "  a = x1.total; c = x1.sum.n;\n"
      "  b = 1 +\n"
      "      * 2;\n"
      "  line @ 'text';\n"
      "endcomp;");
  const Owned stacks{must(manager().make<StackList>())};
  // No names are validated here, so the level of the break line is set by hand before compiling.
  must(break_line(1).set_id_number(kReportLevel));
  int level = 0;
  // The compiler comes back even when the blocks have errors, and level tells of them.
  const Owned compiler{must(Compiler::make(
      manager(), {.stacks = stacks, .columns = parsed.columns, .break_lines = parsed.break_lines},
      level))};
  EXPECT_GT(level, 0);
  EXPECT_THAT(take_log(),
              testing::AllOf(HasSubstr("In x1.total, the part after the period"),
                             HasSubstr("x1.sum.n is no name"),
                             HasSubstr("t.rep:5:7: error: Expected a name"),
                             HasSubstr("t.rep:6:10: error: Expected a name or a whole number")));
}

TEST_F(ParserErrorsTest, WhatIsIgnoredIsWarnedOf) {
  // Neither fault counts as a failure: the FONT$ statement is passed over, and ENDCOMP without its
  // semicolon still closes the block.
  EXPECT_EQ(parse_text("report; font$ define 1='a'; compute a; endcomp define a / id;"), 0);
  EXPECT_THAT(take_log(),
              testing::MatchesRegex("warning: Fonts.*\nwarning: .*semicolon missing.*"));
}

TEST_F(ParserErrorsTest, PasswordsAreRefusedAndNeverShown) {
  // The password also stands where reading goes wrong: before a second error, after a comment, and
  // behind an opening quote that is not closed. Each text fails as one statement.
  for (const auto* options :
       {"report=a.b.c(read=hunter2)",
        "outrept=a.b.c(protect=hunter2) ls=", "report=a(READ = 'my hunter2')",
        "report=a(read=\n/* c */ 1hunter2)", "read=hunter2", "data=sales(read=hunter2)",
        "data=sales(where=(1) protect=hunter2)", "split='x report=a(read=hunter2)"}) {
    EXPECT_EQ(parse_text("report " + std::string{options} + ';'), 1) << options;
    // The log is put in small letters first, because a name may be logged in capitals.
    EXPECT_THAT(lower_case(take_log()), Not(HasSubstr("hunter"))) << options;
  }
  parse_text("report report=a(read=secret) ls=x;");
  // The mask is shorter than the password, so the caret is placed by the masked line: under the x
  // in column 30, not in its original column 33.
  EXPECT_THAT(take_log(), testing::EndsWith("  report report=a(read=***) ls=x;\n"
                                            "                               ^\n"));
}

TEST_F(ParserErrorsTest, MangledStatementsLeakNothing) {
  // Blanks stand between the tokens, so that splitting at them gives words that can be dropped or
  // added one by one.
  const std::string correct =
      "report data = sales ( where = ( 1 ) ) outrept = a.b formchar ( 1 to 2 ) = 'ab' ; "
      "column a , ( 'h' x1 - x2 ) b = c ; define x1 - x2 / sum style ( column ) = s { a = b } ; "
      "break after a / style = [ a = b ] font = 'f' ; compute before _page_ / left ; x ; endcomp ; "
      "compute b / char ; y ; endcomp ; by descending w ; line a 8. ; ";
  std::vector<std::string> words;
  std::istringstream text{correct};
  for (std::string word; text >> word;) words.push_back(word);

  // This first parse lets what outlives a model be allocated before the blocks are counted.
  parse_text(correct);
  discard();
  const std::size_t before = live_blocks();
  std::mt19937 random{1};
  for (int round = 0; round < 150; ++round) {
    std::string mangled;
    for (const std::string& word : words) {
      // Of 40 chances, 0 puts a random word before this one and 1 drops it, while the other 38
      // leave it alone.
      const auto fate = random() % 40;
      if (fate == 0) (mangled += words[random() % words.size()]) += ' ';
      if (fate != 1) (mangled += word) += ' ';
    }
    parse_text(mangled);
    discard();
    ASSERT_EQ(live_blocks(), before) << mangled;
  }
}

}  // namespace
}  // namespace vyx::test
