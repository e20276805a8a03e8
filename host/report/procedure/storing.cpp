// Loads and stores the report of a procedure.
#include "host/report/procedure/storing.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/report/state.h"
#include "hostif/services/catalogs.h"

namespace vyx::report {
namespace {

// Adds a phrase to `losses` for each kind of feature in use that the entry cannot hold. What the
// caller already put there stays in front and counts in the duplicate test.
Status list_losses(const ReportWindowData& report, std::vector<std::string_view>& losses) {
  const auto lose = [&](bool present, std::string_view what) {
    // STYLE on two columns and on a break line still gives one "STYLE" in the list.
    if (present && std::ranges::count(losses, what) == 0) losses.push_back(what);
  };
  for (const Definition column : TRY(report.columns.items())) {
    lose(TRY(column.mlf()), "MLF");
    lose(TRY(column.contents_given()), "CONTENTS=");
    lose(TRY(column.column_style()) || TRY(column.header_style()), "STYLE");
  }
  for (const BreakLine line : TRY(report.break_lines.items())) {
    lose(TRY(line.contents_given()), "CONTENTS=");
    lose(TRY(line.lines_style()) || TRY(line.summary_style()), "STYLE");
    lose(TRY(line.box()), "BOX on a break");
  }
  lose(report_block().page_top_line || report_block().page_break_line, "_PAGE_ blocks");
  lose(!state().statements.by.empty(), "BY");
  lose(state().statements.frequency != 0, "FREQ");
  lose(state().statements.weight != 0, "the WEIGHT statement");
  lose(!state().repeat_id_columns, "NOFIXED$");
  return Status::ok;
}

/// A break line as the statement that sets its options names it.
Result<std::string> place_of(BreakLine line) {
  const std::string_view side = TRY(line.location()) == Location::before ? "BEFORE" : "AFTER";
  const std::string_view name = trimmed(TRY(line.name()));
  // An empty name on a line that stands before gives "RBREAK BEFORE"; the name REGION on one that
  // stands after gives "BREAK AFTER REGION".
  if (name.empty()) return fmt::format("RBREAK {}", side);
  return fmt::format("BREAK {} {}", side, name);
}

}  // namespace

/// A loaded report brings a template of its own. Here nothing else holds the one it replaces (the
/// windows keep theirs in the state they can go back to), so that one goes.
Status load_report(ReportWindowData& report, const StoreRequest& name) {
  report.request = name;
  // Noted before the load, which may put another template in the block; the comparison afterwards
  // tells whether it did.
  const Object replaced = report_block().output_template;
  // The result is not unwrapped until the last line, so a load that fails after changing the
  // template still has the old one destroyed.
  const Result<bool> unreadable = report.columns.load(&report);
  if (report_block().output_template != replaced) ignore(replaced.destroy());
  return TRY(unreadable) ? Status::already_reported : Status::ok;
}

// Has to run while the report holds just its stored items: a statement already merged into it
// would match itself and be logged as a replacement.
Status tell_replacements(const ReportWindowData& report, DefinitionList defines,
                         BreakLineList break_lines) {
  const std::vector<Definition> columns = TRY(report.columns.items());
  for (const Definition define : defines ? TRY(defines.items()) : std::vector<Definition>{}) {
    const std::string_view alias = TRY(define.alias());
    const bool computes = TRY(define.usage()) == Usage::compute_item;
    // A stored column X without code gives no message for a compute item X, as there is no compute
    // block to replace, while a define item X does.
    const auto replaced = std::ranges::find_if(columns, [&](Definition column) {
      return column.matches_alias(alias) && (!computes || column.has_code());
    });
    if (replaced == columns.end()) continue;
    log_message(computes ? Msg::stored_compute_replaced : Msg::stored_define_replaced, alias);
  }

  const std::vector<BreakLine> stored = TRY(report.break_lines.items());
  for (const BreakLine line : TRY(break_lines.items())) {
    const auto replaced =
        std::ranges::find_if(stored, [&](BreakLine old) { return old.is_a_match(line); });
    if (replaced != stored.end()) log_message(Msg::stored_break_replaced, TRY(place_of(*replaced)));
  }
  return Status::ok;
}

// Opens the catalog for writing and closes it at once; a failure of either step is the answer.
Status check_catalog(const StoreRequest& name) {
  return xlclose(TRY(xlopen({name.library, name.catalog}, CatalogMode::write)));
}

Status store_report(ReportWindowData& report, const StoreRequest& name,
                    std::vector<std::string_view> extras) {
  report.request = name;
  TRY(report.columns.store(&report));
  // The store has succeeded by now, so the message speaks of an entry that exists.
  TRY(list_losses(report, extras));
  if (!extras.empty()) log_message(Msg::not_stored, fmt::format("{}", fmt::join(extras, ", ")));
  return Status::ok;
}

}  // namespace vyx::report
