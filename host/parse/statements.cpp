// Going through the statements of a source text.
#include "host/parse/statements.h"

#include "host/kernel/services.h"
#include "host/parse/token_stream.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {
namespace {

void reset(Statements& all) {
  all = {};
  all.procedure_area.slots = all.procedure_slots.data();
  all.procedure_area.slot_count = kProcedureValues;
  all.statement_area.slots = all.statement_slots.data();
  all.state.procedure_area = &all.procedure_area;
  all.state.current_area = &all.statement_area;
  all.state.log = current_task();
}

void close_source() {
  StatementArea& area = statements().procedure_area;
  if (area.data_set()) ignore(xoclose(area.take_data_set(), Closing::discard));
  for (const ProcedureValue stored_report : {ProcedureValue::report, ProcedureValue::outrept}) {
    auto* name = area[stored_report].record<StoredReportName>();
    control_block().statement_pool->free(name);
  }
  reset(statements());
  xtanch()->open({}, {});
}

void open_source(std::string_view name, std::string_view text) {
  close_source();
  xtanch()->open(name, text);
}

bool next_statement() {
  TokenStream& stream = *xtanch();
  Statements& all = statements();
  const bool is_first = !stream.current().source;
  if (all.at_first_statement && all.state.error) all.data_is_unknown = true;
  all.at_first_statement = is_first;
  while (stream.next().is(";")) {
  }
  if (is_first && stream.current().at_end()) log_error_at(stream.current(), Msg::procedure_first);
  all.just_begun = !stream.current().at_end();
  return all.just_begun;
}

}  // namespace

void install_statements(Session& host) {
  reset(statements());
  procedure().parse_state = &statements().state;
  host.provide(xsopen, open_source);
  host.provide(xsnext, next_statement);
  host.provide(xsclose, close_source);
  host.provide(xsem, standard_routine);
  host.provide(xyrngef, [](HostValue) -> Result<double> { return 0.0; });
}

}  // namespace vyx::host
