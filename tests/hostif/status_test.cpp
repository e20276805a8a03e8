// What a caller can take from a result, and what taking the value of a failed one does.
#include <gtest/gtest.h>

#include <string>

#include "hostif/status.h"

namespace vyx {
namespace {

// Makes results with and without a value and checks what can be taken from each. A failed status
// yields a result built from the status alone, so its value stays the empty string.
Result<std::string> answered(Status status) {
  if (failed(status)) return status;
  return Result<std::string>{status, "answer"};
}

TEST(Result, ValueOfAResultThatDidNotFail) {
  // Status::no is not ok, yet it does not count as failed, so its result carries a value as well.
  for (const Status status : {Status::ok, Status::no}) {
    EXPECT_EQ(*answered(status), "answer");
    const Result<std::string> kept = answered(status);
    EXPECT_EQ(*kept, "answer");
    EXPECT_EQ(kept.ignore_failure(), "answer");
  }
}

TEST(Result, DroppingAFailureOnPurposeLeavesTheEmptyValue) {
  const Result<std::string> kept = answered(Status::not_found);
  EXPECT_EQ(kept.ignore_failure(), "");
  EXPECT_EQ(answered(Status::no_memory).ignore_failure(), "");
}

TEST(ResultDeathTest, TakingTheValueOfAFailedResultStopsTheChecked) {
  if (!kChecksInvariants) GTEST_SKIP() << "only the checked build stops";
  const Result<std::string> kept = answered(Status::not_found);
  EXPECT_DEATH(static_cast<void>(*kept), "failed result");
  // The check must hold for a temporary result as well as for the named one above.
  EXPECT_DEATH(static_cast<void>(*answered(Status::no_memory)), "failed result");
}

}  // namespace
}  // namespace vyx
