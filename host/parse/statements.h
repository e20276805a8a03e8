// The task's parse state with its two statement areas, and the standard semantic routines that fill
// them. Each routine is given the lookahead and the action, and answers false after a logged error.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/kernel/session.h"
#include "hostif/services/parsing.h"

namespace vyx::host {

/// One item of a list of values: a value, or FROM TO LAST BY STEP.
struct ValueRange {
  double from = 0, last = 0, step = 1;
};

struct Statements {
  ParseState state;
  StatementArea procedure_area, statement_area;
  std::array<ValueSlot, kProcedureValues> procedure_slots;
  std::array<ValueSlot, kStatementValues> statement_slots;

  // What the slots point to.
  std::deque<std::string> texts;
  std::map<const ValueSlot*, std::vector<std::int32_t>> variable_lists;
  std::vector<ByItem> by_variables;
  std::vector<double> values;
  DataSetOption input, output;
  FormatValue format;

  // What one routine leaves for a later one.
  DataSetOption data_set;
  ValueRange range;
  bool in_by = false;
  bool descending = false;
  bool at_first_statement = false;
  bool just_begun = false;       // no routine has run for the statement yet
  bool data_is_unknown = false;  // after an error in the procedure statement

  std::string_view keep(std::string text) { return texts.emplace_back(std::move(text)); }
};

inline Statements& statements() { return session().part<Statements>(); }

inline ValueSlot& slot(int number) { return parse_state().current_area->slots[number]; }
inline ValueSlot& selected_slot() { return slot(parse_state().current_slot); }

template <class T>
void store_list(ValueSlot& into, std::span<T> list) {
  into = {.given = true,
          .count = std::ssize(list),
          .address = const_cast<std::decay_t<T>*>(list.data())};
}

/// Logs an error and answers false.
template <class... T>
bool refuse(Msg message, const T&... values) {
  log_message(message, values...);
  return false;
}
template <class... T>
bool refuse_at(const Token& token, Msg message, const T&... values) {
  log_error_at(token, message, values...);
  return false;
}

bool take_variable_name(const Token& token);
bool add_variables(Action action);
void by_clause(Action action);

bool take_data_set_name(const Token& token);
bool read_data_set_options(const Token& token, Action action);
bool store_data_set(Action action);

/// The standard semantic routine, `xsem`.
Status standard_routine(ParseTableBlock& block, const Token& token, Action action);

}  // namespace vyx::host
