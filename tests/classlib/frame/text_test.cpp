// The routines on blank-padded texts.
#include "classlib/frame/text.h"

#include "hostif/services/kernel.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using TextTest = HostTest;

TEST_F(TextTest, ComparisonsAnswerThePositionOfTheFirstDifference) {
  // The answers are the place of the first difference, counted from 1 and negative when the first
  // text is lower, with case folded and then exact. The shorter text counts as padded with blanks:
  // AB against ABC differs at 3, and a tab sorts below the padding. The byte C3 ranks above z, so
  // bytes compare unsigned.
  const std::tuple<std::string_view, std::string_view, int, int> cases[] = {
      {"abc", "ABC  ", 0, 1}, {"AB", "ABC", -3, -3}, {"ABD", "ABC", 3, 3},
      {"A \t", "A", -3, -3},  {"", "  ", 0, 0},      {"\xC3", "z", 1, 1}};
  for (const auto& [a, b, folded, exact] : cases) {
    EXPECT_EQ(wzstcmn(a, b), folded) << a;
    EXPECT_EQ(wzstcom(a, b), exact) << a;
  }
  EXPECT_TRUE(wzsteqn("List", "LIST"));
  EXPECT_FALSE(wzsteqn("LIST", "LIST "));
}

TEST_F(TextTest, ADoubleByteSessionComparesThroughTheHost) {
  DoubleByteState state{.level = 1};
  session.block().encoding->double_byte = &state;
  session.provide(wzsxcmn, [](std::string_view, std::string_view) { return 42; });
  session.provide(wzsxeqn,
                  [](std::string_view, std::string_view, DoubleByteState*) { return true; });
  EXPECT_EQ(wzstcmn("a", "a"), 42);
  EXPECT_TRUE(wzsteqn("a", "b"));
  // The provided routine would answer true, so false here means that unequal lengths are settled
  // without it.
  EXPECT_FALSE(wzsteqn("a", "ab"));
  // The state ends with this test while the session's block goes on, so the pointer must not stay
  // behind.
  session.block().encoding->double_byte = nullptr;
}

TEST_F(TextTest, ANumberThatDoesNotFitBecomesAsterisks) {
  // INT64_MIN has no positive counterpart, so turning its sign before taking the digits would
  // overflow.
  const std::pair<std::int64_t, std::string_view> cases[] = {
      {7, "  7"}, {123, "123"}, {-12, "-12"}, {1234, "***"}, {-123, "***"}, {INT64_MIN, "***"}};
  for (const auto& [value, expected] : cases) {
    std::string field(3, '?');
    EXPECT_EQ(failed(wzclchr(value, field)), expected == "***");
    EXPECT_EQ(field, expected);
  }
}

TEST_F(TextTest, JustifyingMovesTheTextWithinItsField) {
  // In a field of 8 the text of 3 goes to 8 - 3 = 5 for r and to 5 / 2 = 2 for C, while X leaves
  // it at 1.
  const std::tuple<char, std::string_view, int> cases[] = {
      {'L', "A B     ", 0}, {'r', "     A B", 5}, {'C', "  A B   ", 2}, {'X', " A B    ", 1}};
  for (const auto& [mode, expected, offset] : cases) {
    std::string field = " A B    ";
    EXPECT_EQ(wzstjls(field, mode), (Extent{offset, 3}));
    EXPECT_EQ(field, expected);
  }
  for (const std::size_t blanks : {0, 7, 8, 17})
    EXPECT_EQ(wzstrip("a b" + std::string(blanks, ' ')), 3);
}

TEST_F(TextTest, QuotesComeOffInPlace) {
  const std::tuple<std::string, std::string_view, int> cases[] = {{"'A''B'", "A'B", 3},
                                                                  {"\"it's\"", "it's", 4},
                                                                  {"''''", "'", 1},
                                                                  {"''", "", 0},
                                                                  {"'", "", -1}};
  for (auto [text, expected, length] : cases) {
    // A lone quote gives -1, while an empty quoted text gives 0.
    EXPECT_EQ(wzstrpq(text), length);
    EXPECT_EQ(text.c_str(), expected);
  }
}

TEST_F(TextTest, MovesMayOverlapAndTranslationsCheckTheirMode) {
  std::string text = "abcde";
  // The target starts inside the source: a plain forward byte copy would give aaaa where aabc is
  // wanted. The target is one byte longer, and that byte becomes a blank.
  vzmp(std::string_view{text}.substr(0, 3), std::span{text}.subspan(1));
  EXPECT_EQ(text, "aabc ");
  must(wztxxlt(Translation::upper, text, text));
  EXPECT_EQ(text, "AABC ");
  EXPECT_EQ(wztxxlt(Translation{5}, text, text), Status::bad_translation);
}

}  // namespace
}  // namespace vyx::test
