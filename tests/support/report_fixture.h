// The fixture of tests that need the main module and the blocks of a running procedure.
#pragma once

#include "hostif/services/main_module.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {

class ReportTest : public HostTest {
 protected:
  ReportTest();
  ~ReportTest() override;

  GlobalReportBlock& block;
  ReportWindowData report;  // the block's prepared report; it has no columns yet
};

}  // namespace vyx::test
