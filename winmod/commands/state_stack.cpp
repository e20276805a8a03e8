// The stack of reports that loading has replaced. Loading a stored report pushes the report as it
// was, with its options and the catalog that was open, and GOBACK pops it again.
#include "winmod/commands/state_stack.h"

#include "hostif/ascii.h"
#include "hostif/model/templates.h"
#include "hostif/services/catalogs.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/undo.h"

namespace vyx {

/// One report that a load has replaced. It owns its lists and its output template until it is
/// popped.
struct SavedReport {
  SavedReport* below = nullptr;

  // The options that a stored report brings with it, and what else goes with them in the global
  // report block.
  ReportSettings options;
  FormChars form_chars;
  std::int16_t saved_option = 0;
  Object output_template;
  CatalogName open_catalog_name;

  // The report itself, in the REPORT window data block.
  DefinitionList columns;
  BreakLineList break_lines;
  StoreRequest request;

  // The values to which EXPLORE had narrowed it, and their copies for EXPLORE's CANCEL.
  Subset subsets[kSubsets];
  Subset saved_subsets[kSubsets];
};

namespace winmod {
namespace {

/// Libraries compare as they stand; catalogs ignore case and trailing blanks.
bool same_catalog(const CatalogName& a, const CatalogName& b) {
  return a.library == b.library && equal_ignoring_case(a.catalog.view(), b.catalog.view());
}

void drop_compiler(ReportWindowData& report) {
  ignore(std::exchange(report.compiler, {}).destroy());
}

void take_options(SavedReport& saved, const GlobalReportBlock& block,
                  const ReportWindowData& report) {
  saved.options = ReportSettings::of(block, report);
  saved.form_chars = block.form_chars;
  saved.saved_option = block.saved_option;
  saved.output_template = block.output_template;
  saved.open_catalog_name = block.open_catalog_name;

  saved.columns = report.columns;
  saved.break_lines = report.break_lines;
  saved.request = report.request;
}

/// The options go back into both blocks, which keep copies of each other.
void give_options(const SavedReport& saved, GlobalReportBlock& block, ReportWindowData& report) {
  saved.options.give_to(block, report);
  block.form_chars = saved.form_chars;
  block.saved_option = saved.saved_option;
  report.request = saved.request;
}

/// A template that a load made is deleted; the one it replaced may be the same object.
void give_template(const SavedReport& saved, GlobalReportBlock& block) {
  if (block.output_template != saved.output_template) ignore(block.output_template.destroy());
  block.output_template = saved.output_template;
}

/// The host takes back the sizes and CENTER that the report had.
void give_page_sizes(const SavedReport& saved) {
  const ReportSettings& options = saved.options;
  ignore(warn_and_go_on(xoptbst("CENTER", options.center)));
  if (options.line_size > 0) ignore(warn_and_go_on(xoptist("LINESIZE", options.line_size)));
  if (options.page_size > 0) ignore(warn_and_go_on(xoptist("PAGESIZE", options.page_size)));
}

/// The catalog that was open when the report was pushed is open again. Only a catalog of another
/// name is closed and opened; a failure to open it is logged and leaves none open.
void give_catalog(const SavedReport& saved, GlobalReportBlock& block) {
  if (same_catalog(saved.open_catalog_name, block.open_catalog_name)) {
    block.open_catalog_name = saved.open_catalog_name;
    return;
  }
  if (Catalog* open = std::exchange(block.open_catalog, nullptr)) {
    ignore(warn_and_go_on(xlclose(open)));
  }
  block.open_catalog_name = saved.open_catalog_name;
  if (saved.open_catalog_name.catalog.empty()) return;
  CatalogName name = saved.open_catalog_name;
  if (name.library.empty()) name.library = kUserLibrary;
  const Result<Catalog*> opened = xlopen(name, CatalogMode::read);
  if (failed(warn_and_go_on(opened.status))) {
    xprrlog(nullptr, opened.status);
    return;
  }
  block.open_catalog = *opened;
}

void clear_subset(Subset& subset) {
  report_block().environment_pool->free(subset.values, static_cast<std::size_t>(subset.count));
  subset = {};
}

/// Each subset goes to its place in `to`, and what stood there is let go.
void move_subsets(std::span<Subset> from, std::span<Subset> to) {
  for (std::size_t level = 0; level < from.size(); ++level) {
    clear_subset(to[level]);
    to[level] = std::exchange(from[level], {});
  }
}

void update_one(Subset& subset, Definition old_column, Definition new_column) {
  if (subset.column != old_column) return;
  if (new_column) {
    subset.column = new_column;
  } else {
    clear_subset(subset);
  }
}

void convert_one(Subset& subset, DefinitionList columns) {
  if (!subset.column) return;
  const Result<Definition> match = columns.find_matching(subset.column);
  if (failed(match) || !*match) {
    clear_subset(subset);
  } else {
    subset.column = *match;
  }
}

}  // namespace

Status saveq(ReportWindowData& report) {
  GlobalReportBlock& block = report_block();
  drop_compiler(report);
  SavedReport* saved = TRY(report.state_pool->make<SavedReport>());
  take_options(*saved, block, report);
  // They narrow the columns that are put aside with it.
  move_subsets(report.subsets, saved->subsets);
  move_subsets(report.saved_subsets, saved->saved_subsets);
  saved->below = std::exchange(block.state_stack, saved);
  return Status::ok;
}

Result<bool> reload(ReportWindowData& report) {
  GlobalReportBlock& block = report_block();
  SavedReport* saved = block.state_stack;
  if (!saved) return false;

  // The undo copies are of the report that is about to go; those of the one that comes back are
  // made before anything changes, so that a failure leaves all as it was.
  DefinitionList undo_columns;
  BreakLineList undo_break_lines;
  Finally discard{[&] {
    ignore(undo_break_lines.destroy_with_items());
    ignore(undo_columns.destroy_with_items());
  }};
  if (saved->columns) undo_columns = TRY(saved->columns.copy(&report));
  if (saved->break_lines) undo_break_lines = TRY(saved->break_lines.copy(undo_columns));
  discard.dismiss();
  drop_compiler(report);
  const std::int16_t common_word = block.common_word;
  move_subsets(saved->subsets, report.subsets);
  move_subsets(saved->saved_subsets, report.saved_subsets);
  ignore(std::exchange(report.break_lines, {}).destroy_with_items());
  ignore(std::exchange(report.columns, {}).destroy_with_items());

  block.state_stack = saved->below;
  report.columns = saved->columns;
  report.break_lines = saved->break_lines;
  give_options(*saved, block, report);
  give_template(*saved, block);
  block.common_word = common_word;
  give_page_sizes(*saved);
  give_catalog(*saved, block);
  report.state_pool->free(saved);

  delete_undo_copies(report);
  report.undo_columns = undo_columns;
  report.undo_break_lines = undo_break_lines;
  return true;
}

void drop_saved_reports(ReportWindowData& report) {
  GlobalReportBlock& block = report_block();
  // A template is shared by the reports that were pushed while it was current.
  Object newer_template = block.output_template;
  while (SavedReport* saved = block.state_stack) {
    block.state_stack = saved->below;
    ignore(saved->break_lines.destroy_with_items());
    ignore(saved->columns.destroy_with_items());
    for (Subset& subset : saved->subsets) clear_subset(subset);
    for (Subset& subset : saved->saved_subsets) clear_subset(subset);
    Object old_template = saved->output_template;
    if (old_template != newer_template) ignore(old_template.destroy());
    newer_template = saved->output_template;
    if (report.state_pool) report.state_pool->free(saved);
  }
}

Result<bool> load_stored_report(ReportWindowData& report, const EntryName& name) {
  // The lists are made first, since until the report is pushed the block's lists are its own.
  const GlobalReportBlock& block = report_block();
  Owned columns{TRY(block.manager.make<DefinitionList>())};
  Owned break_lines{TRY(block.manager.make<BreakLineList>())};
  TRY(saveq(report));
  report.columns = columns.release();
  report.break_lines = break_lines.release();
  report.request.library = name.library;
  report.request.catalog = name.catalog;
  report.request.entry = name.entry;

  // The class library logs a version it cannot read, and answers true with it.
  const Result<bool> loaded = report.columns.load(&report);
  if (!failed(loaded) && !*loaded) return true;
  if (failed(loaded)) log_error(loaded.status);
  report_block().logged_error = true;
  TRY(reload(report));
  return false;
}

void update_subsets(std::span<Subset> subsets, Definition old_column, Definition new_column) {
  for (Subset& subset : subsets) update_one(subset, old_column, new_column);
}

void convertSubsets(std::span<Subset> subsets, DefinitionList columns) {
  for (Subset& subset : subsets) convert_one(subset, columns);
}

void update_subsets(ReportWindowData& report, Definition old_column, Definition new_column) {
  update_subsets(report.subsets, old_column, new_column);
  update_subsets(report.saved_subsets, old_column, new_column);
}

void convertSubsets(ReportWindowData& report, DefinitionList columns) {
  convertSubsets(report.subsets, columns);
  convertSubsets(report.saved_subsets, columns);
}

void drop_pushed_subsets() {
  for (SavedReport* saved = report_block().state_stack; saved; saved = saved->below) {
    for (Subset& subset : saved->subsets) clear_subset(subset);
    for (Subset& subset : saved->saved_subsets) clear_subset(subset);
  }
}

}  // namespace winmod
}  // namespace vyx
