// The message line and the pending messages.
#include "tests/support/report_fixture.h"

namespace vyx::test {
namespace {

using MessageLine = ReportTest;

TEST_F(MessageLine, QueuedMessagesComeOutInOrder) {
  for (const char* text : {"first", "second"}) {
    // Both texts pass through this one field, so repmsgq has to take each before the next replaces
    // it.
    block.message_line = text;
    repmsgq(&report);
  }
  EXPECT_EQ(report.pending_message_count, 2);
  repmsgd(nullptr);
  EXPECT_EQ(take_log(), "first\nsecond\n");
  EXPECT_EQ(report.pending_message_count, 0);
}

TEST_F(MessageLine, MessagesQueuedBeforeAReportIsReadyComeOutWithIt) {
  // With no report prepared, the message has to wait somewhere else; next holds it once repstin
  // has set it up.
  block.prepared = nullptr;
  block.message_line = "while the profile loads";
  repmsgq(nullptr);
  ReportWindowData next;
  must(repstin(next));
  block.prepared = &next;
  EXPECT_EQ(next.pending_message_count, 1);
  repmsgd(nullptr);
  EXPECT_EQ(take_log(), "while the profile loads\n");
  // The block goes back to the fixture's report first, so that it does not point to one that has
  // ended.
  block.prepared = &report;
  repstde(next);
}

}  // namespace
}  // namespace vyx::test
