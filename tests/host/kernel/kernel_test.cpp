// The kernel's pools, log and options.
#include <sanitizer/asan_interface.h>

#include "host/kernel/images.h"
#include "host/kernel/log.h"
#include "host/kernel/options.h"
#include "host/kernel/pools.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using KernelTest = HostTest;

TEST_F(KernelTest, APoolTakesItsBlocksAndTheirObjectsWithIt) {
  Pool* pool = xmpoolc();
  const auto shared = std::make_shared<int>();
  // The copy in the pool raises the count to 2. It falls back to 1 only if deleting the pool runs
  // the destructor and does not merely free the memory.
  must(host::make_in<std::shared_ptr<int>>(*pool, shared));
  EXPECT_NE(must(pool->make<char>(0)), nullptr);
#ifdef __SANITIZE_ADDRESS__
  // Five bytes are asked for, so block + 5 is the first one past the end.
  const char* block = must(pool->make<char>(5));
  EXPECT_TRUE(__asan_address_is_poisoned(block - 1) && __asan_address_is_poisoned(block + 5));
#endif
  xmpoold(pool);
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(live_blocks(), 0);
}

TEST_F(KernelTest, InsertsAreDataAndNeverReachTheTerminalAsControls) {
  // The braces and %s must come out as written. The escape and the two-byte control C2 9B each
  // become one question mark, and the trailing blanks are gone.
  log_message(Msg::variable_not_found, "{}%s\x1B[2J\xC2\x9B  ");
  log_message(Msg::weight_needs_analysis, "x");
  EXPECT_THAT(take_log(), testing::StartsWith(
                              "error: The variable {}%s?[2J? is not in the data set.\nwarning: "));
  // The second message is a warning and is not counted.
  EXPECT_EQ(session.part<host::Log>().errors(), 1);
}

TEST_F(KernelTest, OptionsRefuseWhatTheyCannotHold) {
  auto& options = session.part<host::Options>();
  must(options.set_from_text("linesize", "132"));
  must(options.set_from_text("Center", "no"));
  for (const auto* text : {"3", "80x", "", "99999999999"}) {
    EXPECT_EQ(options.set_from_text("LINESIZE", text), Status::bad_option_value) << text;
  }
  EXPECT_EQ(options.set_from_text("COLOUR", "yes"), Status::unknown_option);
  // Still 132: the four refused values have left the earlier setting alone.
  EXPECT_EQ(must(xoptigt("LINESIZE")), 132);
  EXPECT_FALSE(must(xoptbgt("CENTER")));
}

TEST_F(KernelTest, AnImageNameIsNeverAPath) {
  EXPECT_EQ(session.part<host::Images>().load("../lib/vyxrepcm").status, Status::image_not_loaded);
}

}  // namespace
}  // namespace vyx::test
