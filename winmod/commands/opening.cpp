// Opening a data set as the report's input or output, OPEN and WHERE.
#include <algorithm>
#include <optional>
#include <ranges>

#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/services/data_sets.h"
#include "winmod/commands/file_commands.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/data_set_chooser.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// Names typed after OPEN are cut to these lengths, not refused: a library word of ten characters
// is opened under its first eight.
constexpr std::size_t kLongestLibrary = 8;
constexpr std::size_t kLongestMember = 32;

/// A member written as a name literal, 'Name'N, is opened under the name between the quotes.
std::string member_name(const MemberName& member) {
  // Upper-casing comes first, so a literal typed with a small n is recognised too. 'my data'n
  // becomes 'MY DATA'N, ten characters, and substr(1, 7) leaves MY DATA. With nothing between the
  // quotes the size is 3 and only the case is changed.
  std::string name = upper_case(member.view());
  const bool is_literal = name.size() > 3 && (name.front() == '\'' || name.front() == '"') &&
                          name.ends_with(std::string{name.front()} + "N");
  return is_literal ? name.substr(1, name.size() - 3) : name;
}

Status refuse_input(DataSet* data_set, Msg message) {
  ignore(xoclose(data_set, Closing::discard));
  log_error(message);
  return Status::already_reported;
}

/// The input must let the report be run and paged again and again.
Status check_input(DataSet* data_set) {
  if (!xoinfo(data_set).random_access) return refuse_input(data_set, Msg::data_set_is_sequential);
  if (xffile(data_set) != Status::ok) return refuse_input(data_set, Msg::data_set_not_rereadable);
  return Status::ok;
}

void clear_subsets(std::span<Subset> subsets) {
  for (Subset& subset : subsets) {
    report_block().environment_pool->free(subset.values, static_cast<std::size_t>(subset.count));
    subset = {};
  }
}

Status replace_lists(ReportWindowData& report) {
  // Each handle is emptied before its list is destroyed, so the report does not refer to a list
  // that has gone. Only the break lines are made anew here; the empty columns handle tells
  // open_input to make that list.
  ignore(std::exchange(report.break_lines, {}).destroy_with_items());
  ignore(std::exchange(report.columns, {}).destroy_with_items());
  report.break_lines = TRY(report_block().manager.make<BreakLineList>());
  return Status::ok;
}

/// A column is as wide as its format, and wide enough for its heading when that is broken at the
/// split character.
int column_width(const ReportWindowData& report, const Variable& variable,
                 const VariableFormat& format) {
  // Where the split character occurs, blanks do not break the heading: Net Sales/Total with split
  // / gives pieces of 9 and 5. Without it, Unit Price breaks at the blank into 4 and 5, and with a
  // format width of 3 that column becomes 5 wide.
  const std::string_view heading = variable.label().empty() ? variable.name() : variable.label();
  const char separator = heading.find(report.split) == std::string_view::npos ? ' ' : report.split;
  int width = 0;
  for (const auto part : std::views::split(heading, separator)) {
    width = std::max(width, display_width({part.begin(), part.end()}));
  }
  return std::max(format.width > 0 ? format.width : report.column_width, width);
}

Status give_format(Definition column, const Variable& variable, int width,
                   const VariableFormat& format) {
  // add_column has made the column a display column. For a numeric variable it is turned into an
  // analysis column that is summed; for others it stays as it is.
  if (variable.is_numeric()) {
    TRY(column.set_usage(Usage::analysis));
    TRY(column.set_statistic(Statistic::sum));
  }
  TRY(column.set_format(format.name.view()));
  TRY(column.set_length(format.width > 0 ? format.width : width));
  TRY(column.set_decimals(format.decimals));
  TRY(column.set_format_reference(format.reference));
  return TRY(column.width()) == 0 ? column.set_width(width) : Status::ok;
}

Result<Definition> add_column(ReportWindowData& report, std::string_view name) {
  // An empty list has no item to give as the index, so the first column is added without one. With
  // three columns there, index 3 is passed.
  const int last = TRY(report.columns.num_items());
  if (last == 0) {
    return report.columns.add_new(name, named(Attr::usage, Usage::display),
                                  named(Attr::new_spacing, report.spacing));
  }
  return report.columns.add_new(name, named(Attr::index, last), named(Attr::usage, Usage::display),
                                named(Attr::new_spacing, report.spacing));
}

/// Gives the report a column for each variable, or with `missing_only` for each that it lacks.
/// A variable whose column cannot be made is passed over.
Status add_columns(ReportWindowData& report, DataSet* data_set, bool missing_only) {
  const int variables = xoinfo(data_set).variables;
  for (int number = 1; number <= variables; ++number) {
    const Result<const Variable*> described = xvname(data_set, number);
    // A variable that cannot be described ends the walk, and the columns made so far stay. A
    // column that cannot be made costs only itself.
    if (failed(described)) {
      log_error(described.status);
      return Status::already_reported;
    }
    const Variable& variable = **described;
    if (missing_only && !failed(report.columns.find_by_name(variable.name()))) continue;
    const Result<Definition> made = add_column(report, variable.name());
    if (failed(made) || !*made) {
      if (failed(made)) log_notice(made.status);
      continue;
    }
    const Result<VariableFormat> format = repfget(variable);
    if (failed(format)) {
      log_error(Msg::format_not_found, variable.format(), variable.name());
      continue;
    }
    TRY(give_format(*made, variable, column_width(report, variable, *format), *format));
  }
  return Status::ok;
}

Status open_output(GlobalReportBlock& block, std::string_view library, std::string_view member) {
  // The new data set is opened before the former one is let go, so a failed open leaves the
  // block's output as it was.
  const Result<DataSet*> opened = xoopen({library, member, {}, OpenMode::output});
  if (failed(opened)) {
    log_error(opened.status);
    return Status::already_reported;
  }
  ignore(xoclose(std::exchange(block.output_data_set, *opened), Closing::discard));
  return Status::ok;
}

Status open_input(GlobalReportBlock& block, std::string_view library, std::string_view member,
                  RepopenMode use) {
  const Result<DataSet*> opened = xoopen({library, member, {}, OpenMode::input});
  if (failed(opened)) {
    log_error(opened.status);
    return Status::already_reported;
  }
  // Up to here the former input is untouched, and a refusal leaves it in place. After the exchange
  // the block holds the new data set, even if making the columns then fails.
  TRY(check_input(*opened));
  ignore(xoclose(std::exchange(block.data_set, *opened), Closing::discard));

  // Without the REPORT window the columns are those of the report that is being prepared.
  const bool has_window = repwpk(WindowId::report) != nullptr;
  if (!has_window && !block.prepared) return Status::ok;
  ReportWindowData& data = has_window ? report_data() : *block.prepared;
  // The subsets hold the numbers of values of the data set that has gone.
  clear_subsets(data.subsets);
  clear_subsets(data.saved_subsets);
  drop_pushed_subsets();
  // Read before replace_lists empties the handle, since keep_columns has to fill a report that had
  // no column list.
  const bool had_columns = static_cast<bool>(data.columns);
  if (use == RepopenMode::replace_columns) TRY(replace_lists(data));
  if (!data.columns) {
    const Result<DefinitionList> made = block.manager.make<DefinitionList>();
    if (failed(made)) {
      log_error(made.status);
      return Status::already_reported;
    }
    data.columns = *made;
  }
  // keep_columns leaves an existing list alone. After replace_columns the list is new, so
  // add_columns tries every variable; with add_missing_columns it goes over the variables too, but
  // skips those found by name.
  const bool fills = use != RepopenMode::keep_columns || !had_columns;
  if (fills) TRY(add_columns(data, block.data_set, use == RepopenMode::add_missing_columns));
  return has_window ? report(&block.data_set, false, data).status : Status::ok;
}

struct DataSetName {
  LibraryName library;
  MemberName member;
};

std::string_view cut(const CommandToken& token, std::size_t length) {
  return std::string_view{token.text}.substr(0, length);
}

/// The name after OPEN: member, or library.member. Anything else names a blank member, which
/// cannot be opened and so says what is wrong.
std::optional<DataSetName> data_set_name() {
  // Only a bare OPEN gives nullopt, which makes open_data_set ask through the chooser. SALES.Q1
  // arrives as three arguments, and the middle one must be the dot for the first to count as the
  // library.
  const CommandToken& first = argument(0);
  if (first.kind == CommandToken::end) return std::nullopt;
  DataSetName name;
  if (first.kind != CommandToken::word) {
    name.member = "        ";
  } else if (argument(1).is(".") && argument(2).kind == CommandToken::word) {
    name.library = cut(first, kLongestLibrary);
    name.member = cut(argument(2), kLongestMember);
  } else {
    name.member = cut(first, kLongestMember);
  }
  return name;
}

}  // namespace

Status repopen(GlobalReportBlock& block, LibraryName library, RepopenMode use, MemberName member) {
  const std::string library_name = upper_case(library.view());
  const std::string name = member_name(member);
  if (use == RepopenMode::output) return open_output(block, library_name, name);
  return open_input(block, library_name, name, use);
}

NextWindow open_data_set(Window& window) {
  DataSetName name;
  if (const std::optional<DataSetName> typed = data_set_name()) {
    name = *typed;
  } else {
    const DataSetChoice choice = repslct();
    name = {choice.library, choice.member};
  }
  if (name.member.empty()) return &window;
  GlobalReportBlock& block = report_block();
  // The flag is lowered so that it shows only the errors of this command; repos, for one, looks at
  // it before marking. The earlier value is merged back afterwards, so an older error is not
  // forgotten.
  const bool was_logged = std::exchange(block.logged_error, false);
  ignore(repopen(block, name.library, RepopenMode::keep_columns, name.member));
  block.logged_error = block.logged_error || was_logged;
  return &report_window();
}

NextWindow apply_where(Window& window) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const Status status = xowhcmd(block.data_set);
  if (failed(status)) {
    log_notice(status);
    return &window;
  }
  // Neither failed nor ok: the command goes on, but there is a text to show. message_waiting lets
  // it outlast the next age_message, which would otherwise wipe the line.
  if (status != Status::ok) {
    block.message_line = {};
    xprlstr(block.message_line.chars, status);
    repmsgb(&window);
    block.message_waiting = true;
  }
  clear_subsets(data.subsets);
  drop_pushed_subsets();
  return report(nullptr, data.deferred, data);
}

}  // namespace vyx::winmod
