// Statement text written through a listing line.
#include "classlib/frame/listing_line.h"
#include "classlib/frame/source_lines.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using namespace classlib;
using Lines = std::vector<std::string>;

class ListingTest : public HostTest {
 protected:
  template <class Write>
  Lines listed(int width, Write write) {
    Lines lines;
    const auto take = [&](std::string_view text) { lines.emplace_back(text); };
    ListingLine line;
    must(initline(session.pool(), line, lines_to(take, width)));
    write(line);
    if (!line.buffer.empty()) writeln(line);
    return lines;
  }

  Lines source(int width, const Lines& texts) {
    const Owned list{must(manager().make<SourceList>())};
    for (const std::string& text : texts) must(addsrc(list, text));
    return listed(width, [&](ListingLine& line) { must(listsrc(list, line)); });
  }
};

TEST_F(ListingTest, OnlyAQuotedTextLongerThanALineIsSplitAndOnlyWhereItReadsBack) {
  struct Case {
    int width;
    std::vector<std::string_view> pieces;
    Lines expected;
  };
  const Case cases[] = {
      // A token that is not quoted cannot be split, and is a line of its own.
      {5, {"ab", "cde", "f", "0123456789x"}, {"abcde", "f", "0123456789x"}},
      {0, {"ab", "cde", "f", "0123456789x"}, {"ab", "cde", "f", "0123456789x"}},
      {5, {"0123456789x", "y"}, {"0123456789x", "y"}},
      // A quoted text ends a line after a character of its own...
      {5, {R"("abcdefgh" )"}, {R"("abcd)", "efgh", R"(" )"}},
      // ...or after a quote and its double, but not between them nor after the opening quote...
      {4, {R"("""""""" )"}, {R"(""")", R"("""")", R"(" )"}},
      // ...nor after the closing quote, which keeps its suffix, nor within a character.
      {9, {"'abcdefg'n"}, {"'abcdefg", "'n"}},
      {3, {"\"a\xC3\xA9\" "}, {"\"a", "\xC3\xA9", "\" "}},
  };
  for (const auto& [width, pieces, expected] : cases) {
    SCOPED_TRACE(pieces.front());
    EXPECT_EQ(listed(width,
                     [&](ListingLine& line) {
                       for (const std::string_view piece : pieces) writeln(line, piece);
                     }),
              expected);
  }
  // A piece that lies within quotes may be split from its start.
  EXPECT_EQ(listed(3, [](ListingLine& line) { write_quoted_text(line, R"(ab""cd)", '"'); }),
            (Lines{"ab", R"(""c)", "d"}));
}

TEST_F(ListingTest, HeaderTextsComeInStatementOrderWithTheirQuotesDoubled) {
  const auto headers = must(manager().make<HeaderList>());
  for (const std::string_view text : {"last", "6\" nails"}) {
    must(headers.add(must(manager().make<Header>(named(Attr::text, text)))));
  }
  const auto write = [&](ListingLine& line) { must(listhdrs(line, headers)); };
  EXPECT_EQ(listed(40, write), Lines{R"("6"" nails" "last" )"});
  EXPECT_EQ(listed(12, write), (Lines{R"("6"" nails" )", R"("last" )"}));
}

TEST_F(ListingTest, SourceIsSpacedAnewAStatementToALine) {
  EXPECT_EQ(source(40, {"x=max( a ,b )+1;y", "= 'a;b' ; line @5 x"}),
            (Lines{"x = max(a, b) +1;", "y = 'a;b';", "line @5 x "}));
  const std::string literal = '\'' + std::string(300, 'a') + '\'';
  EXPECT_EQ(source(256, {"t=" + literal + ";"}),
            (Lines{"t = ", literal.substr(0, 256), literal.substr(256) + ";"}));
  const std::string number = '1' + std::string(99, '0');
  EXPECT_EQ(source(20, {"d=" + number + ";"}), (Lines{"d = ", number + ";"}));
}

}  // namespace
}  // namespace vyx::test
