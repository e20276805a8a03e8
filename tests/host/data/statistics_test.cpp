// The statistics. The expected values were worked out in exact fractions from the textbook
// definitions, with frequencies written out as repeated observations.
#include <algorithm>
#include <map>
#include <random>

#include "tests/host/data/summary_fixture.h"

namespace vyx::test {
namespace {

using enum Statistic;

// Checks counts, sums, variances, percentiles and modes of a summary, partly against fixed tables
// and partly against a slow, direct computation on sorted values. Each test loads CSV text, fills
// the shared request, calls run and reads the results from the index that run has just set. A
// change to the request therefore needs another run before the next expectation. Several tests
// repeat their checks after group_by, so that totals over groups must equal those without groups.
constexpr std::string_view kSample =
    "g,x,f,w,tenth\n"
    "a,4,2,1.5,0.1\n"
    "b,-3,1,2,0.1\n"
    "a,10,1,0.5,0.1\n"
    "c,7,3,1,0.1\n"
    "b,,2,1,0.1\n"
    "a,7,1,0.25,0.1\n"
    "c,15,1,3,0.1\n"
    "b,2.5,1,1,0.1\n"
    "c,4,2,0.75,0.1\n"
    "a,21,1,2,0.1\n"
    "b,1,1,0.5,0.1\n";

class StatisticsTest : public SummaryFixture {
 protected:
  // The tolerance is relative, to suit the twelve or so digits of the tables: for 912.25 it is
  // about 9e-9. An expected zero would allow no difference at all.
  void expect_total(Statistic which, double expected) {
    EXPECT_NEAR(total({variable("x"), which}), expected, std::abs(expected) * 1e-11)
        << "statistic " << static_cast<int>(which);
  }
};

// Of the eleven rows one has no x, so n is 10 and nmiss 1. Its frequency is 2 and those of the
// others add up to 14, which gives 14 and 2 in the second column.
TEST_F(StatisticsTest, AllAgreeWithWorkedValuesWhetherMergedOrNot) {
  // Plain, with FREQ, with WEIGHT, and with both.
  const std::pair<Statistic, std::array<double, 4>> expected[] = {
      {n, {10, 14, 10, 14}},
      {nmiss, {1, 2, 1, 2}},
      {sum, {68.5, 90.5, 106.75, 129.75}},
      {mean, {6.85, 6.46428571429, 8.54, 7.74626865672}},
      {uss, {912.25, 1042.25, 1729, 1863}},
      {min, {-3, -3, -3, -3}},
      {max, {21, 21, 21, 21}},
      {range, {24, 24, 24, 24}},
      {std_dev, {7.01605302146, 5.93057360604, 9.52980704014, 8.12366742583}},
      {std_err, {2.21867077323, 1.5850124672, 2.69543647259, 1.9849278711}},
      {var, {49.225, 35.1717032967, 90.8172222222, 65.9939724455}},
      {cv, {102.4241317, 91.7436800935, 111.590246372, 104.872007231}},
      {css, {443.025, 457.232142857, 817.355, 857.921641791}},
      {t, {3.08743418926, 4.07838162036, 3.16831803934, 3.90254415262}},
      {prt, {0.0129831465885, 0.00130497083718, 0.0113967535149, 0.00181740382698}},
      {sumwgt, {10, 14, 12.5, 16.75}},
      {pctn, {1, 1, 1, 1}},
      {pctsum, {1, 1, 1, 1}},
      {median, {5.5, 5.5, 7, 7}},
      {q1, {2.5, 4, 2.5, 4}},
      {q3, {10, 7, 15, 15}},
      {qrange, {7.5, 3, 12.5, 11}},
      {p1, {-3, -3, -3, -3}},
      {p5, {-3, -3, -3, -3}},
      {p10, {-1, 1, -3, -3}},
      {p25, {2.5, 4, 2.5, 4}},
      {p50, {5.5, 5.5, 7, 7}},
      {p75, {10, 7, 15, 15}},
      {p90, {18, 15, 21, 21}},
      {p95, {21, 21, 21, 21}},
      {p99, {21, 21, 21, 21}},
      {mode, {4, 4, 4, 4}},
      {probt, {0.0129831465885, 0.00130497083718, 0.0113967535149, 0.00181740382698}},
      {p20, {1.75, 2.5, 1.75, 2.5}},
      {p30, {3.25, 4, 4, 4}},
      {p40, {4, 4, 4, 4}},
      {p60, {7, 7, 12.5, 7}},
      {p70, {8.5, 7, 15, 10}},
      {p80, {12.5, 10, 15, 15}},
  };
  // A statistic added without a row here stops the build.
  static_assert(std::extent_v<decltype(expected)> == kStatistics);

  load(kSample);
  for (const bool grouped : {false, true}) {
    // The class stays in the request for the whole second pass, in which the totals cover the
    // groups a, b and c.
    if (grouped) group_by("g");
    // The column number serves as two flags: bit 1 turns the frequency on and bit 2 the weight, so
    // column 3 has both.
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(column);
      // Zero means no variable. Both fields are set on every turn, which clears what the column
      // before left behind.
      request.frequency = column & 1 ? variable("f") : 0;
      request.weight = column & 2 ? variable("w") : 0;
      run();
      for (const auto& [which, values] : expected) expect_total(which, values[column]);
    }
  }
}

TEST_F(StatisticsTest, EachVarianceDivisor) {
  // The weighted sum of squares, 857.92, is divided by 13, 14, 16.75 and 15.75 in turn: the count
  // less one, the count, the sum of the weights, and that sum less one.
  const std::tuple<VarianceDivisor, double, double> expected[] = {
      {VarianceDivisor::df, 65.9939724455, 3.90254415262},
      {VarianceDivisor::n, 61.2801172708, 4.04986146091},
      {VarianceDivisor::weight, 51.219202495, 4.42979424732},
      {VarianceDivisor::wdf, 54.4712153518, 4.29552675282},
  };
  load(kSample);
  request.frequency = variable("f");
  request.weight = variable("w");
  for (const auto& [divisor, variance, t_value] : expected) {
    request.divisor = divisor;
    run();
    expect_total(var, variance);
    // The divisor reaches t through the standard error: under df it is 7.746 / sqrt(65.994 /
    // 16.75), or about 3.9025.
    expect_total(t, t_value);
  }
}

TEST_F(StatisticsTest, EachPercentileDefinitionAlsoUnderEqualWeights) {
  const Statistic percentiles[] = {p1, p10, p25, p50, p75, p95};
  // One row for each definition, with columns in the order of percentiles. For p25 of ten values
  // the rank is 2.5, between 1 and 2.5: definition 1 interpolates to 1.75, 2 takes the even rank
  // and gives 1, and 3 goes up to 2.5. Definition 4 uses rank 2.75 and gives 2.125.
  const double expected[5][6] = {
      {-3, -3, 1.75, 4, 8.5, 18},        {-3, -3, 1, 4, 10, 21},     {-3, -3, 2.5, 4, 10, 21},
      {-3, -2.6, 2.125, 5.5, 11.25, 21}, {-3, -1, 2.5, 5.5, 10, 21},
  };
  load(kSample);
  // Equal weights must change nothing. One tenth is not exact in a double, and ten of them added
  // up miss 1 slightly, so a rank that falls right on a boundary must still be recognised.
  for (const int weight : {0, variable("tenth")}) {
    for (int definition = 1; definition <= 5; ++definition) {
      SCOPED_TRACE(definition);
      request.weight = weight;
      request.percentile_definition = definition;
      run();
      for (int i = 0; i < 6; ++i) expect_total(percentiles[i], expected[definition - 1][i]);
    }
  }
}

/// The textbook percentile of sorted values, its point worked out in whole hundredths of a rank.
double textbook_percentile(const std::vector<double>& sorted, int percent, int definition) {
  const auto count = static_cast<long>(sorted.size());
  // Whole numbers keep the test for an exact rank free of rounding. Definition 4 spreads the ranks
  // over one more than the count.
  const long hundredths = (definition == 4 ? count + 1 : count) * percent;
  const long rank = hundredths / 100, beyond = hundredths % 100;
  // Ranks start at 1, and those beyond either end take the end value: 1 percent of ten values is
  // rank 0, read as the first. The list must not be empty, since clamp needs its lower limit to be
  // no greater than the upper.
  const auto x = [&](long i) { return sorted[std::clamp(i, 1L, count) - 1]; };
  switch (definition) {
    case 1:
    case 4: return x(rank) + (x(rank + 1) - x(rank)) * static_cast<double>(beyond) / 100;
    // Takes the nearest rank, and the even one when the point lies exactly halfway.
    case 2: return beyond < 50 || (beyond == 50 && rank % 2 == 0) ? x(rank) : x(rank + 1);
    case 3: return beyond == 0 ? x(rank) : x(rank + 1);
    // On an exact rank the two neighbours are averaged: the median of ten values is the mean of
    // the fifth and the sixth.
    default: return beyond == 0 ? (x(rank) + x(rank + 1)) / 2 : x(rank + 1);
  }
}

TEST_F(StatisticsTest, QuantilesOfManyTiesAgreeWithTheTextbookInAnyOrderAsked) {
  // Groups of every size up to a few hundred, of few distinct values and some missing.
  std::mt19937 random{11};
  std::map<std::string, std::vector<double>> sorted;
  std::string csv = "g,x\n";
  for (int group = 0; group < 12; ++group) {
    const std::string name = fmt::format("g{:02}", group);
    // The last group is always large; the others have at most 59 rows and may have none.
    const int size = group == 11 ? 700 : static_cast<int>(random() % 60);
    const int distinct = 1 + static_cast<int>(random() % 12);
    // Creates the entry even if no value follows, so the lookup by name also succeeds for a group
    // whose values are all missing.
    sorted[name];
    for (int i = 0; i < size; ++i) {
      if (random() % 8 == 0) {
        csv += name + ",\n";
        continue;
      }
      // Multiples of 1.5 are exact in binary, so the values survive the way through the CSV text
      // unchanged and ties stay ties.
      const double value = static_cast<double>(random() % distinct) * 1.5 - 4;
      sorted[name].push_back(value);
      csv += fmt::format("{},{}\n", name, value);
    }
  }
  for (auto& [name, values] : sorted) std::ranges::sort(values);
  load(csv);
  group_by("g");

  // The second number is the percentage for the textbook; for qrange and mode it is not used.
  const std::pair<Statistic, int> percentiles[] = {
      {p1, 1},   {p5, 5},   {p10, 10}, {p20, 20},    {q1, 25},    {p30, 30},
      {p40, 40}, {p50, 50}, {p60, 60}, {median, 50}, {p70, 70},   {q3, 75},
      {p80, 80}, {p90, 90}, {p95, 95}, {p99, 99},    {qrange, 0}, {mode, 0}};
  // All the statistics of one group are asked in turn, as the columns of a row ask for them.
  for (int definition = 1; definition <= 5; ++definition) {
    request.percentile_definition = definition;
    run();
    for (std::size_t group = 0; group < index->group_count(); ++group) {
      const auto key = index->key(group);
      // The label, not the position, ties a group of the index to its list of values.
      const std::string name{trimmed(index->values(request.row_classes[0])[key[0]].label)};
      const std::vector<double>& values = sorted.at(name);
      auto asked = std::to_array(percentiles);
      // A new order for each group shows whether one answer depends on what was asked before it.
      std::ranges::shuffle(asked, random);
      for (const auto& [which, percent] : asked) {
        SCOPED_TRACE(fmt::format("{} of {} values, statistic {}, definition {}", name,
                                 values.size(), static_cast<int>(which), definition));
        double expected = kMissing;
        if (which == mode && !values.empty()) {
          std::map<double, int> counts;
          for (const double value : values) ++counts[value];
          // The map is in ascending order and max_element returns the first of equals, so the
          // smallest of several most frequent values is expected.
          expected = std::ranges::max_element(counts, {}, [](const auto& each) {
                       return each.second;
                     })->first;
        } else if (which == qrange && !values.empty()) {
          expected = textbook_percentile(values, 75, definition) -
                     textbook_percentile(values, 25, definition);
        } else if (!values.empty()) {
          expected = textbook_percentile(values, percent, definition);
        }
        const double value =
            index->statistic(must(index->add_measure({variable("x"), which})), key);
        if (is_missing(expected))
          EXPECT_TRUE(is_missing(value));
        else
          EXPECT_NEAR(value, expected, 1e-12);
      }
    }
  }
}

TEST_F(StatisticsTest, ALargeOffsetCostsNoPrecision) {
  // In x, 500 values lie 0.1 below the mean, 500 lie 0.1 above and one is on it, so the variance
  // is 10 / 1000. Squares near 1e14 would swallow much of that. In y, doubles near 1e17 are 16
  // apart, so a plain running sum would lose each 1 that is added.
  std::string csv = "g,x,y\na,10000000.2,1e17\n";
  for (int i = 0; i < 500; ++i) csv += "a,10000000.1,1\nb,10000000.3,1\n";
  load(csv + "b,,-1e17\n");
  for (const bool grouped : {false, true}) {
    if (grouped) group_by("g");
    run();
    EXPECT_NEAR(total({variable("x"), std_dev}), 0.1, 1e-9);
    // The two huge values fall into different groups, so the small part must also survive when
    // group results are combined.
    EXPECT_EQ(total({variable("y"), sum}), 1000);
  }
}

TEST_F(StatisticsTest, WhatIsNotDefinedIsMissing) {
  load("g,x\nnone,\none,5\nsame,0.1\nsame,0.1\nsame,0.1\nzero,-1\nzero,1\n");
  group_by("g");
  run();
  // A single value has no variance, a mean of zero no cv, and equal values no t, hence no prt.
  // Three times 0.1, added and divided plainly, would give 0.10000000000000002, so the mean of
  // "same" also checks the precision.
  const std::pair<Statistic, const char*> cases[] = {
      {n, "none=0 one=1 same=3 zero=2"},      {mean, "none=. one=5 same=0.1 zero=0"},
      {var, "none=. one=. same=0 zero=2"},    {cv, "none=. one=. same=0 zero=."},
      {prt, "none=. one=. same=. zero=1"},    {median, "none=. one=5 same=0.1 zero=0"},
      {mode, "none=. one=5 same=0.1 zero=-1"}};
  for (const auto& [which, text] : cases) EXPECT_EQ(groups({variable("x"), which}), text);
}

TEST_F(StatisticsTest, UnusableFrequenciesAndWeights) {
  load("x,f,w\n1,2.9,3\n2,1,0\n4,1,-1\n8,1,\n16,0.5,1\n32,,1\n");
  request.frequency = variable("f");
  const int x = variable("x"), w = variable("w");
  run();
  // A frequency is cut to a whole number, and a row below 1 or without one drops out: 2.9 counts
  // as 2 and 0.5 as nothing, so 2 + 1 + 1 + 1 make 5.
  EXPECT_EQ(total({}), 5);
  EXPECT_EQ(total({x, sum}), 16);
  EXPECT_EQ(total({x, sum, w}), 6);
  // Zero and negative weights still count as observations but add nothing to the sum; only the row
  // with a missing weight is left out.
  EXPECT_EQ(total({x, n, w}), 4);
  EXPECT_EQ(total({x, p99, w}), 1);
  EXPECT_EQ(index->detail(must(index->add_measure({x, sum, w})), 0), 6);

  request.exclude_nonpositive_weights = true;
  run();
  EXPECT_EQ(total({x, n, w}), 2);
  // As the weight of the whole request it removes the unusable rows themselves. The one left
  // counts once here, whatever its frequency.
  request.weight = w;
  run();
  EXPECT_EQ(index->observation_count(), 1);
}

}  // namespace
}  // namespace vyx::test
