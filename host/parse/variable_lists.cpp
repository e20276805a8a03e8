// Variable names, ranges and lists, which become the numbers of variables in the input data set.
#include <charconv>
#include <optional>

#include "host/parse/statements.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {
namespace {

using ListForm = VariableForm;

/// A name that ends in a number.
struct NumberedName {
  // What stands before the trailing digits; empty if the name is all digits.
  std::string_view stem;
  int number;
  // Counted with leading zeros, which the number loses: X012 gives stem X, number 12 and 3 digits.
  std::size_t digits;
};

// Answers nothing for a name without trailing digits, and also for digits that do not fit an int,
// since from_chars fails on both.
std::optional<NumberedName> split_number(std::string_view name) {
  NumberedName split{name.substr(0, name.find_last_not_of("0123456789") + 1)};
  const std::string_view digits = name.substr(split.stem.size());
  split.digits = digits.size();
  if (std::from_chars(digits.begin(), digits.end(), split.number).ec != std::errc{}) return {};
  return split;
}

class VariableFinder {
 public:
  VariableFinder(const DataSet* data_set, std::string_view first, std::string_view last)
      : data_set_(data_set), first_(first), last_(last) {}

  // Collects the numbers of the variables that a list form names, or logs why there are none and
  // answers false. Single names and numbered ranges are looked up by name; the other forms walk
  // the data set by position and keep what belongs() accepts.
  bool find(ListForm form) {
    using enum ListForm;
    if (form == single) return add_named(first_);
    if (form == numbered) return add_numbered();

    int from = 1, to = xoinfo(data_set_).variables;
    // Relies on the order of the enumerators: the forms before prefix that get this far have two
    // variables as bounds, the later ones search the whole data set. Bounds that are variables 3
    // and 6 give positions 3 to 6, filtered by type where the form asks for it.
    if (form < prefix) {
      if (!look_up(first_, from) || !look_up(last_, to)) return false;
      if (from > to) return refuse(Msg::range_backwards, first_, last_);
    }
    for (int number = from; number <= to; ++number) {
      if (belongs(**xvname(data_set_, number), form)) numbers.push_back(number);
    }
    if (!numbers.empty()) return true;
    return form == prefix ? refuse(Msg::no_variable_with_prefix, first_)
                          : refuse(Msg::no_variable_of_type);
  }

  std::vector<std::int32_t> numbers;

 private:
  bool belongs(const Variable& variable, ListForm form) const {
    using enum ListForm;
    if (form == numeric_between || form == all_numeric) return variable.is_numeric();
    if (form == character_between || form == all_character) return !variable.is_numeric();
    // A name shorter than the prefix yields a shorter piece and so does not match. The forms with
    // no test of their own accept every variable here.
    return form != prefix || equal_ignoring_case(variable.name().substr(0, first_.size()), first_);
  }

  bool look_up(std::string_view name, int& number) const {
    const Variable* variable = find_variable(data_set_, name);
    if (!variable) return refuse(Msg::variable_not_found, name);
    number = variable->number;
    return true;
  }

  // The new entry is made first and filled by the lookup. After a failure it holds no valid
  // number, so the list must not be used then.
  bool add_named(std::string_view name) { return look_up(name, numbers.emplace_back()); }

  /// Counts up or down, with the leading zeros of the shorter bound.
  bool add_numbered() {
    const auto from = split_number(first_), to = split_number(last_);
    // The stems must agree apart from case, so X1 to Y5 is refused.
    if (!from || !to || !equal_ignoring_case(from->stem, to->stem)) {
      return refuse(Msg::not_a_numbered_range, first_, last_);
    }
    const std::size_t width = std::min(from->digits, to->digits);
    // X08 to X11 has width 2 and looks up X08, X09, X10 and X11; X3 to X1 counts down. The end is
    // tested after the lookup, so equal bounds give one variable and the count never passes the
    // last number. The first name that is not in the data set ends it.
    for (int number = from->number;; number += number < to->number ? 1 : -1) {
      std::string digits = std::to_string(number);
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      if (!add_named(std::string{from->stem} + digits)) return false;
      if (number == to->number) return true;
    }
  }

  const DataSet* data_set_;
  std::string_view first_, last_;
};

}  // namespace

bool take_variable_name(const Token& token) {
  const std::string name = xtoknam(token, NameCase::upper);
  // The length is checked before the name is put into the parse state. The message shows the text
  // as it was written.
  if (name.empty() || name.size() > kNameLength) return refuse(Msg::bad_name_length, token.text);
  ParseState& state = parse_state();
  (state.name.empty() ? state.name : state.second_name) = MemberName{name};
  return true;
}

/// (form of the list)
bool add_variables(Action action) {
  Statements& all = statements();
  const DataSet* data_set = all.procedure_area.data_set();
  // False either way, but the message is left out when an error in the procedure statement is the
  // reason why the data set is unknown.
  if (!data_set) return !all.data_is_unknown && refuse(Msg::variables_need_data);

  VariableFinder finder{data_set, all.state.name.view(), all.state.second_name.view()};
  if (!finder.find(action.argument<ListForm>())) return false;
  if (all.in_by) {
    // BY variables gather in one list over several calls. Growing it can move it in memory, so the
    // slot is given address and count anew each time.
    for (const int number : finder.numbers) all.by_variables.push_back({number, all.descending});
    store_list(selected_slot(), std::span{all.by_variables});
  } else {
    auto& list = all.variable_lists[&selected_slot()] = std::move(finder.numbers);
    store_list(selected_slot(), std::span{list});
  }
  return true;
}

/// (what has been met)
void by_clause(Action action) {
  using Met = ByPart;
  Statements& all = statements();
  const auto met = action.argument<Met>();
  if (met == Met::not_sorted) all.procedure_area.set(ProcedureFlag::not_sorted);
  // An empty first name tells take_variable_name() that the next name begins a new item rather
  // than being the second bound of a range.
  if (met == Met::item) all.state.name = all.state.second_name = {};
  // Set anew by every call, so any later part of the clause switches it off again.
  all.descending = met == Met::descending;
}

}  // namespace vyx::host
