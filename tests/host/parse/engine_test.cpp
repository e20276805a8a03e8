// The generated tables, and the engine on the compute-block grammar with routines that do nothing.
#include <random>

#include "generated/compute_grammar.h"
#include "generated/statement_grammar.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

// A macro, since its argument is a namespace, which no function or template can take. The two
// counts held in pc come first, then the lengths of the seven arrays; the expected numbers below
// follow this order.
#define SIZES(grammar)                                                                      \
  std::vector<std::size_t> {                                                                \
    grammar::pc.terminals, grammar::pc.classes, std::size(grammar::prsndx),                 \
        std::size(grammar::prdndx), std::size(grammar::symtbl), std::size(grammar::prdlst), \
        std::size(grammar::instbl), std::size(grammar::actmap), std::size(grammar::argtbl)  \
  }

TEST(Tables, HaveTheSizesOfBothLanguages) {
  const auto statement = SIZES(statement_grammar), compute = SIZES(compute_grammar);
  EXPECT_THAT(statement, testing::ElementsAre(231, 19, 147, 461, 1453, 1375, 131, 228, 182));
  EXPECT_THAT(compute, testing::ElementsAre(167, 23, 364, 730, 927, 2324, 244, 319, 436));
}

class EngineTest : public HostTest {
 protected:
  EngineTest() {
    // Every routine but one succeeds without effect, so the tests see the syntax alone. The
    // exception has to stay: its status flag lets a statement end at a token such as THEN, with no
    // semicolon.
    xsstmti(block, xttk.entry(), [](ParseTableBlock& tables, const Token&, Action action) {
      const auto routine = static_cast<BlockRoutine>(action.routine);
      if (routine == BlockRoutine::end_after_token) tables.status |= kEndsAfterToken;
      return Status::ok;
    });
  }

  /// The last token of each statement, after a "!" when the statement had an error.
  std::string parse(std::string_view text) {
    xsopen("t.rep", text);
    std::string ends;
    while (xttkst(xtanch()) == StatementStart::plain) {
      // After an error too, the current token is where the statement ended. At the end of the text
      // that token adds no characters, so a last statement without its semicolon leaves a bare
      // "!".
      if (xsstmt(block) != Status::ok) ends += '!';
      ends += xttkcur(xtanch()).text;
    }
    return ends;
  }

  // A copy, so the status bits that a parse sets do not reach the generated tables or another
  // test.
  ParseTableBlock block = compute_grammar::pc;
};

// THEN, ELSE, the bracket that closes WHEN, a label's colon and OTHERWISE each end a statement of
// their own, so "if a then b=1;" gives "then" and ";".
TEST_F(EngineTest, SuppliesTheEndOfAStatementThatGovernsAnother) {
  EXPECT_EQ(parse("if a then b=1; else ; select; when (1,2) top: x+1; otherwise; end;"),
            "then;else;;):;otherwise;;");
  EXPECT_EQ(take_log(), "");
}

TEST_F(EngineTest, NoWordIsReserved) {
  for (const auto* text :
       {"end = 1;", "if = then + else;", "stop + 1;", "length(2) = max(min, 1) min max;",
        "do while = 1 to to by by;", "x = sum(of a1-a3, of);", "if +x;", "else = not;",
        "length a $8. default 8;", "array a{3} (2*0 1);"}) {
    EXPECT_EQ(parse(text), ";") << text << '\n' << take_log();
  }
}

TEST_F(EngineTest, ASyntaxErrorIsToldOnceAndEndsWithItsStatement) {
  // The stray brackets after the "*" add no second error, and z = 1 parses cleanly between two
  // faulty statements.
  EXPECT_EQ(parse("x = (a + * b ) ) );\ny = (1;\nz = 1;\nw = 2"), "!;!;;!");
  EXPECT_EQ(take_log(),
            "t.rep:1:10: error: Expected a name, a quoted text, a number, INPUT, NOT, PUT, _NEW_, "
            "\"(\", \"+\", \"-\", \"^\" or \"~\", but found \"*\".\n"
            "  x = (a + * b ) ) );\n"
            "           ^\n"
            "t.rep:2:7: error: Expected an operator or \")\", but found \";\".\n"
            "  y = (1;\n"
            "        ^\n"
            "t.rep:4:6: error: Expected an operator or \";\", but the text ends here.\n"
            "  w = 2\n"
            "       ^\n");
}

TEST_F(EngineTest, TenThousandBracketsAreOneShortError) {
  EXPECT_EQ(parse("x = " + std::string(10000, '(') + "1; y = 2;"), "!;;");
  const std::string log = take_log();
  EXPECT_THAT(log, HasSubstr("error: The brackets are nested too deeply."));
  // The source line alone has over 10,000 characters, so this fails if the message quotes it
  // whole.
  EXPECT_LT(log.size(), 500);
  EXPECT_EQ(parse("x = " + std::string(100, '(') + "1" + std::string(100, ')') + ';'), ";");
}

TEST_F(EngineTest, RepairGetsThroughAnyJumbleOfTokens) {
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random{1};
  for (int round = 0; round < 100; ++round) {
    std::string text;
    for (int n = 0; n < 10; ++n)
      (text += block.terminal_text(1 + random() % block.terminals)) += ' ';
    // The first semicolon closes whatever the jumble left open. A "!" between the last two would
    // mean that x = 1 was still read as part of the error.
    EXPECT_THAT(parse(text + "; x = 1;"), testing::EndsWith(";;")) << text;
  }
}

}  // namespace
}  // namespace vyx::test
