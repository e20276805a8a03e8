// A report of groups prints the same pages, notes and OUT= data set whether the first pass over its
// data tallied the groups or kept every observation.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "hostif/services/data_sets.h"
#include "tests/support/procedure_fixture.h"
#include "tests/support/replace_service.h"
#include "tests/support/tallied_sales.h"

namespace vyx::test {
namespace {

using TalliedPages = ProcedureTest;
using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

TEST_F(TalliedPages, AReportOfGroupsIsTheSameFromTalliesAsFromTheObservations) {
  directory.write("s.csv", tallied_sales_file());
  directory.write("formats.csv", "name,start,end,label\n$pair,P0,P1,low\n$pair,P2,P4,high\n");
  const std::string_view reports[] = {
      // From the tallies.
      "; COLUMN region product (units price),(SUM MEAN STD MIN MAX N NMISS CV PRT);"
      "DEFINE region / GROUP; DEFINE product / GROUP; DEFINE units / FORMAT=12.5;"
      "DEFINE price / FORMAT=14.6; BREAK AFTER region / OL SUMMARIZE SKIP;"
      "RBREAK AFTER / DOL SUMMARIZE;",
      "MISSING; COLUMN region product,units,(N SUM) n pctn; DEFINE region / GROUP;"
      "DEFINE product / ACROSS DESCENDING; RBREAK AFTER / SUMMARIZE;",
      "COMPLETEROWS OUT=o; COLUMN region product units,(SUM STDERR) price,pctsum;"
      "DEFINE region / GROUP; DEFINE product / GROUP FORMAT=$8. 'Product'; DEFINE price / "
      "FORMAT=8.5;"
      "BREAK BEFORE region / SUMMARIZE;",
      // From the observations after all.
      "; COLUMN region product units; DEFINE region / GROUP; DEFINE product / GROUP FORMAT=$pair.;"
      "DEFINE units / MEAN FORMAT=10.6; RBREAK AFTER / SUMMARIZE;",
      "; COLUMN kind units,(N MEAN); DEFINE kind / GROUP;",
      "; COLUMN region units,(MEAN MEDIAN P90); DEFINE region / GROUP;",
      "; COLUMN region units,(N MEAN); DEFINE region / GROUP 'region, late';",
      "; COLUMN region units,(N MEAN); DEFINE region / GROUP; FREQ units;",
      "; COLUMN region product,units units=all; DEFINE region / GROUP; DEFINE product / ACROSS;"
      "DEFINE units / SUM; DEFINE all / SUM;",
  };
  for (const std::string_view report : reports) {
    SCOPED_TRACE(report);
    const auto pages_and_out = [&](std::string_view data, std::string_view more) {
      std::string text = run(fmt::format("REPORT DATA={} LS=200 {} {}", data, report, more));
      const std::string log = take_log();
      EXPECT_THAT(log, Not(HasSubstr("error")));
      text += log;
      return report.find("OUT=") != std::string_view::npos ? text + directory.read("o.csv") : text;
    };
    // A word that a report of groups does not have makes the first pass keep the observations.
    const std::string observed = pages_and_out("s", "/* DISPLAY */");
    EXPECT_GT(std::ranges::count(observed, '\n'), 4);
    EXPECT_EQ(pages_and_out("s", ""), observed);
    EXPECT_EQ(pages_and_out("s(WHERE=(units ne 99999))", ""), observed);
  }
}

/// What the file becomes once the first pass has read it.
std::filesystem::path changing_file;
std::string changed_contents;

/// The summary asks whether its input can be read again after the first pass, and before it
/// reads any values that the first pass only tallied.
Status change_file(DataSet*) {
  std::ofstream{changing_file, std::ios::binary | std::ios::trunc} << changed_contents;
  return Status::ok;
}

TEST_F(TalliedPages, AFileThatChangesBeforeItsValuesAreReadEndsTheReport) {
  const std::string file = tallied_sales_file();
  const std::size_t half = file.find('\n', file.size() / 2) + 1;
  const auto rows = [](std::string_view csv) { return std::ranges::count(csv, '\n') - 1; };
  // The pass that reads the values ends on the line after the last, where it finds the change: too
  // few rows, too many, or as many but written since, here with a region that the tallies lack.
  std::string other_region = file;
  other_region.replace(other_region.find("\nR1,") + 1, 2, "R9");
  const std::string changes[] = {file.substr(0, half), file + "R1,P1,1,1.00,2,K1\n", other_region};
  changing_file = directory.path() / "s.csv";
  replace_service(xffile, change_file);
  for (const std::string& contents : changes) {
    SCOPED_TRACE(rows(contents));
    // Written long before, as a clock that ticks coarsely could not tell the writes apart.
    directory.write("s.csv", file);
    std::filesystem::last_write_time(changing_file,
                                     std::filesystem::last_write_time(changing_file) - 1h);
    changed_contents = contents;
    // The total over every product is no crossing of the tallies: the values are read for it.
    EXPECT_EQ(run("REPORT DATA=s; COLUMN region product,units units=all; DEFINE region / GROUP;"
                  "DEFINE product / ACROSS; DEFINE all / SUM;"),
              "\n");
    EXPECT_TRUE(failed(outcome));
    EXPECT_THAT(
        take_log(),
        testing::AllOf(HasSubstr("error: "),
                       HasSubstr(fmt::format("s.csv:{}: The file changed", rows(contents) + 2))));
  }
}

}  // namespace
}  // namespace vyx::test
