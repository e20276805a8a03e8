// Statistic keywords and the one instance that knows them.
#include "hostif/model/statistic_names.h"

#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using StatisticNamesTest = HostTest;

TEST_F(StatisticNamesTest, KeywordsKeepTheNumbersThatStoredReportsHold) {
  const Owned names{must(StatisticNames::get_inst(manager()))};
  const std::pair<std::string_view, int> cases[] = {{"N", 1},    {"MEAN", 4},  {"STDERR", 10},
                                                    {"P50", 27}, {"MODE", 32}, {"P80", 39}};
  for (const auto& [keyword, number] : cases) {
    EXPECT_EQ(must(names.name(Statistic{number})), keyword);
    EXPECT_EQ(must(names.number(keyword)), Statistic{number});
  }
  EXPECT_EQ(must(names.number("mean  ")), Statistic::mean);
  EXPECT_EQ(must(names.append("sales.", Statistic::sumwgt)), "sales.SUMWGT");
  EXPECT_EQ(must(names.translate("Sum")), "Sum");
}

TEST_F(StatisticNamesTest, WhatIsNoStatisticIsRefused) {
  const Owned names{must(StatisticNames::get_inst(manager()))};
  EXPECT_EQ(names.number("").status, Status::not_found);
  EXPECT_EQ(names.send(Method::number, "mean", named(Attr::ignore_case, CountFlag{false})),
            Status::not_found);
  for (const int number : {-1, 0, 40}) {
    EXPECT_EQ(names.name(Statistic{number}).status, Status::index_out_of_range);
    EXPECT_EQ(names.append("x.", Statistic{number}).status, Status::index_out_of_range);
  }
}

TEST_F(StatisticNamesTest, TheInstanceIsSharedAndGoesWithItsLastHolder) {
  const StatisticNames first = must(StatisticNames::get_inst(manager()));
  EXPECT_EQ(must(StatisticNames::get_inst(manager())), first);
  must(first.destroy());
  EXPECT_EQ(must(first.statistic_count()), 39);
  must(first.destroy());
  EXPECT_EQ(live_blocks(), 0);

  fail_each_allocation([&] { return TRY(StatisticNames::get_inst(manager())).destroy(); });
  EXPECT_FALSE(must(manager().make<StatisticNames>())) << "`new` makes no object";
}

}  // namespace
}  // namespace vyx::test
