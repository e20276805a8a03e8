// The tokenizer: lexical rules, pushed lines, and the places of errors.
#include "hostif/services/tokenizer.h"

#include "hostif/services/parsing.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using enum TokenKind;

class TokenizerTest : public HostTest {
 protected:
  Token first_token(std::string_view text) {
    xsopen("t.rep", text);
    return xttknx(stream);
  }

  /// The tokens that are left, with "|" after each.
  std::string rest() {
    std::string texts;
    while (!xttknx(stream).at_end()) (texts += xttkcur(stream).text) += '|';
    return texts;
  }

  // Moves on before it compares, so the current token is never a match, and a word that is not
  // found puts the error at the end of the input. Which message is logged does not matter, as the
  // tests look at the place.
  std::string error_at(std::string_view word) {
    while (!xttknx(stream).is(word) && !xttkcur(stream).at_end()) {
    }
    log_error_at(xttkcur(stream), Msg::nested_too_deeply);
    return take_log();
  }

  TokenStream* stream = xtanch();
};

TEST_F(TokenizerTest, KnowsEachKindOfTokenAndItsValue) {
  // Dates count days from 1 January 1970 and datetimes count seconds: 1 March 2000 is 10957 + 31 +
  // 29 = 11017, and one minute into 2 January is 86400 + 60. A time is the seconds since midnight,
  // 3600 + 120 + 3.5. Invalid tokens keep their text and have the number 0.
  const std::tuple<std::string_view, TokenKind, double> cases[] = {
      {"_x1", name, 0},
      {"'it''s'", string, 0},
      {"\"Origin State\"N", name_literal, 0},
      {"units.sum", compound, 0},
      {"'a b'n.mean", compound, 0},
      {"COMMA8.2", format, 0},
      {"$10.", format, 0},
      {"$varying.", format, 0},
      {"007", integer, 7},
      {"8.", number, 8},
      {".5e-1", number, 0.05},
      {"'02jan1970'd", date, 1},
      {"'1969-12-31'D", date, -1},
      {"'01MAR2000'd", date, 11017},
      {"'1:02:03.5't", TokenKind::time, 3723.5},
      {"'02JAN1970:00:01'dt", datetime, 86460},
      {"'1.0'b", bit_string, 0},
      {";", statement_end, 0},
      {"é", symbol, 0},
      {"'29FEB2023'd", invalid, 0},
      {"'01XYZ2023'd", invalid, 0},
      {"'12:60't", invalid, 0},
      {"1e999", invalid, 0},
      {"/* open", invalid, 0},
  };
  for (const auto& [text, kind, value] : cases) {
    const Token token = first_token(text);
    // Comparing the text as well shows that the whole input became one token.
    EXPECT_EQ(std::tuple(token.text, token.kind, token.number), std::tuple(text, kind, value));
  }
  EXPECT_TRUE(is_missing(first_token(".").number));
}

TEST_F(TokenizerTest, SplitsTokensThatTouch) {
  xsopen("t.rep", "\xEF\xBB\xBFx<=-1e2**y/*;*/||'a'and z$8 a--b 1e 'open;");
  // The byte order mark and the comment vanish, with the semicolon inside it. "$8" without a point
  // is no format, "1e" without digits is no number, and a quote that is never closed becomes a
  // token by itself, so the semicolon after it still counts.
  EXPECT_EQ(rest(), "x|<=|-|1e2|**|y||||'a'|and|z|$|8|a|-|-|b|1|e|'|open|;|");
}

TEST_F(TokenizerTest, QuotedTextsLoseTheirQuotesAndLineEnds) {
  // A doubled quote becomes one, the other kind of quote is kept, and the line end inside the text
  // is dropped.
  EXPECT_EQ(xtokstr(first_token("'it''s \"so\r\n\" long'")), "it's \"so\" long");
  EXPECT_EQ(xtoknam(first_token("'a''b'n"), NameCase::upper), "A'B");
  EXPECT_THAT(znamdiv("'a.b'n.sum"), testing::ElementsAre("a.b", "sum"));
}

TEST_F(TokenizerTest, PushedLinesAreReadLastFirstAndLeaveTheSourceWhereItWas) {
  first_token("one two");
  xttpshi(stream);
  for (const auto* line : {"c;", "top: b"}) xttpsh(stream, line);
  // With the labels option, the xttkst call below takes "top:" off as a label, which xttklab then
  // returns, and stands at "b".
  xttksp(stream, TokenOption::labels, true);
  EXPECT_EQ(xttkst(stream), StatementStart::plain);
  EXPECT_EQ(xttklab(stream), "top");
  EXPECT_EQ(rest(), "c|;|");
  // The pushed lines end like a text of their own. The source goes on after xttpshe, with "one" as
  // the current token again.
  EXPECT_EQ(xttkst(stream), StatementStart::end_of_input);
  xttpshe(stream);
  EXPECT_EQ(xttkcur(stream).text, "one");
  EXPECT_EQ(rest(), "two|");
}

TEST_F(TokenizerTest, CapturedTextKeepsItsPlaceInTheFile) {
  first_token("skip\n  a =\n\t'é' /* why */ + b; after");
  std::string captured;
  // Capture starts at the current token, so "skip" is left out, and lasts until the call with
  // nullptr. The line end and tab before the quoted text come out as one blank.
  xttkrs(stream, &captured);
  xttkdr(stream);
  xttkrs(stream, nullptr);
  EXPECT_EQ(captured, "a = 'é' /* why */ + b;");
  xsclose();

  xttpshi(stream);
  xttpsh(stream, captured);
  // The place is that of the file, not of the captured string, although the file is closed. The
  // tab and the é count as one column each, which puts b in column 18.
  EXPECT_EQ(error_at("b"),
            "t.rep:3:18: error: The brackets are nested too deeply.\n"
            "   'é' /* why */ + b; after\n"
            "                   ^\n");
  EXPECT_EQ(rest(), ";|");
  xttpshi(stream);
  xttpsh(stream, "typed in");
  // Text that did not come from a file has no name to give, so the place is a line and column of
  // the pushed text.
  EXPECT_THAT(error_at("in"), testing::StartsWith("line 1, column 7: error:"));
}

TEST_F(TokenizerTest, APlaceIsRightInWhateverOrderPlacesAreAskedFor) {
  first_token("a\n  é b\n\n   c é d");
  std::vector<Token> tokens{xttkcur(stream)};
  while (!xttknx(stream).at_end()) tokens.push_back(xttkcur(stream));
  const auto place = [&](std::size_t index) {
    log_error_at(tokens.at(index), Msg::nested_too_deeply);
    const std::string log = take_log();
    return log.substr(0, log.find(": error"));
  };
  // The order goes forwards, backwards and twice to the same token, so a place worked out from the
  // one before it has to cope with all three.
  for (const std::size_t index : {2, 5, 0, 4, 4, 1, 3}) {
    const std::string_view expected[] = {"t.rep:1:1", "t.rep:2:3", "t.rep:2:5",
                                         "t.rep:4:4", "t.rep:4:6", "t.rep:4:8"};
    EXPECT_EQ(place(index), expected[index]);
  }
}

}  // namespace
}  // namespace vyx::test
