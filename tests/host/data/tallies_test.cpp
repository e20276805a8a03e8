// A summary served from the tallies that the first pass over a file made is the summary of its
// observations, and one that the tallies cannot give reads the values after all.
#include <bit>
#include <functional>

#include "host/data/data_set.h"
#include "host/data/numbering.h"
#include "tests/host/data/summary_fixture.h"
#include "tests/support/tallied_sales.h"

namespace vyx::test {
namespace {

// Handed to run_on as used_by, in contrast to an empty text, after which the values of the columns
// are read. Region and product are defined as groups; units and price are only listed.
constexpr std::string_view kGroupsOnly =
    "COLUMN region product units price; DEFINE region / GROUP; DEFINE product / GROUP;";

// One request to compare. The function fills a request and a list of measures that run_on has just
// emptied, so a case can run twice without piling up measures.
struct Case {
  std::string_view what;
  bool tallied;  // whether the tallies give it all, so that no values are read
  std::function<void(SummaryRequest&, std::vector<Measure>&)> make;
};

class TalliesTest : public SummaryFixture {
 protected:
  /// Every value, group, count and statistic at every level, with the bits of each number.
  std::string everything(const std::vector<Measure>& measures) {
    // Numbers go into the text as the bits of the double, because a plain comparison hides
    // differences: 0.0 gives 0 and -0.0 gives 8000000000000000 though they are equal, and a NaN is
    // not equal even to itself.
    const auto number = [](double value) {
      return fmt::format(" {:x}", std::bit_cast<std::uint64_t>(value));
    };
    std::string text = fmt::format("{} in, {} out;", index->observation_count(), index->left_out());
    for (std::size_t c = 0; c < request.classes.size(); ++c)
      for (const ClassValue& value : index->values(static_cast<int>(c)))
        text += " " + value.label + "/" + std::string{value.text};
    std::vector<MeasureId> ids;
    // Measures are added to an index that is already built, so this is where the tallies are asked
    // for them. The ids belong to this index and must not be kept over another run.
    for (const Measure& measure : measures) ids.push_back(must(index->add_measure(measure)));
    for (std::size_t group = 0; group < index->group_count(); ++group) {
      const auto key = index->key(group);
      text += "\n";
      for (const ValueNumber value : key) text += fmt::format("{} ", value);
      // The bound is inclusive, as level is the length of a prefix of the key. A key of two
      // numbers is asked at lengths 0, 1 and 2, and length 0 is the total over all groups.
      for (std::size_t level = 0; level <= key.size(); ++level)
        for (const MeasureId id : ids) text += number(index->statistic(id, key.first(level)));
    }
    return text;
  }

  // Opens the file afresh and binds it to the summary before the request is filled and run. The
  // data set and index stay in the fixture, so checks after a call see the latest run only.
  std::string run_on(std::string_view used_by, const Case& the_case) {
    data = must(xoopen({.member = "in", .used_by = used_by}));
    must(summary.set_data_set(data));
    request = {};
    std::vector<Measure> measures;
    the_case.make(request, measures);
    run();
    return everything(measures);
  }

  // Answers for the data set that the last run_on opened, so it has to be asked before the next
  // call replaces it.
  bool read_values() const { return data->table->column(3).has_values(); }
};

TEST_F(TalliesTest, AGroupsReportIsTheSameFromTalliesAsFromTheObservations) {
  directory.write("in.csv", tallied_sales_file());
  const auto by_region_and_product = [](SummaryRequest& request) {
    // Classes are given by variable number, but row_classes holds positions in that list: 0 is
    // variable 1 and 1 is variable 2.
    request.classes = {{1}, {2}};
    request.row_classes = {0, 1};
  };
  const Statistic kMoments[] = {Statistic::sum,   Statistic::mean, Statistic::std_dev,
                                Statistic::min,   Statistic::max,  Statistic::n,
                                Statistic::nmiss, Statistic::css,  Statistic::cv,
                                Statistic::probt, Statistic::pctn, Statistic::pctsum};
  const auto moments_of = [&](std::vector<Measure>& measures,
                              const std::vector<ClassPick>& across) {
    // Twelve statistics of two variables and the plain count make 25 measures a call. They are
    // appended, so the case that calls this twice, with different picks, asks for 50.
    for (const int variable : {3, 4})
      for (const Statistic statistic : kMoments)
        measures.push_back({variable, statistic, 0, across});
    measures.push_back({0, Statistic::n, 0, across});
  };
  const Case cases[] = {
      {"groups and breaks", true,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         moments_of(measures, {});
       }},
      {"missing values are classes", true,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         request.missing = true;
         moments_of(measures, {});
       }},
      {"across, in descending order, and every row", true,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         request.classes = {{2, {.descending = true}}, {1}};
         request.row_classes = {1};
         request.complete_rows = true;
         moments_of(measures, {{0, 3}});
         moments_of(measures, {{0, 6}});
       }},
      {"a format that merges values", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         // A width of 1 leaves only the first character, so products that start alike become one
         // class value, while the tallies were made before this format was known.
         request.classes = {{1}, {2, {.width = 1, .format = code_of("$1.")}}};
         request.row_classes = {0, 1};
         moments_of(measures, {});
       }},
      {"a quantile", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         // The sum could come from tallies; the median beside it is enough to make the whole case
         // read the values.
         measures = {{3, Statistic::sum}, {3, Statistic::median}};
       }},
      {"a statistic that not every class splits", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         request.classes = {{2}, {1}};
         request.row_classes = {1};
         // The first sum is limited to one value of class 0 and the second runs over all of them,
         // so the two measures of one request are split by different classes.
         measures = {{3, Statistic::sum, 0, {{0, 1}}}, {3, Statistic::sum}};
       }},
      {"a weight", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         // The last number of the second measure is its weight variable. The mean without a weight
         // stays beside it, so both kinds are asked in one request.
         measures = {{3, Statistic::mean}, {3, Statistic::mean, 4}};
       }},
      {"each observation", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         request.each_observation = true;
         moments_of(measures, {});
       }},
      {"a frequency", false,
       [&](SummaryRequest& request, std::vector<Measure>& measures) {
         by_region_and_product(request);
         request.frequency = 3;
         moments_of(measures, {});
       }},
  };
  for (const Case& the_case : cases) {
    SCOPED_TRACE(the_case.what);
    // The run without a program text gives the expected result and must have read the values, or
    // the comparison would set tallies against tallies.
    const std::string observed = run_on("", the_case);
    EXPECT_TRUE(read_values());
    EXPECT_EQ(run_on(kGroupsOnly, the_case), observed);
    // The two flags must be opposite: a tallied case leaves the values unread, any other has read
    // them.
    EXPECT_NE(read_values(), the_case.tallied);
    // Holds for the untallied cases too, so there the values were read although tallies existed,
    // not for want of them.
    EXPECT_TRUE(data->table->tallies());
  }

  // A measure that needs the values after statistics of the tallies reads them, and the statistics
  // and the observations are then the file's.
  const Case& groups = cases[0];
  // The order matters: the group statistics come first, then a median that needs values, then the
  // observations of group 1, and last a mean asked of an index that has changed its source midway.
  const auto asked_late = [&](std::string_view used_by) {
    std::string text = run_on(used_by, groups);
    text += everything({{3, Statistic::median}});
    const auto observations = index->observations(1);
    text += fmt::format("\n{} from {}", observations.size(), observations.front());
    const Measure mean{3, Statistic::mean};
    return text + everything({mean});
  };
  const std::string observed_late = asked_late("");
  EXPECT_EQ(asked_late(kGroupsOnly), observed_late);
  EXPECT_TRUE(read_values());

  // A filter leaves out observations that the tallies hold.
  const auto filtered = [&](std::string_view used_by) {
    // The text of this first run is dropped. It leaves the data set open with its tallies made, so
    // that the filter arrives after them and the second run has to notice it.
    run_on(used_by, groups);
    must(xowhere(data, "units > 100"));
    run();
    return everything({{3, Statistic::sum}});
  };
  const std::string observed = filtered("");
  EXPECT_EQ(filtered(kGroupsOnly), observed);
}

TEST_F(TalliesTest, AColumnThatProvesToHoldTextsAfterTheGuessIsReadAgain) {
  directory.write("in.csv", tallied_sales_file());
  const Case the_case{"", false, [](SummaryRequest& request, std::vector<Measure>& measures) {
                        request.classes = {{1}};
                        request.row_classes = {0};
                        measures = {{3, Statistic::sum}, {0, Statistic::n}};
                      }};
  const std::string observed = run_on("", the_case);
  // The column late is listed among those used, and the result must still be that of a plain read.
  // No tallies are left afterwards, and variable 5 is a text.
  EXPECT_EQ(run_on("COLUMN region units late; DEFINE region / GROUP;", the_case), observed);
  EXPECT_FALSE(data->table->tallies());
  EXPECT_FALSE(must(xvname(data, 5))->is_numeric());
  EXPECT_EQ(xvvalue(data, 5).text(kLateText), "x");
}

TEST_F(TalliesTest, QuotesAndLineEndsLeaveTheCombinationsAsTheTextsAre) {
  // Groups next to each other in the file, written with and without quotes, whose bytes from the
  // first group to the end of the second are the same in some rows though their texts are not.
  std::string csv = "units,region,product\r\n";
  for (int row = 0; row < 1500; ++row) {
    // The texts are R1 and P1. From the R on, the bytes are R1",P1, the same as in the next row,
    // where the quote belongs to the region because the field does not open with one.
    csv += fmt::format("{},\"R1\",P1\r\n", row % 7);
    csv += fmt::format("{},R1\",P1\r\n", row % 5);
    csv += fmt::format("{},R1,P1\n", row % 3);
    // The doubled quote stands for one quote and the comma lies inside the field, so the region is
    // R1",P1 and the product P2.
    csv += fmt::format("{},\"R1\"\",P1\",P2\r\n", row % 11);
  }
  directory.write("in.csv", csv);
  const Case the_case{"", true, [](SummaryRequest& request, std::vector<Measure>& measures) {
                        // Product is the outer class here, though region comes first in the file.
                        // R1 with P1 collects the first and third rows of each round: 3000
                        // observations whose units add up to 4495 + 1500 = 5995.
                        request.classes = {{3}, {2}};
                        request.row_classes = {0, 1};
                        measures = {{1, Statistic::sum}, {0, Statistic::n}};
                      }};
  const std::string observed = run_on("", the_case);
  EXPECT_EQ(index->values(1).size(), 3u);  // R1, R1" and R1",P1
  EXPECT_EQ(run_on("COLUMN region product units; DEFINE region / GROUP; DEFINE product / GROUP;",
                   the_case),
            observed);
  EXPECT_TRUE(data->table->tallies());
  EXPECT_FALSE(read_values());
}

TEST(NumberingTest, TextsAreTheSameOnlyInEveryByte) {
  // Texts are compared a word at a time, in words that may overlap: a byte that differs is
  // found wherever it stands.
  for (std::size_t size = 0; size <= 40; ++size) {
    const std::string text(size, 'a');
    EXPECT_TRUE(host::same(text, std::string{text})) << size;
    // The longer text agrees in every byte of the shorter one, so only the lengths tell them
    // apart. At size 0 this is the only unequal pair tried.
    EXPECT_FALSE(host::same(text, std::string(size + 1, 'a'))) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(host::same(text, other)) << size << " " << at;
    }
  }
}

}  // namespace
}  // namespace vyx::test
