// The reports that loading has replaced, to which GOBACK returns, and the subsets that follow the
// columns from one report to another.
#pragma once

#include <span>

#include "hostif/report_blocks.h"
#include "hostif/screen.h"

namespace vyx::winmod {

/// Pushes the report with its options. The lists are not copied: the caller replaces them.
Status saveq(ReportWindowData& report);

/// Replaces the report by the one pushed last. Answers whether there was one.
Result<bool> reload(ReportWindowData& report);

/// Lets go of every report that is still pushed, with its lists and its template, when the
/// windows end before GOBACK has brought them back.
void drop_saved_reports(ReportWindowData& report);
/// Pushes the report and loads a stored one in its place; the caller then runs it. Answers whether
/// it did: otherwise the reason is logged for the MESSAGES window and the report is as it was.
Result<bool> load_stored_report(ReportWindowData& report, const EntryName& name);

/// Gives the subsets of one column another. Without one they are cleared, values and all.
void update_subsets(std::span<Subset> subsets, Definition old_column, Definition new_column);

/// Gives each subset the column of a list that matches its own, and clears it when none does.
void convertSubsets(std::span<Subset> subsets, DefinitionList columns);

/// Lets go of the subsets that the pushed reports keep, when the values they hold are no longer
/// those of the data.
void drop_pushed_subsets();

/// Both of these, for the subsets of a report and for their saved copies.
void update_subsets(ReportWindowData& report, Definition old_column, Definition new_column);
void convertSubsets(ReportWindowData& report, DefinitionList columns);

}  // namespace vyx::winmod
