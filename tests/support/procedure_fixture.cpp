// The fixture of tests that run statements.
#include "tests/support/procedure_fixture.h"

#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"

namespace vyx::test {
namespace {

// Runs REPORT statements on a small data set and compares the pages and the log with what each
// case expects. Pages arrive through a print file that joins them into one text.
std::string report_with(std::string_view rest) {
  return "REPORT DATA=d COLWIDTH=3 " + std::string{rest};
}

}  // namespace

KeptPages::KeptPages()
    : PrintFile{[](PrintFile* self, std::string_view page) {
        // The routine has no captures and finds its text through self. The marker goes in only
        // when something is kept already: pages "A\n" and "B\n" give "A\n<page>\nB\n".
        std::string& kept = static_cast<KeptPages*>(self)->text;
        (kept += kept.empty() ? "" : "<page>\n") += page;
        return Status::ok;
      }} {}

ProcedureTest::ProcedureTest() {
  for (const char* option : {"DATE", "NUMBER", "CENTER"}) must(xoptbst(option, false));
  directory.write("d.csv", "g,k,x\na,p,1\nb,q,4\na,q,2\na,p,3\n");
  must(wiinstl(kMainModule, kMainModuleImage, 1));
}

std::string ProcedureTest::run(std::string_view statements) {
  // The statements may change these options, so they are read first and put back after the run;
  // otherwise one case would alter the layout of the next.
  const int line_size = must(xoptigt("LINESIZE")), page_size = must(xoptigt("PAGESIZE"));
  const bool center = must(xoptbgt("CENTER"));
  KeptPages pages;
  // Kept without must, since expect_errors needs to see a failure.
  outcome = repmain("test.rep", statements, pages);
  must(xoptist("LINESIZE", line_size));
  must(xoptist("PAGESIZE", page_size));
  must(xoptbst("CENTER", center));
  return '\n' + pages.text;
}

void ProcedureTest::expect_pages(std::initializer_list<Case> cases) {
  for (const auto& [statements, expected] : cases) {
    SCOPED_TRACE(statements);
    EXPECT_EQ(run(report_with(statements)), expected);
    // Taking the log also empties it, so the next case sees only its own lines.
    EXPECT_THAT(take_log(), testing::Not(testing::HasSubstr("error")));
  }
}

void ProcedureTest::expect_errors(std::initializer_list<Case> cases) {
  for (const auto& [statements, expected] : cases) {
    SCOPED_TRACE(statements);
    // A lone line feed is what run returns when no page was printed.
    EXPECT_EQ(run(report_with(statements)), "\n");
    EXPECT_TRUE(failed(outcome));
    EXPECT_THAT(take_log(),
                testing::AllOf(testing::HasSubstr("error: "), testing::HasSubstr(expected)));
  }
}

}  // namespace vyx::test
