// Checking a column against the rules of a report and against other columns.
#include "classlib/frame/text.h"
#include "classlib/model/definition/definition.h"
#include "hostif/report_blocks.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/kernel.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition {
namespace {

/// The plainest failure, which a short record shares; here the messages have said what is wrong.
constexpr Status kReportedFailure = Status::record_too_short;

/// Logs a message about the column and fails the run, or in the windows only that column.
Status column_error(DefinitionData& column, Msg message) {
  log_message(message, column.name.view());
  // In the windows the flag stays with this column and the rest of the report is unaffected;
  // elsewhere the whole run is marked.
  if (report_block().in_windows) {
    column.error = true;
  } else {
    report_block().logged_error = true;
  }
  // The problem is recorded in a flag, not in the status, so the caller can go on to further
  // checks.
  return Status::ok;
}

UsageText usage_text(Usage usage) {
  constexpr std::pair<Usage, Msg> kTexts[] = {
      {Usage::across, Msg::usage_across},     {Usage::statistic, Msg::usage_statistic},
      {Usage::analysis, Msg::usage_analysis}, {Usage::display, Msg::usage_display},
      {Usage::order, Msg::usage_order},       {Usage::group, Msg::usage_group},
      {Usage::computed, Msg::usage_computed}};
  for (const auto& [candidate, text] : kTexts) {
    if (candidate == usage) return *wkread(text);
  }
  // A usage that is not in the table yields an empty text.
  return {};
}

bool takes_statistic(const DefinitionData& column) {
  return column.usage == Usage::analysis || column.usage == Usage::statistic;
}

enum class Misfit { none, width, spacing };

/// Logs the first of width and spacing that the line cannot hold.
Misfit report_misfit(const DefinitionData& column, int line_size) {
  // A width may fill the line but spacing may not: with a line size of 80, width 80 passes and
  // spacing 80 is reported. Width comes first, so if both are wrong only the width is reported.
  if (column.width < 0 || column.width > line_size) {
    log_message(Msg::width_out_of_range, column.name.view(), line_size);
    return Misfit::width;
  }
  if (column.spacing < 0 || column.spacing >= line_size) {
    log_message(Msg::spacing_out_of_range, column.name.view());
    return Misfit::spacing;
  }
  return Misfit::none;
}

bool usages_conflict(const DefinitionData& a, const DefinitionData& b) {
  if (!same_name(a.name.view(), b.name.view())) return false;
  // Different usages can share a name if at least one takes a statistic: analysis with display is
  // accepted, group with display is a conflict.
  if (a.usage != b.usage) return !takes_statistic(a) && !takes_statistic(b);
  // With equal usages only computed columns can conflict, and only if both have a source and their
  // aliases match.
  return a.usage == Usage::computed && a.source && b.source &&
         same_name(a.alias.view(), b.alias.view());
}

}  // namespace

// Unlike column_error this leaves the column's error flag alone: in the windows the column merely
// loses its format.
void format_error(DefinitionData& column) {
  if (report_block().in_windows) {
    column.format_reference = kFormatDropped;
  } else {
    report_block().logged_error = true;
  }
}

Status check_char_analysis_var(ColumnCall call) {
  DefinitionData& column = call.self;
  // A column without a variable passes, since there is no type to test.
  const bool wrong =
      column.usage == Usage::analysis && column.variable && !column.variable->is_numeric();
  return wrong ? column_error(column, Msg::analysis_of_text) : Status::ok;
}

Status check_invalid_descending_var(ColumnCall call) {
  DefinitionData& column = call.self;
  const bool unordered = column.usage == Usage::analysis || column.usage == Usage::display ||
                         column.usage == Usage::computed;
  return column.descending && unordered ? column_error(column, Msg::descending_not_allowed)
                                        : Status::ok;
}

Status check_format_type(ColumnCall call) {
  DefinitionData& column = call.self;
  const std::string_view format = column.format.view();
  // A format that starts with a blank counts as not given.
  if (!column.variable || format.empty() || format.starts_with(' ')) return Status::ok;
  const bool for_text = format.starts_with('$');
  // Equality means a mismatch here: a format with a leading $ on a numeric variable gives true ==
  // true, and one without it on a text variable gives false == false.
  if (for_text == column.variable->is_numeric()) {
    log_message(for_text ? Msg::text_format_for_number : Msg::numeric_format_for_text,
                column.name.view());
    format_error(column);
  }
  return Status::ok;
}

Status check_stat_attr(ColumnCall call) {
  DefinitionData& column = call.self;
  if (column.statistic == Statistic::none || takes_statistic(column)) return Status::ok;
  return column_error(column, column.usage == Usage::computed ? Msg::statistic_for_computed
                                                              : Msg::statistic_needs_analysis);
}

Status check_box(ColumnCall call) {
  // The error value that came in is answered again at the end, so one set by an earlier check
  // survives. It is raised here only if the conflict is not to be corrected.
  auto [box, correct, error] = call.positional(Definition::kCheckBox);
  if (box && call.self.flow) {
    log_message(Msg::box_conflict);
    if (correct) {
      call.self.flow = false;
    } else {
      error = true;
    }
  }
  return call.answer(2, error);
}

Status check_multilabel(ColumnCall call) {
  DefinitionData& column = call.self;
  if (column.mlf && column.usage != Usage::group && column.usage != Usage::across) {
    log_message(Msg::mlf_needs_class, column.name.view());
    column.mlf = false;
  }
  return Status::ok;
}

Status check_preloadfmt(ColumnCall call) {
  DefinitionData& column = call.self;
  if (!column.preloadfmt) return Status::ok;
  const auto [complete_columns, complete_rows] = call.positional(Definition::kCheckPreloadfmt);
  // Either of these is enough for both usages; otherwise a group column needs complete rows and an
  // across column complete columns. If none applies, the option is switched off with a message and
  // the run goes on.
  const bool has_effect = column.exclusive || column.order == Order::data;
  Msg reason = Msg::preloadfmt_needs_class;
  if (column.usage == Usage::group) {
    if (has_effect || complete_rows) return Status::ok;
    reason = Msg::preloadfmt_for_group;
  } else if (column.usage == Usage::across) {
    if (has_effect || complete_columns) return Status::ok;
    reason = Msg::preloadfmt_for_across;
  }
  log_message(reason, column.name.view());
  column.preloadfmt = false;
  return Status::ok;
}

// Only logs: the weight and the error flags stay as they are.
Status check_weight(ColumnCall call) {
  if (call.self.weight_given && call.self.usage != Usage::analysis) {
    log_message(Msg::weight_needs_analysis, call.self.name.view());
  }
  return Status::ok;
}

Status check_column_width(ColumnCall call) {
  // Columns that are not printed may have any width or spacing.
  if (!is_printable(call) ||
      report_misfit(call.self, call.at<0>(Definition::kCheckColumnWidth)) == Misfit::none) {
    return Status::ok;
  }
  log_message(Msg::width_advice);
  return kReportedFailure;
}

Status resolve_cwidth(ColumnCall call) {
  const auto [spacing, width, line_size, quiet, error] =
      call.positional(Definition::kResolveCwidth);
  const Misfit misfit = report_misfit(call.self, line_size);
  // Only the reported value is replaced by the caller's. A column with both values wrong gets a
  // new width and keeps its spacing in this call.
  if (misfit == Misfit::width) call.self.width = width;
  if (misfit == Misfit::spacing) call.self.spacing = spacing;
  // A misfit raises the error unless the caller asked for quiet; otherwise the incoming value is
  // passed on unchanged.
  return call.answer(4, misfit == Misfit::none || quiet ? error : true);
}

/// An alias that hides this column marks both, but is not answered as a conflict.
Status check_usage_conflict(ColumnCall call) {
  DefinitionData& column = call.self;
  DefinitionData& other = other_of(call);
  const bool conflict = usages_conflict(column, other);
  if (conflict) log_message(Msg::usage_conflict, usage_text(other.usage).view(), other.name.view());

  const std::string_view other_alias = other.alias.view();
  // For example, another column b with the alias a hides this column a. A column whose alias is
  // its own name hides nothing.
  const bool hidden =
      same_name(other_alias, column.name.view()) && !same_name(other_alias, other.name.view());
  if (hidden) log_message(Msg::alias_is_a_column, other_alias, other.name.view());

  if (conflict || hidden) column.error = other.error = true;
  return call.answer(1, conflict);
}

Status check_computed_conflict(ColumnCall call) {
  DefinitionData& column = call.self;
  DefinitionData& other = other_of(call);
  // Two computed columns may share an alias as long as their types agree. With a column of another
  // usage, the same name alone is a conflict.
  const bool conflict =
      other.usage == Usage::computed
          ? column.type != other.type && same_name(column.alias.view(), other.alias.view())
          : same_name(column.name.view(), other.name.view());
  if (conflict) column.error = other.error = true;
  return call.answer(1, conflict);
}

Status reset_error(ColumnCall call) {
  const bool was_in_error = std::exchange(call.self.error, false);
  const bool accumulate = call.from(1).named<bool>(Attr::accumulate);
  // The flag is cleared in any case. With accumulate, a caller that passes the same variable for
  // several columns ends with 1 if one of them was in error; without it the variable keeps its
  // value.
  return call.answer(0, accumulate && was_in_error ? 1 : int{call.at<0>(Definition::kResetError)});
}

Status use_to_string(ColumnCall call) {
  *call.at<0>(Definition::kUseToString) = usage_text(call.self.usage);
  return Status::ok;
}

}  // namespace vyx::classlib::definition
