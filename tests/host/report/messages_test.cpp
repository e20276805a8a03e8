// The message line and the pending messages.
#include "tests/support/report_fixture.h"

namespace vyx::test {
namespace {

using MessageLine = ReportTest;

TEST_F(MessageLine, QueuedMessagesComeOutInOrder) {
  for (const char* text : {"first", "second"}) {
    block.message_line = text;
    repmsgq(&report);
  }
  EXPECT_EQ(report.pending_message_count, 2);
  repmsgd(nullptr);
  EXPECT_EQ(take_log(), "first\nsecond\n");
  EXPECT_EQ(report.pending_message_count, 0);
}

}  // namespace
}  // namespace vyx::test
