// Header texts: trimming, copying, and their links to report boxes.
#include "hostif/model/header.h"

#include "hostif/report_box.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

class HeaderTest : public HostTest {
 protected:
  Header header(std::string_view text) {
    return must(manager().make<Header>(named(Attr::text, text)));
  }
};

TEST_F(HeaderTest, TrimmingTakesAwayExpandingCharacters) {
  const std::pair<std::string_view, std::string_view> cases[] = {{"*Total*", "Total"},
                                                                 {">Year<", "Year"},
                                                                 {"-Region-/Sales", "Region/Sales"},
                                                                 {"x/-a-", "x/a"},
                                                                 {"-a-/x", "-a-/x"},
                                                                 {"-A/B-", "A/B"},
                                                                 {"--", "--"},
                                                                 {"---", "-"},
                                                                 {"><", ""},
                                                                 {"#own#", "own"},
                                                                 {"_BREAK_", "_BREAK_"},
                                                                 {"_break_", "break"},
                                                                 {"", " "}};
  for (const auto& [text, trimmed] : cases) {
    const Owned subject{header(text)};
    must(subject.trim_header('#', '/'));
    EXPECT_EQ(must(subject.trimmed_text()), trimmed) << text;
  }
  EXPECT_EQ(live_blocks(), 0);
}

TEST_F(HeaderTest, ANewTextLeavesTheTrimmedTextAsItWas) {
  const Owned subject{header("plain")};
  must(subject.trim_header(' ', '/'));
  must(subject.set_text("*a much longer text*"));
  must(subject.trim_header(' ', '/'));
  EXPECT_EQ(must(subject.text()), "*a much longer text*");
  EXPECT_EQ(must(subject.trimmed_text()), "plain");
}

TEST_F(HeaderTest, DeletingCutsLooseOnlyTheBoxesThatStillNameIt) {
  const Header subject = header("Sales");
  BoxOwner mine{.object = subject};
  BoxOwner other{.object = manager()};
  ReportBox kept{.owner = &mine}, taken_over{.owner = &other}, removed{.owner = &mine};
  for (ReportBox* box : {&kept, &taken_over, &removed, &removed}) must(subject.add_dep_box(box));
  must(subject.rem_dep_box(&removed));

  must(subject.destroy(named(Attr::delete_mark, CountFlag{true})));
  EXPECT_EQ(kept.owner, &mine) << "a header without the mark survives a marked delete";
  must(subject.destroy());
  EXPECT_EQ(kept.owner, nullptr);
  EXPECT_EQ(taken_over.owner, &other);
  EXPECT_EQ(removed.owner, &mine);
  EXPECT_FALSE(removed.dependent);
}

TEST_F(HeaderTest, AListIsCopiedForANewOwnerOrNotAtAll) {
  const auto list = must(manager().make<HeaderList>());
  for (const auto* text : {"*one*", "two"}) must(list.add(header(text)));
  must(list.trim_headers(' ', '/'));

  fail_each_allocation([&] {
    const HeaderList copy = TRY(list.copy({}, manager()));
    EXPECT_EQ(must(must(copy.item_at(1)).trimmed_text()), "one");
    EXPECT_EQ(must(must(copy.item_at(2)).trimmed_text()), "two");
    EXPECT_EQ(must(must(copy.item_at(2)).owner()), manager());
    return copy.destroy_with_items();
  });
}

}  // namespace
}  // namespace vyx::test
