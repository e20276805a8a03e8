// A report that is parsed, run, stored and loaded again, with each of its allocations failing in
// turn: every run ends in a clear error, prints nothing and gives back what it took.
#include "host/kernel/session.h"
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

using AllocationFailure = ProcedureTest;
using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;

constexpr std::string_view kStored =
    "REPORT DATA=d OUTREPT=work.c.e HEADLINE; COLUMN g k x x=top c; DEFINE g / GROUP 'Group';"
    "DEFINE k / ACROSS; DEFINE top / MAX FORMAT=3.; DEFINE c / COMPUTED;"
    "BREAK AFTER g / SUMMARIZE OL; COMPUTE c; c = x.sum * 2; ENDCOMP;"
    "COMPUTE AFTER; LINE 'top ' top 3.; ENDCOMP;";

TEST_F(AllocationFailure, EveryStepEndsInAnErrorThatIsReported) {
  const std::string page = run(kStored);
  ASSERT_EQ(outcome, Status::ok) << take_log();
  ASSERT_THAT(page, HasSubstr("top   4"));
  take_log();
  fail_each_allocation([&] {
    for (const std::string_view statements :
         {kStored, std::string_view{"REPORT DATA=d REPORT=work.c.e;"}}) {
      std::string pages;
      try {
        pages = run(statements);
      } catch (const host::FatalExit&) {
        // The command reports that the report could not go on; what it took must still be back.
        take_log();
        return Status::no_memory;
      }
      const std::string log = take_log();
      if (!failed(outcome)) {
        EXPECT_EQ(pages, page);
        continue;
      }
      // A failure to store comes after the pages, which are then whole.
      EXPECT_THAT(pages, AnyOf(Eq("\n"), Eq(page))) << statements;
      EXPECT_THAT(log, HasSubstr("error")) << statements;
      return outcome;
    }
    return Status::ok;
  });
}

}  // namespace
}  // namespace vyx::test
