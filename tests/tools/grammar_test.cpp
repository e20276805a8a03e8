// Reading the actions of a grammar, and packing their argument lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hostif/parse_tables.h"
#include "tests/support/host_fixture.h"
#include "tools/grammar.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

tools::Grammar read(const std::string& text) {
  std::istringstream stream{"%routines Routine\n%classes <END>\n" + text};
  return tools::read_grammar(stream);
}

TEST(Grammar, ActionsTakeNumbersAndEnumerators) {
  const tools::Grammar grammar =
      read("start: @pick(Kind::name,-3) A @pick(2) <END> @pick(Kind::name,\n    -3) $$$\n");
  ASSERT_EQ(grammar.actions.size(), 2u);  // the same call is one action, on one line or two
  EXPECT_EQ(grammar.actions[0].routine, "pick");
  EXPECT_THAT(grammar.actions[0].arguments, testing::ElementsAre("Kind::name", "-3"));
  EXPECT_THAT(grammar.actions[1].arguments, testing::ElementsAre("2"));
}

TEST(Grammar, RefusesActionsThatAreNotNamed) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"start: @7(1) <END> $$$\n", "not a name"},
      {"start: @pick(name) <END> $$$\n", "not a number"},
      {"start: @pick(Kind::) <END> $$$\n", "not a number"},
      {"start: @pick(::name) <END> $$$\n", "not a number"},
      {"start: @pick(Kind::name-1) <END> $$$\n", "not a number"},
  };
  for (const auto& [text, problem] : cases) {
    try {
      read(text);
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(problem)) << text;
    }
  }
}

// A number in place of an enumerator would compile whatever it stood for.
TEST(Grammar, BothGrammarsNameEveryArgument) {
  for (const char* grammar : {"statement.grammar", "compute.grammar"}) {
    std::ifstream text{source_directory() / "classlib" / "lang" / grammar};
    ASSERT_TRUE(text) << grammar;
    for (const tools::RoutineCall& call : tools::read_grammar(text).actions) {
      for (const std::string& argument : call.arguments) {
        EXPECT_THAT(argument, HasSubstr("::")) << grammar << ": an argument of @" << call.routine;
      }
    }
  }
}

TEST(Grammar, RefusesActionsWithoutTheirEnum) {
  std::istringstream stream{"%classes <END>\nstart: @pick <END> $$$\n"};
  EXPECT_THROW(tools::read_grammar(stream), std::runtime_error);
}

// Lists as the generated header gives them, each counted, one for each action.
constexpr std::int16_t kLists[] = {2, 1, 1, 0, 1, 5, 2, 1, 1, 1, 5, 2, 1, 2};
constexpr std::size_t kActions = 6;
constexpr auto kPacked = pack_arguments<kActions, packed_length<kActions>(kLists)>(kLists);

TEST(Grammar, PacksEqualArgumentListsOnce) {
  // (1 1) at 0; none; (5) at 3; (1 1) again; (5) again; (1 2) at 5.
  EXPECT_THAT(kPacked.argndx, testing::ElementsAre(0, kNoArguments, 3, 0, 3, 5));
  EXPECT_THAT(kPacked.argtbl, testing::ElementsAre(2, 1, 1, 1, 5, 2, 1, 2));
}

}  // namespace
}  // namespace vyx::test
