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

TEST_F(ListingTest, OnlyAPieceLongerThanALineIsSplit) {
  const auto pieces = [](ListingLine& line) {
    for (const auto* piece : {"ab", "cde", "f", "0123456789x"}) writeln(line, piece);
  };
  EXPECT_EQ(listed(5, pieces), (Lines{"abcde", "f", "01234", "56789", "x"}));
  EXPECT_EQ(listed(0, pieces), (Lines{"ab", "cde", "f", "012", "345", "678", "9x"}));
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
}

}  // namespace
}  // namespace vyx::test
