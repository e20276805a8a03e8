// Makes and ends the global report block and the REPORT window data blocks.
#include "host/report/services.h"
#include "hostif/services/objects.h"

namespace vyx::report {
namespace {

Result<Pool*> new_pool() {
  Pool* pool = xmpoolc();
  if (!pool) return Status::no_memory;
  return pool;
}

Result<GlobalReportBlock*> begin_procedure() {
  Pool* pool = TRY(new_pool());
  GlobalReportBlock& block = *TRY(pool->make<GlobalReportBlock>());
  block.report_pool = pool;
  block.log = current_task();
  block.manager = block.stat_manager = ClassManager{wobggcb()};
  procedure().report = &block;
  block.statistic_names = TRY(StatisticNames::get_inst(block.manager));
  block.output_template = TRY(block.manager.make<OutputTemplate>());
  return &block;
}

void end_procedure() {
  ignore(report_block().statistic_names.destroy());
  xmpoold(std::exchange(procedure().report, nullptr)->report_pool);
}

Status prepare(ReportWindowData& report) {
  report = {};
  report.state_pool = TRY(new_pool());
  report.page_pool = TRY(new_pool());
  report.break_lines = TRY(report_block().manager.make<BreakLineList>());
  report.line_size = TRY(xoptigt("LINESIZE"));
  report.page_size = TRY(xoptigt("PAGESIZE"));
  report.center = TRY(xoptbgt("CENTER"));
  return Status::ok;
}

}  // namespace

void provide_blocks(MainTable& table) {
  table.provide(repinit, begin_procedure);
  table.provide(repterm, end_procedure);
  table.provide(repstin, prepare);
  table.provide(repmget,
                [](Pool* pool, std::int64_t size) -> void* { return *pool->make<char>(size); });
}

}  // namespace vyx::report
