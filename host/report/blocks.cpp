// Makes and ends the global report block and the REPORT window data blocks.
#include "host/report/blocks.h"

#include <fmt/format.h>

#include "host/report/services.h"
#include "host/report/state.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/formats.h"
#include "hostif/services/objects.h"

namespace vyx::report {
namespace {

// Sets up and takes down the memory and objects that a report works with, and enters these
// functions in the service table. The global block comes first: it lives in a pool of its own, is
// reached through the procedure, and lends its class manager and options to the window blocks.
// Each window block then gets two pools and a list of break lines, and gives them back when it is
// released. A pool that cannot be made is turned into a no_memory status, which TRY passes on.
Result<Pool*> new_pool() {
  Pool* pool = xmpoolc();
  if (!pool) return Status::no_memory;
  return pool;
}

// Ends a finished procedure and also one whose start failed halfway. Failures are ignored, so that
// one of them does not keep the rest from being released.
void end_procedure() {
  GlobalReportBlock& block = report_block();
  delete &state();
  ignore(xoclose(block.output_data_set, Closing::discard));
  ignore(xoclose(block.data_set, Closing::discard));
  if (block.open_catalog) ignore(xlclose(block.open_catalog));
  ignore(block.output_template.destroy());
  ignore(block.statistic_names.destroy());
  // Has to come last, because the block itself lies in this pool. The procedure's pointer is
  // cleared before the pool goes.
  xmpoold(std::exchange(procedure().report, nullptr)->report_pool);
}

Result<GlobalReportBlock*> begin_procedure() {
  Pool* pool = TRY(new_pool());
  GlobalReportBlock& block = *TRY(pool->make<GlobalReportBlock>());
  block.report_pool = pool;
  block.log = current_task();
  block.manager = block.stat_manager = ClassManager{wobggcb()};
  block.main_module_state = new State;
  procedure().report = &block;

  // From here on a failing TRY runs end_procedure, which needs the state and the procedure's
  // pointer that were set just above.
  Finally give_up{end_procedure};
  block.statistic_names = TRY(StatisticNames::get_inst(block.manager));
  block.output_template = TRY(block.manager.make<OutputTemplate>());
  give_up.dismiss();
  return &block;
}

Status prepare(ReportWindowData& report) {
  // Overwrites the handles without freeing what they stand for, so the block must be new or
  // released.
  report = {};
  // Messages that came up before there was a window block are moved rather than copied, so that
  // one block owns them.
  report.pending_messages = std::exchange(state().early.pending_messages, nullptr);
  report.pending_message_count = std::exchange(state().early.pending_message_count, 0);
  report.state_pool = TRY(new_pool());
  report.page_pool = TRY(new_pool());
  report.break_lines = TRY(report_block().manager.make<BreakLineList>());
  return take_options(report);
}

// Each handle is emptied as its object is destroyed, which leaves no stale handle or pool pointer
// in the block. Pools that were never made are passed over, as after a prepare() that failed
// early.
void release(ReportWindowData& report) {
  repmsgc(report);
  ignore(std::exchange(report.compiler, {}).destroy());
  ignore(std::exchange(report.summary, {}).destroy());
  for (BreakLineList* list : {&report.break_lines, &report.undo_break_lines}) {
    ignore(std::exchange(*list, {}).destroy_with_items());
  }
  for (DefinitionList* list : {&report.columns, &report.undo_columns}) {
    ignore(std::exchange(*list, {}).destroy_with_items());
  }
  for (Pool** pool : {&report.state_pool, &report.page_pool}) {
    if (*pool) xmpoold(std::exchange(*pool, nullptr));
  }
}

/// A variable without a format of its own gets no format text, so that its column stays unformatted
/// when it is listed or stored.
Result<VariableFormat> format_of(const Variable& variable) {
  VariableFormat format{.width = variable.format_width, .decimals = variable.format_decimals};
  std::string_view name = variable.is_numeric() ? "BEST" : "$F";
  if (!variable.format().empty()) {
    name = variable.format();
    // A format DATE with width 9 becomes "DATE9.". Decimals do not enter the text and travel in
    // their own field.
    format.name = std::string_view{fmt::format("{}{}.", name, format.width)};
  }
  const Result<FormatInfo> found = xfrname(name, FormatKind::format);
  format.reference = found.value.reference;
  // The status goes out together with the format, so width, decimals and name are there even when
  // the lookup failed.
  return {found.status, format};
}

}  // namespace

Status take_options(ReportWindowData& report) {
  ReportSettings::share(report_block(), report);
  return take_host_options(report);
}

// Stops at the first option that cannot be read; those before it have been stored by then.
Status take_host_options(ReportWindowData& report) {
  report.line_size = TRY(xoptigt("LINESIZE"));
  report.page_size = TRY(xoptigt("PAGESIZE"));
  report.center = TRY(xoptbgt("CENTER"));
  return Status::ok;
}

void provide_blocks(MainTable& table) {
  table.provide(repinit, begin_procedure);
  table.provide(repterm, end_procedure);
  table.provide(repstin, prepare);
  table.provide(repstde, release);
  table.provide(repfget, format_of);
  table.provide(repmget, [](Pool* pool, std::int64_t size) -> void* {
    return pool->make<char>(size).ignore_failure();  // null when there is no room
  });
}

}  // namespace vyx::report
