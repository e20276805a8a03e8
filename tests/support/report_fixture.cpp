// The fixture of tests that need the main module.
#include "tests/support/report_fixture.h"

#include "hostif/services/kernel.h"

namespace vyx::test {
namespace {

GlobalReportBlock& begin_procedure() {
  must(wiinstl(kMainModule, kMainModuleImage, 1));
  return *must(repinit());
}

}  // namespace

ReportTest::ReportTest() : block(begin_procedure()) {
  must(repstin(report));
  block.prepared = &report;
}

ReportTest::~ReportTest() { repterm(); }

}  // namespace vyx::test
