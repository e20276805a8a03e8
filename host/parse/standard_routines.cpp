// The standard semantic routines: they put options into the slots and flags of a statement area.
#include <algorithm>
#include <cmath>

#include "host/parse/statements.h"
#include "hostif/services/formats.h"

namespace vyx::host {
namespace {

constexpr std::size_t kMostValues = 256;

bool is_procedure_keyword(const Token& token) { return token.is("REPORT") || token.is("TREPORT"); }

bool is_the_parsers(StatementRoutine routine) {
  return routine == StatementRoutine::entry_name || routine >= StatementRoutine::comma;
}

/// The procedure statement comes first, and only there.
bool check_place(const Token& first_word) {
  const bool is_first = statements().at_first_statement;
  if (is_first == is_procedure_keyword(first_word)) return true;
  return refuse_at(first_word, is_first ? Msg::procedure_first : Msg::second_procedure);
}

void begin_statement() {
  Statements& all = statements();
  if (all.at_first_statement) return;  // the procedure statement has an area of its own
  all.statement_slots = {};
  all.state.current_area = &all.statement_area;
}

/// Catalogs are guarded by their files' permissions only, so a password would protect nothing.
bool refuse_passwords() {
  const StatementArea& area = statements().procedure_area;
  bool given = false;
  for (const ProcedureValue stored_report : {ProcedureValue::report, ProcedureValue::outrept}) {
    if (auto* name = area[stored_report].record<StoredReportName>()) {
      given |= !std::exchange(name->read, {}).empty();
      given |= !std::exchange(name->protect, {}).empty();
    }
  }
  return !given || refuse(Msg::no_passwords);
}

void store_number(ValueSlot& into, double number) { into = {.given = true, .number = number}; }
void store_text(ValueSlot& into, std::string text) {
  store_list(into, std::span{statements().keep(std::move(text))});
}

/// (slot, form)
bool store(const Token& token, Action action) {
  using Form = StoreForm;
  ValueSlot& into = slot(action.argument(0));
  const auto form = action.argument<Form>(1);
  if (form != Form::character && form != Form::text) {
    store_number(into, token.number);
    return true;
  }
  store_text(into, xtokstr(token));
  return form == Form::text || into.count == 1 || refuse_at(token, Msg::one_character_wanted);
}

/// (slot, kind of list): the routines that follow fill this slot afresh.
void select_slot(Action action) {
  using List = SlotList;
  ParseState& state = parse_state();
  Statements& all = statements();
  const auto kind = action.argument<List>(1);
  state.current_slot = action.argument(0);
  state.name = state.second_name = {};
  all.in_by = kind == List::by;
  if (kind == List::by) all.by_variables.clear();
  if (kind == List::values) all.values.clear();
  all.variable_lists.erase(&selected_slot());
  if (kind != List::entry_name) selected_slot() = {};  // `zscreen` uses its record again
}

/// (slot)
bool store_format(const Token& token, Action action) {
  const FormatParts parts = zspltfm(token.text);
  constexpr int kWidest = std::numeric_limits<std::int16_t>::max();
  const Result<FormatInfo> found = xfrname(parts.name, FormatKind::format);
  if (failed(found) || token.text.find('.') == std::string_view::npos) {
    return refuse(Msg::unknown_format, token.text);
  }
  if (std::max(parts.width, parts.decimals) > kWidest)
    return refuse(Msg::format_too_wide, token.text);
  FormatValue& format = statements().format;
  format = {static_cast<std::int16_t>(std::max(parts.width, 0)),
            static_cast<std::int16_t>(std::max(parts.decimals, 0)), found.value.reference};
  slot(action.argument(0)) = {.given = true, .address = &format};
  return true;
}

bool add_range(const Token& token) {
  const auto [from, last, step] = statements().range;
  std::vector<double>& values = statements().values;
  const double steps = std::floor((last - from) / step);
  if (!(steps >= 0 && steps + values.size() < kMostValues)) {
    return refuse_at(token, Msg::bad_value_range, kMostValues);
  }
  for (int n = 0; n <= steps; ++n) values.push_back(from + n * step);
  store_list(selected_slot(), std::span{values});
  return true;
}

/// (part of the item)
bool value_list(const Token& token, Action action) {
  using Part = RangePart;
  ValueRange& range = statements().range;
  switch (action.argument<Part>()) {
    case Part::from: range = {token.number, token.number}; return true;
    case Part::last: range.last = token.number; return true;
    case Part::step: range.step = token.number; return true;
    case Part::end: return add_range(token);
    case Part::named_step: break;
  }
  return refuse_at(token, Msg::step_must_be_number);
}

/// (lowest, highest)
bool check_range(const Token& token, Action action) {
  const int lowest = action.argument(0), highest = action.argument(1);
  return (token.number >= lowest && token.number <= highest) ||
         refuse_at(token, Msg::value_out_of_range, lowest, highest);
}

/// (slot of the library, slot of the catalog)
bool store_catalog_name(const Token& token, Action action) {
  const std::vector<std::string> parts = znamdiv(token.text);
  if (parts.size() != 2 || parts[0].size() > sizeof(LibraryName) || parts[1].size() > kNameLength) {
    return refuse_at(token, Msg::catalog_name_wanted);
  }
  for (const int part : {0, 1}) store_text(slot(action.argument(part)), upper_case(parts[part]));
  return true;
}

/// The routines that cannot fail.
void note(Action action) {
  using enum StatementRoutine;
  ParseState& state = parse_state();
  switch (static_cast<StatementRoutine>(action.routine)) {
    case begin_procedure:
    case use_procedure_area: state.current_area = state.procedure_area; return;
    case begin_statement: return host::begin_statement();
    case flag:
    case switch_flag:  // the grammar only switches flags on
      return state.current_area->set(action.argument<ProcedureFlag>());
    case select_slot: return host::select_slot(action);
    case by: return by_clause(action);
    case choose:  // (slot, value)
      return store_number(slot(action.argument(0)), action.argument(1));
    default:  // There is no default data set, and the tokenizer needs no telling what comes next.
      return;
  }
}

bool run(const Token& token, Action action) {
  switch (static_cast<StatementRoutine>(action.routine)) {
    case StatementRoutine::end_statement: return refuse_passwords();
    case StatementRoutine::store: return store(token, action);
    case StatementRoutine::variable_name: return take_variable_name(token);
    case StatementRoutine::variables: return add_variables(action);
    case StatementRoutine::format: return store_format(token, action);
    case StatementRoutine::data_set_name: return take_data_set_name(token);
    case StatementRoutine::data_set: return store_data_set(action);
    case StatementRoutine::data_set_options: return read_data_set_options(token, action);
    case StatementRoutine::value_list: return value_list(token, action);
    case StatementRoutine::check_range: return check_range(token, action);
    case StatementRoutine::catalog_name: return store_catalog_name(token, action);
    default: note(action); return true;
  }
}

}  // namespace

Status standard_routine(ParseTableBlock& block, const Token& token, Action action) {
  ParseState& state = parse_state();
  const auto routine = static_cast<StatementRoutine>(action.routine);
  if (is_the_parsers(routine)) return state.user_routine(block, token, action);

  const bool is_first_action = std::exchange(statements().just_begun, false);
  // After an error only the options of a data set are still read, as the grammar cannot pass them.
  if (state.error && routine != StatementRoutine::data_set_options) return Status::ok;
  if ((is_first_action && !check_place(token)) || !run(token, action)) state.error = true;
  return Status::ok;
}

}  // namespace vyx::host
