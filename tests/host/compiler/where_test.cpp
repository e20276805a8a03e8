// WHERE expressions on the observations of a data set.
#include "hostif/services/data_sets.h"
#include "tests/support/compute_fixture.h"

namespace vyx::test {
namespace {

using ::testing::HasSubstr;

// Every test starts with four observations and no WHERE in force. West has no units, and the last
// row has neither region nor day, so comparisons with missing values are covered.
class WhereTest : public ComputeTest {
 protected:
  WhereTest() {
    const std::string path = directory.write("sales.csv",
                                             "region,Units Sold,day\n"
                                             "East,10,2024-01-31\n"
                                             "West,,2024-02-01\n"
                                             "Eastern,30,2024-03-01\n"
                                             ",40,\n");
    sales = must(xoopen({.path = path}));
  }
  ~WhereTest() override { must(xoclose(sales, Closing::discard)); }

  // Counts the observations that the current WHERE expression lets through.
  std::int64_t observations() { return xoinfo(sales).observations; }

  DataSet* sales;
};

TEST_F(WhereTest, OnlyMatchingObservationsRemain) {
  // Missing sorts below every number, so 'Units Sold'n < 20 takes both 10 and the empty value of
  // West. The fourth case takes West and Eastern by day and the last row by its missing region.
  const std::pair<std::string_view, int> cases[] = {{"REGION = 'East'", 1},
                                                    {"region =: 'East' and 'units sold'n > 10", 1},
                                                    {"'Units Sold'n < 20", 2},
                                                    {"day >= '2024-02-01'd or missing(region)", 3},
                                                    {"upcase(region) in ('WEST', 'EAST')", 2},
                                                    {"0", 0},
                                                    {" ", 4}};
  for (const auto& [expression, count] : cases) {
    // Each expression replaces the one before it: after 0 has left nothing, the blank one brings
    // back all four.
    must(xowhere(sales, expression));
    EXPECT_EQ(observations(), count) << expression;
  }
  EXPECT_EQ(take_log(), "");
}

TEST_F(WhereTest, AFaultyExpressionLeavesTheEarlierChoice) {
  // This leaves one observation, the count that must still hold after each refused expression.
  must(xowhere(sales, "region = 'West'"));
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"regio = 'East'", "regio is not in the data set"},
      {"region > 1", "is a number"},
      {"region", "region is a text"},
      {"day >", "error:"},
      {"day > 0; day = 1", "one expression"},
      {"day > 0 then", "one expression"}};
  for (const auto& [expression, message] : cases) {
    EXPECT_EQ(xowhere(sales, expression), Status::bad_where) << expression;
    EXPECT_THAT(take_log(), HasSubstr(message)) << expression;
    EXPECT_EQ(observations(), 1);
  }
}

TEST_F(WhereTest, ComputeBlocksAreNotDisturbed) {
  // The block has a variable region of its own, with the same name as a column of the data set.
  ASSERT_EQ(compile({"r + 1; region = 'mine';"}), 0);
  run();
  must(xowhere(sales, "region ne 'West'"));
  EXPECT_EQ(value("region"), "'mine'");
  // The second run brings r to 2 only if neither the compiled block nor its variables were touched
  // by the WHERE expression.
  run();
  EXPECT_EQ(value("r"), "2");
}

}  // namespace
}  // namespace vyx::test
