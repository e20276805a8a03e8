// REP2.LIST and its reverse iterator.
#include "hostif/model/list.h"

#include "host/objects/object_system.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

/// An item with a number, and a predicate that can also fail.
struct Numbered {
  int value;
};
constexpr Method kExceeds = Method::linecnt_exceeds;
constexpr Arguments<int> kLimit{};

// The limit itself must be beaten: with 5, an item of 7 answers ok and one of 5 answers no. A
// negative limit is refused before the comparison, whatever the item holds.
Status exceeds(Call<Numbered> call) {
  if (call.at<0>(kLimit) < 0) return Status::bad_argument;
  return call.self.value > call.at<0>(kLimit) ? Status::ok : Status::no;
}

constexpr auto kNumbered =
    describe<Numbered>("NUMBERED", "BASE.OBJECT", methods(method<exceeds>(kExceeds)),
                       attributes(field(Attr::value, &Numbered::value)));

class ListTest : public HostTest {
 protected:
  ListTest() { host::define_class("TEST", kNumbered); }

  List<Object> list_of(const std::vector<int>& values) {
    const auto list = must(manager().make<List<Object>>());
    for (const int value : values) must(list.add(item(value)));
    return list;
  }

  Object item(int value) {
    return must(manager().new_instance<Object>({"Test", "Numbered"}, kAttributesFollow,
                                               named(Attr::value, value)));
  }

  static int value_of(Object object) { return must(object.get<int>(Attr::value)); }

  static std::vector<int> values_of(Collection<Object> list) {
    std::vector<int> values;
    for (const Object object : must(list.items())) values.push_back(value_of(object));
    return values;
  }
};

TEST_F(ListTest, PositionsCountFromEitherEndAndAreRemembered) {
  const auto list = list_of({1, 2, 3, 4, 5});
  EXPECT_EQ(value_of(must(list.fetch())), 5);
  // Negative positions count from the end: -4 of five items is position 2. The list remembers it,
  // and unlist, which is given no position, then takes out the 2.
  EXPECT_EQ(value_of(must(list.fetch(-4))), 2);
  EXPECT_EQ(list.fetch(0).status, Status::index_out_of_range);
  must(list.unlist());
  EXPECT_EQ(values_of(list), (std::vector{1, 3, 4, 5}));

  must(list.add(item(9), 1));
  EXPECT_EQ(must(list.current()), 1);
  must(list.fetch(-1));
  // The list is 9, 1, 3, 4, 5 here, so -2 is position 4 and two items are left from there. Asking
  // for three must remove nothing.
  EXPECT_EQ(list.remove_at(-2, 3), Status::too_few_items);
  must(list.remove_at(-2, 2));
  EXPECT_EQ(values_of(list), (std::vector{9, 1, 3}));
  // The remembered position was 5, from fetching -1; with three items left it is pulled back to
  // the last.
  EXPECT_EQ(must(list.current()), 3);
}

TEST_F(ListTest, AddingAtEitherEndOrBetweenKeepsTheOrderAsTheListGrows) {
  const auto list = list_of({});
  std::vector<int> expected;
  for (int value = 1; value <= 40; ++value) {
    // An item goes in before the one now at the position: with four items the middle is 3, between
    // the second and the third.
    const int middle = static_cast<int>(expected.size()) / 2 + 1;
    const int position = value % 3 == 0 ? 1 : value % 3 == 1 ? kAtEnd : middle;
    must(list.add(item(value), position));
    expected.insert(position == kAtEnd ? expected.end() : expected.begin() + position - 1, value);
    if (value % 7 == 0) {
      must(list.remove_at(1));
      expected.erase(expected.begin());
    }
  }
  EXPECT_EQ(values_of(list), expected);
  EXPECT_EQ(value_of(must(list.item_at(1))), expected.front());
}

TEST_F(ListTest, SearchingFindsTheFirstMatchFromAPosition) {
  const auto list = list_of({7, 1, 8, 2});
  EXPECT_EQ(value_of(must(list.search(kExceeds, 5))), 7);
  EXPECT_EQ(value_of(must(list.search_from(2, kExceeds, 5))), 8);
  EXPECT_EQ(must(list.ask<int>(Method::search, kExceeds, answer, 7)), 3) << "asked for a position";

  EXPECT_EQ(list.search(kExceeds, -1).status, Status::bad_argument);
  EXPECT_EQ(must(list.current()), 3) << "a failing test changes nothing";

  // All four items exceed 0, so nothing is found only because the search starts at 5, past the
  // end. The same variable takes the answer, and -1 replaces the 5.
  int start = 5;
  EXPECT_EQ(list.search(kExceeds, named(Attr::index, out(start)), 0).status, Status::nothing_found);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(list_of({}).search(kExceeds, 0).status, Status::nothing_found);
}

TEST_F(ListTest, FilteringSharesTheItemsAndAnswersTheLastItemsNo) {
  const auto list = list_of({7, 1, 8, 2});
  // The value and the status answer separately: 7 and 8 exceed 5, which makes 2, while the last
  // item does not, which makes the status no.
  const Result<int> count = list.count(kExceeds, 5);
  EXPECT_EQ(*count, 2);
  EXPECT_EQ(count.status, Status::no);
  fail_each_allocation([&] {
    const auto selected = TRY(list.select_from(kExceeds, 5));
    const auto rejected = TRY(list.reject(kExceeds, 5));
    EXPECT_EQ(values_of(selected), (std::vector{7, 8}));
    EXPECT_EQ(values_of(rejected), (std::vector{1, 2}));
    return Status::ok;
  });
}

TEST_F(ListTest, AReverseIteratorOnlyGoesBackwards) {
  const auto walk = must(list_of({1, 2, 3}).new_reverse_iterator());
  std::vector<int> seen;
  // A new iterator already stands on the last item, so the item is read before the first step
  // back; stepping first would miss the 3.
  do seen.push_back(value_of(must(walk.current())));
  while (walk.prev() == Status::ok);
  EXPECT_EQ(seen, (std::vector{3, 2, 1}));
  EXPECT_TRUE(must(walk.at_start()));
  EXPECT_TRUE(must(must(list_of({}).new_reverse_iterator()).at_start()));
  EXPECT_THROW(ignore(walk.send(Method::next)), host::FatalExit);
}

TEST_F(ListTest, AWalkSurvivesChangesToItsList) {
  const auto list = list_of({1, 2, 3, 4, 5});
  std::vector<int> seen;
  // The list becomes 0 1 2 3 4 5, then 0 1 3 4 5, then 0 1 3 40 5, then 1 3 40 5. The walk must
  // not show the 1 again when it is pushed along, nor skip the 3 when the 2 goes, and it must meet
  // the 40.
  must(for_each(list, [&](Object object) {
    seen.push_back(value_of(object));
    switch (seen.back()) {
      case 1: return list.add(item(0), 1);
      case 2: return list.remove_item(object);
      case 3: return list.replace_at(4, item(40));
      default: return list.remove_at(1);
    }
  }));
  EXPECT_EQ(seen, (std::vector{1, 2, 3, 40, 5}));
}

}  // namespace
}  // namespace vyx::test
