// Works out where the values of each stack come from, and what the summary has to class.
#include "host/report/engine/plan.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

#include "host/report/engine/model.h"
#include "host/report/errors.h"
#include "host/report/state.h"
#include "hostif/ascii.h"
#include "hostif/invariant.h"

namespace vyx::report {
namespace {

using Definitions = std::vector<Definition>;

constexpr int kLongestCharacter = 4;  // in bytes

// Headers stretch only with the usual characters.
constexpr char kNoOtherExpandingCharacter = '\0';

/// A statistic whose value is one that the variable itself could have.
bool keeps_unit(Statistic statistic) {
  using enum Statistic;
  // These two go out first because the test below takes whatever is declared from median on. It
  // goes by the order of the enumerators, so a statistic added after median counts as keeping the
  // unit unless it is named here.
  if (statistic == qrange || statistic == probt) return false;
  return statistic == mean || statistic == min || statistic == max || statistic >= median;
}

// A blank format and one without a positive reference both count as none given: add_class then
// clears the record's format, and read_format leaves the look as it was.
Result<bool> has_own_format(Definition column) {
  return !trimmed(TRY(column.format())).empty() && TRY(column.format_reference()) > 0;
}

// Gives the column the next class number and stores it in the column itself, from where tiers_of
// and plan_value read it back. The records are indexed by id number and must already have their
// full size.
Status add_class(Plan& plan, Definition column) {
  const int number = static_cast<int>(plan.request.classes.size());
  const int id = TRY(column.id_number());
  TRY(column.set_class_index(number));
  TRY(column.export_to_class_var(plan.class_records.data()));
  ClassVariable& record = plan.class_records[id];
  // The export has filled the record by now, so the corrections to its format and width have to
  // come after it and before the copy goes into the request.
  if (!TRY(has_own_format(column))) record.format = 0;
  if (!record.format && TRY(column.type()) == ValueType::numeric) {
    // Without a format a number needs the room its column has: a record width of 8 and a column
    // width of 12 give 12.
    record.width = static_cast<std::int16_t>(std::max<int>(record.width, TRY(column.width())));
  }

  // The request's classes and class_ids grow together, so a class number finds its entry in both.
  plan.request.classes.push_back({TRY(column.variable())->number, record});
  plan.class_ids.push_back(id);
  // The place in row_classes becomes the level of the class. With classes 0, 1 and 2, of which 1
  // and 2 are classlike, the list is {1, 2} and class 2 has level 1.
  if (column.is_classlike()) plan.request.row_classes.push_back(number);
  return Status::ok;
}

// One DISPLAY or ORDER column that is not contracted is enough for a row per observation. GROUP
// columns cannot collapse rows then, so they are turned into ORDER, with a note that names the
// first such column.
Status choose_rows(Plan& plan, DefinitionList list, const Definitions& columns) {
  const auto with_usage = [&](auto... usages) {
    const auto found = std::ranges::find_if(columns, [&](Definition column) {
      return (column.matches_use(usages) || ...) && !column.is_contracted();
    });
    return found == columns.end() ? Definition{} : *found;
  };
  const Definition detail = with_usage(Usage::display, Usage::order);
  plan.has_detail_rows = static_cast<bool>(detail);
  if (!detail || !with_usage(Usage::group)) return Status::ok;
  note(message_text(Msg::group_acts_as_order, TRY(detail.alias())));
  return list.change_group_to_order().status;
}

Status request_summary(Plan& plan, const Definitions& columns) {
  const GlobalReportBlock& block = report_block();
  const auto options = block.output_template.as<OutputTemplate>();
  plan.complete_columns = TRY(options.complete_columns());
  // The request starts as a copy of what the statements gave; the options are laid over it, and
  // the classes are added last.
  SummaryRequest& request = plan.request = state().statements;
  request.complete_rows = TRY(options.complete_rows()) && !plan.has_detail_rows;
  request.each_observation = plan.has_detail_rows;
  request.missing = block.missing;
  request.exclude_nonpositive_weights = TRY(options.exclnpwgt());
  request.divisor = TRY(options.vardef());
  request.percentile_definition = TRY(options.pctldef());

  // Sized before the loop because add_class keeps a reference into the records and hands out their
  // address.
  plan.class_records.resize(columns.size());
  for (const Definition column : columns) {
    // An index left from an earlier plan would be taken for a class of this one, so it is cleared
    // even on a column that gets no class, such as one in error.
    TRY(column.set_class_index(kNone));
    if (column.is_class_definition() && !column.is_in_error()) TRY(add_class(plan, column));
  }
  return Status::ok;
}

/// The place of each definition in the list.
class Places {
 public:
  explicit Places(const Definitions& columns) : count_(columns.size()) {
    for (std::size_t at = 0; at < columns.size(); ++at) places_.emplace(columns[at].raw(), at);
  }
  /// The first place, as a search from the front would find it; past the end for none.
  int of(Definition column) const {
    const auto found = places_.find(column.raw());
    return static_cast<int>(found == places_.end() ? count_ : found->second);
  }

 private:
  std::size_t count_;
  std::unordered_map<const ObjectHeader*, std::size_t> places_;  // emplace keeps the first
};

Result<std::vector<Tier>> tiers_of(Stack stack, const Places& places) {
  std::vector<Tier> tiers;
  for (const TreeNode* node : TRY(stack.path())) {
    const Definition column = node->payload;
    // A node counts when it is a list and its column a bracket, or when it is neither. Nodes
    // without a column are passed over.
    if (!column || node->is_list() != column.is_bracket()) continue;
    Tier& tier = tiers.emplace_back();
    tier.definition = places.of(column);
    tier.usage = TRY(column.usage());
    // A column in error was given no class, so a stack with an error leaves the tier's ACROSS
    // class unset.
    if (tier.usage == Usage::across && !stack.has_error()) {
      tier.across = static_cast<int>(TRY(column.class_index()));
    }
  }
  return tiers;
}

/// The columns of a stack that decide what it holds.
struct Roles {
  Definition value, statistic, bottom;
};

// Brackets decide nothing. For an ACROSS region over an analysis variable sales over the statistic
// mean, value is sales, while statistic and bottom are both mean. For ACROSS alone just bottom is
// set, so callers must be ready for an empty value.
Roles roles_of(const Series& series, const Definitions& columns) {
  Roles roles;
  for (const Tier& tier : series.tiers) {
    if (tier.usage == Usage::bracket) continue;
    roles.bottom = columns[tier.definition];
    if (tier.usage == Usage::across) continue;
    (tier.usage == Usage::statistic ? roles.statistic : roles.value) = roles.bottom;
  }
  return roles;
}

Status plan_statistic(Series& series, const Roles& roles, DataSet* data_set) {
  series.source = Source::statistic;
  Measure& measure = series.measure;
  // A statistic with a tier of its own wins over the one set on the analysis variable.
  if (const Definition named = roles.statistic ? roles.statistic : roles.value) {
    measure.statistic = TRY(named.statistic());
  }
  // A statistic stacked with no variable ends here, and its measure names neither a variable nor a
  // weight.
  if (!roles.value) return Status::ok;
  measure.variable = TRY(roles.value.variable())->number;
  if (!TRY(roles.value.weight_given())) return Status::ok;
  const std::string_view name = TRY(roles.value.weight());
  const Variable* weight = find_variable(data_set, name);
  // A weight variable that is not in the data set is refused in the same way as a character one.
  if (!weight || !weight->is_numeric()) return fail(Msg::weight_not_numeric, name, series.name);
  measure.weight = weight->number;
  return Status::ok;
}

// Chooses between three sources: a column without a variable is computed, one that is not
// classlike is read from the observation, and the others take their value from a class. The class
// index must have been set by add_class.
Status plan_value(Series& series, Definition column, const Plan& plan, DataSet* data_set) {
  const Variable* variable = TRY(column.variable());
  if (!variable) {
    series.source = Source::computed;
    if (TRY(column.type()) == ValueType::character) series.text_length = TRY(column.length());
    return Status::ok;
  }
  // There is room for any text that a compute block could want the column to show.
  if (!variable->is_numeric()) series.text_length = std::max(variable->length, TRY(column.width()));
  if (!column.is_classlike()) {
    series.source = Source::observation;
    series.values = xvvalue(data_set, variable->number);
    return Status::ok;
  }
  series.source = Source::class_value;
  series.variable_name = variable->name();
  series.class_number = static_cast<int>(TRY(column.class_index()));
  const std::vector<int>& levels = plan.request.row_classes;
  // If the class were not among the row classes, the level would equal their number, which
  // check_series does not accept.
  series.level = static_cast<int>(std::ranges::find(levels, series.class_number) - levels.begin());
  series.multilabel = TRY(column.mlf());
  // This replaces the length set above and applies to numeric variables too, since a multilabel
  // class shows labels. A length of 8 gives 32 bytes, and a length of 0 still gives 4.
  if (series.multilabel) series.text_length = std::max(TRY(column.length()), 1) * kLongestCharacter;
  // A row for each observation holds the observation's own value, which its class only stands for.
  series.own_values = plan.has_detail_rows && !series.multilabel;
  if (series.own_values) series.values = xvvalue(data_set, variable->number);
  return Status::ok;
}

/// Every stack gets a name here, those under ACROSS too. A repeated column is known by its name
/// and not by the alias that was made up for it.
Status name_symbol(Series& series, Stack stack, const Roles& roles) {
  const Definition holder = roles.value ? roles.value : roles.statistic;
  if (!holder) return Status::ok;
  const bool by_name = report_block().no_alias || !(holder.has_alias() || roles.bottom.has_alias());
  // The source and the measure must be settled before this, or a statistic's symbol would be made
  // without its statistic.
  const Statistic statistic =
      series.source == Source::statistic ? series.measure.statistic : Statistic::none;
  TRY(stack.create_symbol_name(roles.bottom, roles.value, statistic, by_name));
  if (TRY(stack.symbol_length()) > 0) series.symbol = trimmed(TRY(stack.symbol_name()));
  return Status::ok;
}

// Builds one series in steps that lean on each other: the tiers give the roles, the roles the
// source and measure, and these the date flag and the symbol.
Result<Series> plan_stack(Stack stack, const Plan& plan, const Definitions& columns,
                          const Places& places, DataSet* data_set) {
  Series series{.tiers = TRY(tiers_of(stack, places))};
  const Roles roles = roles_of(series, columns);
  const Definition holder = roles.value ? roles.value : roles.bottom;
  series.name = trimmed(TRY(holder.has_alias() ? holder.alias() : holder.name()));
  // A stack with an error keeps its tiers and name and goes no further. It still takes its place
  // in the list, so that the series stay in step with the stack numbers.
  if (stack.has_error()) return series;

  // A stack without a value column goes this way too, even if ACROSS is all it has.
  const bool is_statistic = !roles.value || roles.value.matches_use(Usage::analysis);
  TRY(is_statistic ? plan_statistic(series, roles, data_set)
                   : plan_value(series, roles.value, plan, data_set));
  const Variable* variable = roles.value ? TRY(roles.value.variable()) : nullptr;
  const Statistic statistic = series.measure.statistic;
  // The variable must have a format and the value must still be in its unit: the mean of a
  // formatted variable qualifies, its count does not. A sum does when there is a row for each
  // observation, as it then covers a single value there.
  series.is_date = variable && !variable->format().empty() && !series.multilabel &&
                   (!is_statistic || keeps_unit(statistic) ||
                    (statistic == Statistic::sum && plan.has_detail_rows));
  TRY(name_symbol(series, stack, roles));
  return series;
}

/// The lines of a header text, told apart by where trimming took characters away: a line that
/// lost its first and last ones stretches with them, and a text that lost them as a whole is one
/// line that stretches, whatever split characters it holds.
std::vector<HeaderLine> lines_of(std::string_view text, std::string_view trimmed, char split) {
  const auto pieces_of = [split](std::string_view whole) {
    std::vector<std::string_view> pieces;
    for (const auto piece : std::views::split(whole, split))
      pieces.emplace_back(piece.begin(), piece.end());
    return pieces;
  };
  // With * as split, "-Net-*Sales" trimmed to "Net*Sales" gives a stretching line "Net" and a
  // plain line "Sales". "-Net*Sales-" trims to the same text, but "-Net" fits neither test, so it
  // becomes one stretching line "Net*Sales".
  const std::vector<std::string_view> written = pieces_of(text), left = pieces_of(trimmed);
  std::vector<HeaderLine> lines;
  for (std::size_t i = 0; i < written.size() && written.size() == left.size(); ++i) {
    const std::string_view piece = written[i];
    if (left[i] == piece) {
      lines.push_back({std::string{piece}});
    } else if (piece.size() >= 2 && left[i] == piece.substr(1, piece.size() - 2)) {
      lines.push_back({std::string{left[i]}, piece.front(), piece.back()});
    } else {
      break;
    }
  }
  // An empty text splits into no pieces and returns here with no lines, so front() and back()
  // below have at least one character to read.
  if (lines.size() == written.size()) return lines;
  return {{std::string{trimmed}, text.front(), text.back()}};
}

/// The headers are trimmed as copies: a header is trimmed only once, and the windows change the
/// texts of those of the model in place. The same texts give the same lines again.
Status read_headers(Tier& tier, Definition column, char split) {
  std::vector<std::string> texts;
  TRY(for_each(TRY(column.headers()), [&](Header header) {
    texts.emplace(texts.begin(), TRY(header.text()));
    return Status::ok;
  }));
  // Unchanged texts and split character keep the lines they have, which spares making and trimming
  // the copies again on a repeated review.
  if (texts == tier.headers && split == tier.split) return Status::ok;
  tier.headers = std::move(texts);
  tier.split = split;
  tier.header_lines.clear();

  const HeaderList copies = TRY(column.manager().make<HeaderList>());
  // The copies belong to this function, and the guard destroys them on the early returns of TRY as
  // well.
  const Finally discard{[&] { ignore(copies.destroy_with_items()); }};
  // The texts were collected last header first, so they are reversed here to give the copies the
  // order of the column's own list.
  for (const std::string& text : tier.headers | std::views::reverse) {
    TRY(copies.adopt(TRY(column.manager().make<Header>(named(Attr::text, text)))));
  }
  TRY(copies.trim_headers(kNoOtherExpandingCharacter, split));
  // Walks the texts backwards in step with the copies, while the lines are inserted at the front.
  // In the end header_lines[i] belongs to headers[i].
  auto written = tier.headers.rbegin();
  return for_each(copies, [&](Header copy) {
    tier.header_lines.insert(tier.header_lines.begin(),
                             lines_of(*written++, TRY(copy.trimmed_text()), split));
    return Status::ok;
  });
}

Status read_tier(Tier& tier, Definition column, char split) {
  tier.justify = TRY(column.justify());
  tier.colour = TRY(column.colour());
  return read_headers(tier, column, split);
}

Status read_format(Series& series, Definition column) {
  if (!TRY(has_own_format(column)) || series.multilabel) return Status::ok;
  // A count or a spread of dates is not a date.
  const Variable* variable = TRY(column.variable());
  // The column's format is split first, so that its name alone is compared with the variable's; a
  // different width or number of decimals still counts as the same format.
  const bool as_date = variable && zspltfm(TRY(column.format())).name == variable->format() &&
                       !variable->format().empty();
  if (as_date && !series.is_date) return Status::ok;
  // The decimals are carried in the reference itself: a reference of 500 with 2 decimals gives
  // 502, and a negative number of decimals adds nothing.
  series.look.format = TRY(column.format_reference()) + std::max(TRY(column.decimals()), 0);
  series.look.format_width = format_width_of(column);
  return Status::ok;
}

/// What the statistic was given comes before what its column was given.
Status read_look(Series& series, const Definitions& columns, const ReportWindowData& report) {
  // The look starts afresh from the report's column width, so nothing from an earlier review
  // lingers. The later steps overwrite it just where a column gives something.
  Look& look = series.look = {.width = report.column_width};
  const Roles roles = roles_of(series, columns);
  const Definition main = roles.value ? roles.value : roles.bottom;
  look.justify = series.is_text() ? Justify::left : Justify::right;
  look.spacing = std::max(TRY(main.spacing()), 0);
  look.flow = TRY(main.flow()) && series.is_text();
  // The order matters because the later column wins. Without a value column both entries can be
  // the same definition, and reading it twice changes nothing.
  for (const Definition column : {main, roles.statistic}) {
    if (!column) continue;
    if (const int width = TRY(column.width()); width > 0) look.width = width;
    if (const Justify side = TRY(column.justify()); side != Justify::not_given) look.justify = side;
    if (const Colour colour = TRY(column.colour()); colour != Colour::none) look.colour = colour;
    // A gap equal to the report's own spacing counts as not given. With a report spacing of 2 and
    // a main column at 5, a statistic at 2 leaves 5, while one at 1 gives 1.
    if (const int gap = TRY(column.spacing()); gap >= 0 && gap != report.spacing)
      look.spacing = gap;
    // The format of an ACROSS column is not taken for the cells beneath it.
    if (!column.matches_use(Usage::across)) TRY(read_format(series, column));
  }
  for (Tier& tier : series.tiers) {
    const Definition column = columns[tier.definition];
    TRY(read_tier(tier, column, report.split));
    // These flags add up over the stack: one tier with NOPRINT, brackets included, is enough to
    // set it for the whole series.
    look.noprint |= TRY(column.noprint());
    look.nozero |= TRY(column.nozero());
    look.id |= TRY(column.id());
    tier.page = TRY(column.page());
  }
  return Status::ok;
}

// A double rule wins when both are asked for.
Rule rule_of(bool single, bool twin) {
  return twin ? Rule::twin : single ? Rule::single : Rule::none;
}

Result<Break> read_break(BreakLine line, Location location, int level, std::string_view name) {
  BreakRow row;
  // The export also fills in a style object, which is why the row's pointer goes straight to an
  // owner that releases it on return.
  TRY(line.export_to_row(row));
  const Owned<Object> lines_style{row.lines_style};  // the pages have no use for styles
  return Break{.location = location,
               .level = level,
               .name = std::string{name},
               .over = rule_of(row.ol, row.dol),
               .under = rule_of(row.ul, row.dul),
               .summarize = TRY(line.summarize()),
               .suppress = TRY(line.suppress()),
               .skip = row.skip,
               .page = TRY(line.get_option(LineOption::page)),
               .box = TRY(line.box()),
               .colour = row.colour,
               .line = line};
}

/// A line at the page keeps its justification where the others keep their location.
Result<Justify> justification_of(BreakLine page_line) {
  if (!(TRY(page_line.break_flags()) & kJustificationGiven)) return Justify::not_given;
  return static_cast<Justify>(TRY(page_line.location()));
}

Status read_breaks(Plan& plan, BreakLineList lines) {
  // The slot after the deepest level is the last one needed. Assigning also empties the slots, so
  // a line removed since the previous review does not stay behind.
  plan.breaks.assign(slot_of(plan.levels(), Location::after) + 1, std::nullopt);
  for (const BreakLine line : TRY(lines.items())) {
    std::string_view name = "_RBREAK_";
    int level = 0;
    if (line.is_break()) {
      name = trimmed(TRY(line.name()));
      const auto named = std::ranges::find_if(plan.series, [&](const Series& series) {
        return series.level != kNone && equal_ignoring_case(series.variable_name, name);
      });
      // A break on a variable that is no row class of this plan has no level to act at and is
      // passed over without a message.
      if (named == plan.series.end()) continue;
      // Level 0 is the whole report, so the first row class, at level 0 among the series, breaks
      // at level 1.
      level = named->level + 1;
    }
    const Location location = TRY(line.location());
    // When two lines share a level and location, the later one in the list replaces the earlier.
    plan.breaks[slot_of(level, location)] = TRY(read_break(line, location, level, name));
  }

  const GlobalReportBlock& block = report_block();
  for (const int slot : {kPageTop, kPageBottom}) {
    const BreakLine line = slot == kPageTop ? block.page_top_line : block.page_break_line;
    if (!line) continue;
    // The location is passed in as page, because the line's own location field holds its
    // justification, which is read separately below.
    plan.breaks[slot] = TRY(read_break(line, Location::page, 0, "_PAGE_"));
    plan.breaks[slot]->justify = TRY(justification_of(line));
  }
  return Status::ok;
}

/// Each stack has its series, in the order of their numbers, and the series know their columns and
/// their classes by places that are there.
Status check_series(const Plan& plan, std::size_t column_count) {
  if constexpr (!kChecksInvariants) return Status::ok;
  VYX_INVARIANT(plan.outline.size() == column_count, "the outline has a line for each column");
  VYX_INVARIANT(plan.class_ids.size() == plan.request.classes.size(), "each class has a column");
  const std::vector<Stack> stacks = TRY(report_block().stacks.items());
  VYX_INVARIANT(stacks.size() == plan.series.size(), "each stack has a series");
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    // Stack numbers start at 1, so the stack at place 0 must be number 1.
    const int number = TRY(stacks[i].stack_number());
    VYX_INVARIANT(std::cmp_equal(number, i + 1), "the stacks are numbered in their order");
  }
  for (const Series& series : plan.series) {
    for (const Tier& tier : series.tiers) {
      VYX_INVARIANT(tier.definition >= 0 && std::cmp_less(tier.definition, column_count),
                    "a tier is one of the columns");
      // An unset ACROSS class has to be let through by name, since most tiers have none to look
      // up.
      VYX_INVARIANT(tier.across == kNone || std::cmp_less(tier.across, plan.class_ids.size()),
                    "an ACROSS tier is one of the classes");
    }
    if (series.source != Source::class_value) continue;
    VYX_INVARIANT(std::cmp_less(series.class_number, plan.class_ids.size()) &&
                      std::cmp_less(series.level, plan.request.row_classes.size()),
                  "a class value is one of the row classes");
  }
  return Status::ok;
}

Result<std::pair<std::string, Usage>> outline_of(Definition column) {
  return std::pair{std::string{TRY(column.alias())}, TRY(column.usage())};
}

}  // namespace

// The order is fixed: choose_rows may change usages, request_summary reads them to number the
// classes, and the stacks need those numbers together with the choice of detail rows. The series
// then follow the order of the stack list.
Result<Plan> Plan::make(const ReportWindowData& report, DataSet* data_set) {
  const Definitions columns = TRY(report.columns.items());
  Plan plan;
  for (const Definition column : columns) plan.outline.push_back(TRY(outline_of(column)));
  TRY(choose_rows(plan, report.columns, columns));
  TRY(request_summary(plan, columns));
  const Places places{columns};
  for (const Stack stack : TRY(report_block().stacks.items())) {
    plan.series.push_back(TRY(plan_stack(stack, plan, columns, places, data_set)));
  }
  TRY(check_series(plan, columns.size()));
  TRY(plan.review(report));
  return plan;
}

// Tiers refer to columns by place, so the list is handed out just when its length and the alias
// and usage at each place match the outline. Otherwise, or when the report has no list, the result
// is empty, which callers must take as "do not index".
Result<Definitions> Plan::definitions(const ReportWindowData& report) const {
  Definitions columns = report.columns ? TRY(report.columns.items()) : Definitions{};
  if (columns.size() != outline.size()) return Definitions{};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (TRY(outline_of(columns[i])) != outline[i]) return Definitions{};
  }
  return columns;
}

// Reads again what can change without a new plan: looks and break lines. If the columns no longer
// match the outline, the series keep the looks they have, while the breaks are still replaced. The
// series must exist by now, as the break levels come from them.
Status Plan::review(const ReportWindowData& report) {
  if (const Definitions columns = TRY(definitions(report)); !columns.empty()) {
    for (Series& each : series) TRY(read_look(each, columns, report));
  }
  return read_breaks(*this, report.break_lines);
}

}  // namespace vyx::report
