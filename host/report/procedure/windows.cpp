// Starts the window module.
#include "host/report/procedure/windows.h"

#include "host/report/errors.h"
#include "host/report/state.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/kernel.h"
#include "hostif/services/window_module.h"

namespace vyx::report {
namespace {

Status outcome(const EnvironmentResult& result) {
  return result.code == EnvironmentCode::ok ? Status::ok : Status::already_reported;
}

Status choose_input() {
  const DataSetChoice choice = window_module::repslct();
  if (choice.member.empty()) return fail(Msg::no_input);
  report_block().data_set = TRY(xoopen({choice.library.view(), choice.member.view()}));
  return Status::ok;
}

// The new catalog is opened before the old one is closed, so a failed open leaves the block with
// its former catalog and name.
Status open_help(const CatalogName& name) {
  GlobalReportBlock& block = report_block();
  Catalog* catalog = TRY(xlopen(name, CatalogMode::read));
  block.open_catalog_name = name;
  Catalog* before = std::exchange(block.open_catalog, catalog);
  return before ? xlclose(before) : Status::ok;
}

/// The prepared block keeps only what belongs to its window.
void hand_over(ReportWindowData& report, ReportWindowData& prepared) {
  // The order matters: the window's own fields are saved from `prepared` into `report`, then
  // `repstde` gets `prepared` with the report's former messages in it, and at last the whole
  // report moves over, which leaves `report` empty.
  report.page_state = prepared.page_state;
  report.header_pane = prepared.header_pane;
  report.header_fields = prepared.header_fields;
  std::swap(report.pending_messages, prepared.pending_messages);
  std::swap(report.pending_message_count, prepared.pending_message_count);
  repstde(prepared);
  prepared = std::exchange(report, {});
}

}  // namespace

Status run_windows(ReportWindowData& report, const WindowOptions& options) {
  GlobalReportBlock& block = report_block();
  if (options.help) TRY(open_help(*options.help));
  const OpenCatalog profile{options.profile ? TRY(xlopen(*options.profile, CatalogMode::read))
                                            : nullptr};
  TRY(wiinstl(kWindowModule, kWindowModuleImage, 1));

  // The first `repfse` call below has to fill this in, since the hand-over dereferences it.
  block.prepared = nullptr;
  state().windows_open = true;
  // Runs on every way out from here, failures included, and points the block at the caller's
  // report again.
  Finally leave{[&] {
    block.prepared = &report;
    block.in_windows = block.logged_error = state().windows_open = false;
    block.open_windows = nullptr;
  }};
  TRY(outcome(window_module::repfse(nullptr, profile.get())));
  if (!block.data_set) TRY(choose_input());
  hand_over(report, *block.prepared);

  // The options outweigh the profile, which has just been read.
  block.in_windows = true;
  // Options can switch these flags on but not off: one that is already set stays set when its
  // option is false.
  block.prompter = block.prompter || options.prompt;
  block.no_pmenu = block.no_pmenu || options.command_line;
  block.no_keys_window = block.no_keys_window || options.no_keys_window;
  const EnvironmentResult result = window_module::repfse(&block.data_set, profile.get());
  TRY(outcome(result));

  // The hand-over emptied the report, so `repstin` comes before the lists are put into it.
  TRY(repstin(report));
  // When the windows return no columns, the report gets a new list rather than a null one.
  report.columns = result.columns ? result.columns : TRY(block.manager.make<DefinitionList>());
  if (!result.break_lines) return Status::ok;
  // The list being replaced is destroyed, and the status of that is the function's result.
  return std::exchange(report.break_lines, result.break_lines).destroy();
}

}  // namespace vyx::report
