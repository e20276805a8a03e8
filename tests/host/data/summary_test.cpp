// Classes, groups, crossings, BY groups and subsets.
#include <map>
#include <random>

#include "tests/host/data/summary_fixture.h"

namespace vyx::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Checks how observations fall into classes and groups, in what order these come, and what
// filters, BY variables, user formats and exclusions leave of them. Each test loads a few rows,
// builds a request, runs it and mostly compares groups(), a single string in which order, labels
// and values all count. Many tests then change the request and run again, so later expectations
// rest on the settings made earlier in the same test.
constexpr std::string_view kSales =
    "region,product,units\n"
    "West,Nuts,1\n"
    "East,Nuts,2\n"
    "West,Bolts,4\n"
    ",Nuts,64\n"
    "West,Nuts,8\n"
    "North,Bolts,16\n"
    "North,Bolts,1\n";

// Child and Teen overlap from 10 to 12, and the ranges are not listed by their starts, so the
// order of the file differs from that of the values.
constexpr std::string_view kAges =
    "name,start,end,label\n"
    "age,20,64,Working\nage,,12,Child\nage,65,,Retired\nage,10,19,Teen\n";

using SummaryTest = SummaryFixture;

TEST_F(SummaryTest, EveryOrderInBothDirections) {
  directory.write("formats.csv", "name,start,end,label\nn,1,2,low\nn,3,4,mid\nn,5,9,high\n");
  load("x\n4\n9\n1\n5\n3\n7\n");
  // The formatted order is alphabetical, the internal one follows the values, and the data order
  // follows the first appearance: 4, 9 and 1 bring mid, high and low.
  const std::tuple<Order, const char*, const char*> cases[] = {
      {Order::formatted, "high=3 low=1 mid=2", "mid=2 low=1 high=3"},
      {Order::internal, "low=1 mid=2 high=3", "high=3 mid=2 low=1"},
      {Order::data, "mid=2 high=3 low=1", "low=1 high=3 mid=2"}};
  group_by("x", {.format = code_of("n.")});
  // A reference into the vector of classes, so no class may be added while it is in use.
  ClassVariable& options = request.classes[0].options;
  for (const auto& [order, ascending, descending] : cases) {
    options.order = order;
    for (const bool reversed : {false, true}) {
      options.descending = reversed;
      run();
      EXPECT_EQ(groups(), reversed ? descending : ascending);
    }
  }
  // After the last run high is in second place. It stands for 9, 5 and 7 and carries the smallest
  // of them, not the first seen.
  EXPECT_EQ(index->values(0)[1].number, 5);

  load("x,f\nc,1\nb,5\nc,1\na,2\nd,1\n");
  // Replacing all the options also drops the numeric format, as x now holds text. In this order a
  // and c tie at 2 and come by value, though c appears first.
  options = {.order = Order::freq};
  request.frequency = variable("f");
  run();
  EXPECT_EQ(groups(), "d=1 a=2 c=2 b=5");
}

TEST_F(SummaryTest, ANumberWithoutAFormatIsClassedByValue) {
  load("x\n10\n-2\n1.001\n0\n1.002\n-0\n-10\n\n");
  // The width affects only the label: 1.001 and 1.002 both show as 1 but stay two classes, while 0
  // and -0 are one. The format 3. below merges the former.
  group_by("x", {.width = 3, .missing = true});
  run();
  EXPECT_EQ(groups(), ".=1 -10=1 -2=1 0=2 1=1 1=1 10=1");
  request.classes[0].options = {.width = 3, .order = Order::internal, .format = code_of("3.")};
  run();
  EXPECT_EQ(groups(), "-10=1 -2=1 0=2 1=2 10=1");
}

TEST_F(SummaryTest, GroupsKeepTheOrderOfTheDataAndLeaveOutMissingValues) {
  load(kSales);
  group_by("region");
  group_by("product");
  run();
  const Measure units{variable("units"), Statistic::sum};
  EXPECT_EQ(groups(units), "East/Nuts=2 North/Bolts=17 West/Bolts=4 West/Nuts=9");
  // Observations are numbered from 0; these are the two rows of West and Nuts.
  EXPECT_THAT(index->observations(3), ElementsAre(0, 4));
  EXPECT_EQ(index->left_out(), 1);
  // A key cut to its first level asks for the whole region: 1 + 4 + 8.
  EXPECT_EQ(index->statistic(must(index->add_measure(units)), index->key(3).first(1)), 13);

  // Every region now meets every product, and a crossing without observations has a missing sum,
  // not zero.
  request.complete_rows = true;
  run();
  EXPECT_EQ(groups(units),
            "East/Bolts=. East/Nuts=2 North/Bolts=17 North/Nuts=. West/Bolts=4 West/Nuts=9");
  EXPECT_TRUE(index->observations(0).empty());

  request.missing = true;
  run();
  EXPECT_EQ(total(units), 96);
}

TEST_F(SummaryTest, APercentageIsAShareOfItsAcrossColumn) {
  load(kSales);
  group_by("region");
  // Added without an entry in row_classes, so product makes no rows and can only be picked across.
  request.classes.push_back({variable("product")});
  run();
  const ClassPick bolts{1, 0}, nuts{1, 1};
  EXPECT_EQ(groups({.across = {nuts}}), "East=1 North=0 West=2");
  EXPECT_EQ(groups({variable("units"), Statistic::pctsum}),
            "East=0.0625 North=0.53125 West=0.40625");
  const Measure share{variable("units"), Statistic::pctsum, 0, {bolts}};
  // The divisor is the Bolts column alone, 4 + 16 + 1 = 21, and not the 32 units of all regions.
  EXPECT_EQ(groups(share), fmt::format("East=. North={} West={}", 17 / 21.0, 4 / 21.0));
  EXPECT_EQ(index->detail(must(index->add_measure(share)), 2), 4 / 21.0);
  // Observation 0 is Nuts and so has no share in the Bolts column.
  EXPECT_TRUE(is_missing(index->detail(must(index->add_measure(share)), 0)));
  EXPECT_TRUE(index->occurs(std::array{ClassPick{0, 0}, nuts}));
  EXPECT_FALSE(index->occurs(std::array{ClassPick{0, 0}, bolts}));
}

TEST_F(SummaryTest, AUserFormatBringsItsClasses) {
  directory.write("formats.csv", kAges);
  load("age\n11\n30\n19.5\n5\n");
  group_by("age", {.order = Order::data, .format = code_of("age."), .preloadfmt = true});
  request.complete_rows = true;
  run();
  // The labels of the format come first, in the order of its file and even when empty. 19.5 lies
  // between Teen and Working and follows as a class of its own.
  EXPECT_EQ(groups(), "Working=1 Child=2 Retired=0 Teen=0 19.5=1");

  request.classes[0].options.exclusive = true;
  request.classes[0].options.order = Order::internal;
  run();
  EXPECT_EQ(groups(), "Child=2 Teen=0 Working=1 Retired=0");
  // A value that the exclusive format rejects is not counted as left out.
  EXPECT_EQ(index->left_out(), 0);
}

TEST_F(SummaryTest, AnObservationWithTwoLabelsCountsOnceInATotal) {
  directory.write("formats.csv", kAges);
  load("town,age\nA,11\nA,5\nA,15\nB,12\n");
  group_by("town");
  group_by("age", {.format = code_of("age."), .mlf = true});
  run();
  EXPECT_EQ(groups(), "A/Child=2 A/Teen=2 B/Child=1 B/Teen=1");
  const Measure sum{variable("age"), Statistic::sum};
  // The ages 11, 5 and 15 make 31; adding up the two groups of A would count 11 twice and give 42.
  EXPECT_EQ(index->statistic(must(index->add_measure(sum)), index->key(0).first(1)), 31);
  EXPECT_EQ(total(sum), 43);
  EXPECT_EQ(total({variable("age"), Statistic::median}), 11.5);
}

TEST_F(SummaryTest, EachByGroupHasItsOwnClasses) {
  load("k,j,c\n,z,x\n1,b,y\n1,b,x\n1,a,z\n2,c,z\n");
  // k ascends and j descends, so b before a is in order. The missing k forms a BY group too.
  request.by = {{variable("k")}, {variable("j"), true}};
  group_by("c", {.order = Order::data});
  run();
  std::vector<std::string> reports;
  for (std::size_t group = 0; group < index->by_group_count(); ++group) {
    must(index->select_by_group(group));
    reports.push_back(std::to_string(index->by_observation()) + ": " + groups());
  }
  EXPECT_THAT(reports, ElementsAre("0: x=1", "1: y=1 x=1", "3: z=1", "4: z=1"));

  request.by = {{variable("c")}};
  must(summary.define(request));
  // The message counts observations from 1, while by_observation above counts from 0.
  EXPECT_THAT(explain(summary.run()), HasSubstr("not sorted by c: observation 3"));
  request.not_sorted = true;
  run();
  // Only neighbouring rows are joined, so x appears as two separate groups.
  EXPECT_EQ(index->by_group_count(), 4);
}

TEST_F(SummaryTest, ASubsetKeepsTheNumbersOfTheValues) {
  load(kSales);
  group_by("region");
  request.complete_rows = true;
  run();
  // Classes and values are numbered from 1 here, so this removes East; 99 matches no value and is
  // ignored. East must keep its number and text afterwards, and complete_rows must not bring it
  // back.
  must(summary.exclude(1, std::array<std::int64_t, 2>{1, 99}));
  must(summary.rewind());
  // Runs the summary directly, because the fixture's run would define the request again.
  must(summary.run());
  index = must(summary.index());
  EXPECT_EQ(groups(), "North=2 West=3");
  EXPECT_EQ(total({}), 5);
  EXPECT_EQ(must(summary.value_text(1, 1)), "East");
  EXPECT_EQ(summary.value_text(1, 4).status, Status::index_out_of_range);
}

TEST_F(SummaryTest, TheFilterComesBeforeTheLimit) {
  load(kSales);
  group_by("product");
  const VariableValues units = xvvalue(data, variable("units"));
  must(xofiltr(data, [&](Observation at) { return units.number(at) > 1; }));
  // The filter passes 2, 4, 64, 8 and 16, and the limit keeps the first three. Applied to the raw
  // rows, the limit would leave only 2 for Nuts.
  xolimit(data, 3);
  run();
  EXPECT_EQ(groups({variable("units"), Statistic::sum}), "Bolts=4 Nuts=66");

  must(xofiltr(data, [](Observation) { return false; }));
  run();
  EXPECT_EQ(index->group_count(), 0);
  EXPECT_EQ(total({}), 0);
}

TEST_F(SummaryTest, AWeightMustBeNumeric) {
  load(kSales);
  request.weight = variable("region");
  // define accepts the text variable; the error appears only when the summary runs.
  must(summary.define(request));
  EXPECT_THAT(explain(summary.run()), HasSubstr("region holds text"));
}

TEST_F(SummaryTest, ManySparseGroupsAgreeWithAPlainCount) {
  // The default seed is fixed, so the data are the same in every run.
  std::mt19937 random;
  std::string csv = "a,b,c\n";
  // The map sorts its keys as numbers, level by level, which is the order expected of the groups.
  // Only some of the 13,500 possible crossings can occur in 2000 rows.
  std::map<std::array<std::uint64_t, 3>, int> counts;
  for (int i = 0; i < 2000; ++i) {
    const std::array<std::uint64_t, 3> key{random() % 5, random() % 300, random() % 9};
    csv += fmt::format("{},{},{}\n", key[0], key[1], key[2]);
    ++counts[key];
  }
  load(csv);
  for (const char* name : {"a", "b", "c"}) group_by(name);
  run();
  std::string expected;
  for (const auto& [key, count] : counts)
    expected += fmt::format("{}/{}/{}={} ", key[0], key[1], key[2], count);
  EXPECT_EQ(groups(), trimmed(expected));
}

}  // namespace
}  // namespace vyx::test
