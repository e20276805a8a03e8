// Resolves and checks the columns and break lines, by sending them their own methods.
#include "host/report/engine/model.h"

#include <algorithm>
#include <set>

#include "host/report/errors.h"
#include "host/report/pages/text.h"
#include "host/report/state.h"
#include "hostif/ascii.h"

namespace vyx::report {
namespace {

/// Of columns stacked on each other. Brackets nest within the same bound.
constexpr int kCrossingLimit = 50;

using Columns = std::vector<Definition>;

// Ties a column to its variable and settles its use. A name that cannot be found marks the column,
// but is not returned as a failure of its own, so that the remaining columns are still checked.
Status find_variable_of(Definition column, DataSet* data_set) {
  if (TRY(column.usage()) == Usage::not_given) {
    // A name that nothing defines or computes is a slip, and not a computed column.
    const std::string_view name = TRY(column.name());
    if (!find_variable(data_set, name) && !column.has_code()) {
      log_message(Msg::variable_not_found, name);
      return column.set_error(true);
    }
    TRY(column.resolve_use());
    return column.import_namestr(data_set);
  }
  // With a usage given, the variable is fetched first. A statistic, or a column that the fetch has
  // put in error, keeps the usage it has.
  TRY(column.import_namestr(data_set));
  if (column.is_in_error() || column.matches_use(Usage::statistic)) return Status::ok;
  return column.resolve_use();
}

// A statistic's header is its name in upper case, another column's is its name as spelled. Header
// text that is already there stays.
Status give_header(Definition column) {
  const std::string_view name = TRY(column.name());
  return column.add_text(
      column.matches_use(Usage::statistic) ? upper_case(name) : std::string{name},
      /*append=*/false, /*only_if_none=*/true);
}

/// A column without a variable has no type that its own check could go by.
Status check_format_without_variable(Definition column) {
  const std::string_view format = stripped(TRY(column.format()));
  const bool is_text = TRY(column.type()) == ValueType::character;
  // A format must begin with $ exactly when the column is text: "$8." on a number is refused, and
  // so is "8." on text.
  if (format.empty() || format.starts_with('$') == is_text) return Status::ok;
  log_message(is_text ? Msg::numeric_format_for_text : Msg::text_format_for_number,
              TRY(column.name()));
  // Outside the windows the column is in error. In the windows the unfit format is dropped and
  // marked unresolved, and the column goes on without it.
  if (!report_block().in_windows) return column.set_error(true);
  TRY(column.set_format(""));
  return column.set_format_reference(kFormatUnresolved);
}

/// A statistic keeps only what it was given, and leaves the rest to the column it is stacked with.
Status resolve_appearance(Definition column, const ReportWindowData& report) {
  TRY(give_header(column));
  if (!column.has_namestr()) TRY(check_format_without_variable(column));
  // Read after the check above, which may have removed the format.
  const bool has_format = !trimmed(TRY(column.format())).empty();
  const Usage usage = TRY(column.usage());
  if (usage == Usage::statistic && !has_format) return Status::ok;

  // Zero means that no width was given. It is kept here because resolving the format may change
  // the column's width.
  const int given_width = TRY(column.width());
  if (!has_format && column.has_namestr()) TRY(column.set_format_reference(kFormatUnresolved));
  TRY(column.resolve_format(given_width > 0 ? given_width : report.column_width));
  TRY(column.check_format_type());
  // These are justified by what they turn out to show.
  const bool is_text = usage == Usage::computed && TRY(column.type()) == ValueType::character;
  if (usage != Usage::statistic && usage != Usage::across && !is_text)
    TRY(column.set_default_just());
  if (given_width != 0) return Status::ok;

  int width = has_format ? format_width_of(column) : TRY(column.width());
  if (const Variable* variable = TRY(column.variable()); width == 0 && variable) {
    width = variable->format_width;
  }
  // The width comes from the column's own format, or else from the column after its format is
  // resolved, then from the variable's format, and last from the report. With a report width of 9,
  // an ACROSS column of width 3 is widened to 9, while an analysis column keeps its 3.
  if (width == 0 || usage == Usage::across) width = std::max(width, report.column_width);
  TRY(column.set_width(width));
  return column.resolve_cwidth_for_headers(report.split);
}

Status check_options(Definition column, const ReportWindowData& report) {
  const GlobalReportBlock& block = report_block();
  const auto options = block.output_template.as<OutputTemplate>();
  TRY(column.check_char_analysis_var());
  TRY(column.check_invalid_descending_var());
  TRY(column.check_stat_attr());
  TRY(column.check_multilabel());
  TRY(column.check_weight());
  TRY(column.check_preloadfmt(TRY(options.complete_columns()), TRY(options.complete_rows())));

  // Box and width problems are gathered, so that both are looked at before the column is marked.
  // The checks above end the work at once if they return a failure.
  bool error = false;
  TRY(column.check_box(report.box, block.in_windows, error));
  // In the windows a width is fitted to the line quietly; otherwise it is just checked, and a
  // failure puts the column in error.
  if (block.in_windows) {
    const int width = std::min(report.column_width, report.line_size);
    TRY(column.resolve_cwidth(/*spacing=*/1, width, report.line_size, /*quiet=*/true, error));
  } else {
    error |= failed(column.check_column_width(report.line_size));
  }
  return error ? column.set_error(true) : Status::ok;
}

Status resolve_column(Definition column, const ReportWindowData& report, DataSet* data_set) {
  // Clears the mark of an earlier run, since the same columns can be resolved again.
  TRY(column.set_error(false));
  TRY(find_variable_of(column, data_set));
  // A faulty column still gets its header, but its format and options are not examined.
  if (column.is_in_error()) return give_header(column);
  TRY(resolve_appearance(column, report));
  return check_options(column, report);
}

/// Numbers the GROUP and ORDER columns first, as their break lines are numbered, and validates the
/// break lines against them. The id number of a statistic is its statistic.
Status attach_break_lines(const ReportWindowData& report, const Columns& columns,
                          DataSet* data_set) {
  std::vector<ColumnCell> classes, others;
  for (const Definition column : columns) {
    if (column.matches_use(Usage::statistic)) continue;
    const Variable* variable = TRY(column.variable());
    // A contracted GROUP or ORDER column is numbered with the others. Columns without a variable
    // carry -1 as their variable number.
    auto& chain = column.is_classlike() && !column.is_contracted() ? classes : others;
    chain.push_back({.variable_number = variable ? variable->number : -1, .column = column});
  }
  int id = 0;
  for (auto* chain : {&classes, &others}) {
    for (ColumnCell& cell : *chain) {
      // The count runs on from one chain to the next: two class columns get 0 and 1, and three
      // others 2, 3 and 4.
      TRY(cell.column.as<Definition>().set_id_number(id++));
      // Linked only now that both vectors are full, because adding a cell could move the ones
      // before it. The chains last no longer than this call.
      if (&cell != &chain->back()) cell.next = &cell + 1;
    }
  }

  const auto head = [](const auto& chain) { return chain.empty() ? nullptr : chain.data(); };
  // A true answer means that a break line did not pass. In the windows the report goes on, but the
  // break lines get no owners and their contents option is not checked.
  if (TRY(report.break_lines.validate_names(data_set, head(classes), head(others)))) {
    return report_block().in_windows ? Status::ok : Status::already_reported;
  }
  TRY(report.break_lines.set_owners(report.columns));
  TRY(report.break_lines.apply(Method::check_contents_option));
  return Status::ok;
}

/// A stack may hold any number of ACROSS columns, one column of values and one statistic.
Status check_stack(Stack stack) {
  Definition value, statistic, across;
  for (const TreeNode* element : TRY(stack.elements())) {
    const Definition column = element->payload;
    // The column's own error has been logged already, so the stack is marked without another
    // message.
    if (column.is_in_error()) return Status::already_reported;
    const Usage usage = TRY(column.usage());
    Definition& role = usage == Usage::across      ? across
                       : usage == Usage::statistic ? statistic
                                                   : value;
    // A second column of values or a second statistic is refused. A further ACROSS column simply
    // takes the place of the one before, as one is enough for the test below.
    if (role && usage != Usage::across) {
      return fail(Msg::stacked_values, TRY(role.name()), TRY(column.name()));
    }
    role = column;
  }
  if (const Definition other = across ? across : statistic;
      value && value.is_classlike() && other) {
    return fail(Msg::stacked_class, TRY(value.name()), TRY(other.name()));
  }
  // A statistic needs an analysis column to work on. N and PCTN can also stand without any column
  // of values, but not with one of another usage.
  if (!statistic || (value && value.matches_use(Usage::analysis))) return Status::ok;
  const Statistic which = TRY(statistic.statistic());
  if (!value && (which == Statistic::n || which == Statistic::pctn)) return Status::ok;
  return fail(Msg::statistic_needs_values, upper_case(TRY(statistic.name())));
}

Status cross(DefinitionList columns) {
  GlobalReportBlock& block = report_block();
  // The old stacks and their tree must go before the handles to them are overwritten.
  TRY(drop_stacks());
  state().tree = TRY(block.manager.make<ExpressionTree>());
  bool error = false;
  block.stacks = TRY(StackList::generate(TRY(block.manager.find_class(StackList::kClass)), columns,
                                         state().tree, kCrossingLimit, error));
  return error ? Status::already_reported : Status::ok;
}

/// The parser takes every statistic's keyword for that statistic. One that is stacked with no
/// column of values is rather the variable of its name, if the data set has one.
Status find_variables_named_like_statistics(DataSet* data_set) {
  // Columns that serve as a statistic in at least one stack. The same column may occur in several,
  // so nothing is changed until all stacks have been seen.
  std::set<ObjectHeader*> applied;
  Columns candidates;
  for (const Stack stack : TRY(report_block().stacks.items())) {
    const Nodes elements = TRY(stack.elements());
    const bool has_values = std::ranges::any_of(elements, [](const TreeNode* element) {
      return !element->payload.matches_use(Usage::statistic) &&
             !element->payload.matches_use(Usage::across);
    });
    for (const TreeNode* element : elements) {
      const Definition column = element->payload;
      if (!column.matches_use(Usage::statistic)) continue;
      // With a variable N in the data set, a column n that stands alone becomes that variable; if
      // it is also stacked with sales somewhere, it stays the statistic.
      if (has_values) applied.insert(column.raw());
      if (find_variable(data_set, TRY(column.name()))) candidates.push_back(column);
    }
  }
  for (const Definition column : candidates) {
    if (applied.contains(column.raw())) continue;
    // With its usage open again, the column is looked up in the data set like any other when it is
    // resolved.
    TRY(column.set_usage(Usage::not_given));
    TRY(column.set_statistic(Statistic::none));
  }
  return Status::ok;
}

/// Marks the stacks that are in error, and answers whether there are any.
Result<bool> check_stacks() {
  bool error = false;
  for (const Stack stack : TRY(report_block().stacks.items())) {
    const Status status = check_stack(stack);
    // A fault already reported concerns this stack alone, and the others are still checked. Any
    // other failure ends the check.
    if (status != Status::already_reported) TRY(status);
    // Also set for a stack without fault, which removes the mark of an earlier run.
    TRY(stack.set_error(failed(status)));
    error |= failed(status);
  }
  return error;
}

}  // namespace

// Crosses the columns into stacks, resolves each column, and then checks columns, stacks and break
// lines against each other. The order matters: telling variables from statistics needs the stacks
// and changes usages that resolving reads, and the check of the stacks reads the errors that
// resolving has marked.
Status resolve_model(ReportWindowData& report, DataSet* data_set) {
  GlobalReportBlock& block = report_block();
  Columns columns = TRY(report.columns.items());
  // Brackets shape the stacks but are no columns to resolve. They are taken out of this copy
  // alone; the report's own list keeps them for the crossing.
  std::erase_if(columns, [](Definition column) { return column.is_bracket(); });
  if (report.box && report.wrap) return fail(Msg::box_conflict);

  TRY(cross(report.columns));
  TRY(find_variables_named_like_statistics(data_set));
  for (const Definition column : columns) TRY(resolve_column(column, report, data_set));
  if (!columns.empty()) TRY(report.columns.add_aliases());
  // Conflicts among computed columns are looked for only when the usages have none.
  if (!TRY(report.columns.check_usage_conflicts())) TRY(report.columns.check_computed_conflicts());
  const bool faulty = TRY(check_stacks());

  // Outside the windows any logged error ends the work here. In the windows a faulty stack just
  // leaves a message waiting, and the break lines are still attached.
  if (!block.in_windows && (faulty || block.logged_error)) return Status::already_reported;
  if (faulty) block.message_waiting = true;
  return attach_break_lines(report, columns, data_set);
}

// "DOLLAR8.2" gives 8. A format written without a width falls back on the column's length.
int format_width_of(Definition column) {
  const int written = zspltfm(*column.format()).width;
  return written > 0 ? written : *column.length();
}

Status drop_stacks() {
  const StackList stacks = std::exchange(report_block().stacks, {});
  // The tree is destroyed first and is given the stacks, so they must still exist at that point.
  // Both handles are emptied beforehand, so that neither is found again later.
  TRY(std::exchange(state().tree, {}).destroy(stacks));
  return stacks.destroy_with_items();
}

// Fills the column list from the data set, then gives each column a header before fitting its
// width, since the fitting goes by the header.
Status populate_columns(ReportWindowData& report, DataSet* data_set) {
  TRY(report.columns.populate(data_set, report.column_width, report.spacing));
  return for_each(report.columns, [&](Definition column) {
    TRY(give_header(column));
    return column.resolve_cwidth_for_headers(report.split);
  });
}

}  // namespace vyx::report
