// The executor: runs the instructions of a bound program.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "host/compiler/program.h"
#include "host/compiler/workspace.h"

namespace vyx::host {
namespace {

// Runs a bound program in one loop that takes an instruction, works on the cells of its operands
// and stores into the cell of its result. Numeric results mostly pass through give, which turns
// anything not finite into a missing value. Conditions that let the run go on are counted by place
// in note, while a bad subscript or loop control ends the run through stop. An element is reached
// in two steps: Op::subscript checks the subscripts and leaves an offset, which a later load or
// store uses unchecked.
Arguments elements_of(const Operand* list) {
  return static_cast<const OperandList*>(list)->elements;
}

// The offset must come from find_offset. It is not checked here, and a missing value could not be
// cast to an index.
Operand& element(const Operand* array, double offset) {
  return *elements_of(array)[static_cast<std::size_t>(offset)];
}

void assign(Operand& target, const Operand& value) {
  if (target.is_character()) {
    fill_field(target.cell.storage, value.cell.text);
  } else {
    target.cell.number = value.cell.number;
  }
}

void concatenate(Cell& result, std::string_view left, std::string_view right) {
  // The left text goes in first, and its length then tells how much storage is left. With 10 bytes
  // of storage, a left text of 4 and a right one of 8, 6 bytes are added and the last 2 are
  // dropped.
  result.hold(left);
  const std::span<char> rest = std::span{result.storage}.subspan(result.text.size());
  const std::size_t added = std::min(right.size(), rest.size());
  fill_field(rest.first(added), right);
  result.text = {result.storage.data(), result.text.size() + added};
}

int compare_prefixes(const Operand& a, const Operand& b) {
  // Only the shorter length counts, whichever side it is on, so "Smi" and "Smith" compare as
  // equal.
  const std::size_t common = std::min(a.cell.text.size(), b.cell.text.size());
  if (common == 0) return compare(a, b);  // an empty text is a blank, not the start of every text
  return a.cell.text.substr(0, common).compare(b.cell.text.substr(0, common));
}

bool holds(std::uint16_t relation, const Operand& a, const Operand& b) {
  const int order = relation & kByPrefix ? compare_prefixes(a, b) : compare(a, b);
  // The relation is a set of bits, one for each order that satisfies it. "Less or equal" holds
  // both kLess and kEqual, so an order of 0 picks kEqual and the result is true.
  return relation & (order < 0 ? kLess : order == 0 ? kEqual : kGreater);
}

bool is_member(const Operand* value, Arguments list, Search search) {
  // The binary search needs a list in the order of the same compare(), which
  // Expressions::set_members sees to during translation. Elements of an array may change during
  // the run, so they are searched one by one.
  if (search == Search::sorted) {
    return std::binary_search(list.begin(), list.end(), value,
                              [](auto* a, auto* b) { return compare(*a, *b) < 0; });
  }
  const std::uint16_t relation = search == Search::each ? kEqual : kEqual | kByPrefix;
  return std::ranges::any_of(list, [&](auto* each) { return holds(relation, *value, *each); });
}

double or_zero(double value) { return is_missing(value) ? 0 : value; }

/// Whether a loop's index is beyond its stop value. No answer when the loop cannot be run.
std::optional<bool> is_past(double index, Arguments control) {
  const double step = control[0]->cell.number;
  // A step of zero would never bring the index to its stop value, so the loop is refused instead
  // of running forever.
  if (is_missing(index) || !is_true(step)) return {};
  if (control.size() == 1) return false;
  const double stop = control[1]->cell.number;
  if (is_missing(stop)) return {};
  // The stop value itself still belongs to the loop. With a step of -2 and a stop of 1, an index
  // of 1 is not past but -1 is.
  return step > 0 ? index > stop : index < stop;
}

}  // namespace

RunCode Program::execute() {
  // The loop has no end test of its own. It is left through return_ or stop, so every path through
  // the instructions has to reach one of them.
  for (const Instruction* next = instructions_.data();;) {
    // Moves on before the instruction is run, so that a jump has only to overwrite next.
    const Instruction& step = *next++;
    switch (step.op) {
      // clang-format off
      case Op::add:        give(step, step.a() + step.b()); break;
      case Op::subtract:   give(step, step.a() - step.b()); break;
      case Op::multiply:   give(step, step.a() * step.b()); break;
      case Op::divide:     divide(step); break;
      case Op::power:      raise_to_power(step); break;
      // The minimum goes by the order of compare(), whereas fmax below passes over a NaN and gives
      // the other operand.
      case Op::minimum:    give(step, holds(kLess, *step.first, *step.second) ? step.a() : step.b()); break;
      case Op::maximum:    give(step, std::fmax(step.a(), step.b())); break;
      case Op::accumulate: give(step, or_zero(step.a()) + or_zero(step.b())); break;
      // Subtracting from 0 keeps 0 as it is, where a plain minus would make it a negative zero.
      case Op::negate:     give(step, 0 - step.a()); break;
      case Op::not_:       give(step, !is_true(step.a())); break;
      // Both operands have been computed by earlier instructions, so nothing is skipped when the
      // first one settles the answer.
      case Op::and_:       give(step, is_true(step.a()) && is_true(step.b())); break;
      case Op::or_:        give(step, is_true(step.a()) || is_true(step.b())); break;
      case Op::compare:    give(step, holds(step.modifier, *step.first, *step.second)); break;
      case Op::assign:     assign(*step.result, *step.first); break;
      case Op::call:       call(step); break;
      // clang-format on
      case Op::member:
        give(step, is_member(step.first, elements_of(step.second), Search{step.modifier}));
        break;
      case Op::concatenate:
        concatenate(step.result->cell, step.first->cell.text, step.second->cell.text);
        break;
      case Op::store_substring:
        // The condition is noted without check(), which would blank the result. Here the result is
        // the variable being changed, and it keeps its old text when the extent is invalid.
        if (const Outcome outcome =
                store_substring(step.result->cell.area(), elements_of(step.second),
                                step.first->cell.text, scratch_)) {
          note(step, *outcome);
        }
        break;
      case Op::put:
        put(*step.first, *static_cast<Conversion*>(step.second), step.result->cell);
        break;
      case Op::input:
        check(step,
              input(step.first->cell.text, *static_cast<Conversion*>(step.second), *step.result));
        break;

      case Op::subscript:
        if (!find_offset(step)) return stop(step, RunCode::subscript_out_of_range);
        break;
      case Op::load_element:
        // Number and text are both taken over, so the type of the element need not be looked at.
        step.result->cell.number = element(step.first, step.b()).cell.number;
        step.result->cell.text = element(step.first, step.b()).cell.text;
        break;
      case Op::store_element: assign(element(step.result, step.b()), *step.first); break;

      case Op::jump:
      case Op::go_to: next = step.target; break;
      case Op::jump_if_true:
      case Op::jump_if_false:
        // One test serves both operations: a false condition equals "is not jump_if_true", so
        // jump_if_false is taken.
        if (is_true(step.a()) == (step.op == Op::jump_if_true)) next = step.target;
        break;
      case Op::skip_unless_equal:
        if (step.a() != step.b()) next = step.target;
        break;
      case Op::jump_if_past: {
        const std::optional<bool> past = is_past(step.a(), elements_of(step.second));
        if (!past) return stop(step, RunCode::bad_loop_control);
        if (*past) next = step.target;
        break;
      }
      case Op::return_: return RunCode::done;
      // These only mark positions. The jumps already carry their targets when the program runs.
      case Op::label:
      case Op::mark: break;
    }
  }
}

inline void Program::give(const Instruction& step, double number) {
  // Catches infinities as well as missing values, but only an infinity is noted. 1e308 * 10 is
  // noted as overflow and stored as missing, while a missing operand passes on quietly.
  if (!std::isfinite(number)) [[unlikely]] {
    if (!is_missing(number)) note(step, Condition::overflow);
    number = kMissing;
  }
  step.result->cell.number = number;
}

void Program::check(const Instruction& step, Outcome outcome) {
  // An empty outcome means success. Otherwise it holds the condition, and the result must not keep
  // a value from an earlier round.
  if (!outcome) return;
  note(step, *outcome);
  step.result->cell.number = kMissing;
  step.result->cell.text = {};
}

void Program::note(const Instruction& step, Condition condition) {
  // Each occurrence is counted, but only the first at a place goes further. The state then keeps
  // the first place for each condition, and log_repeated_conditions reports the counts above 1.
  if (++counts_[{step.place, condition}] > 1) return;
  ExecutorState& state = workspace_.executor;
  std::string_view& place = state.conditions[static_cast<int>(condition)];
  if (place.empty()) place = workspace_.place(step.place);
  state.has_conditions = true;
}

void Program::divide(const Instruction& step) {
  // A missing dividend is let through even over zero, so that it gives a missing result without a
  // condition.
  if (step.b() == 0 && !is_missing(step.a())) return check(step, Condition::division_by_zero);
  give(step, step.a() / step.b());
}

void Program::raise_to_power(const Instruction& step) {
  // std::pow gives 1 for a NaN raised to 0 and for 1 raised to a NaN, so missing operands have to
  // be handled before it is called.
  if (is_missing(step.a()) || is_missing(step.b())) return give(step, kMissing);
  if (step.a() == 0 && step.b() < 0) return check(step, Condition::division_by_zero);
  const double power = std::pow(step.a(), step.b());
  // Both operands are present here, so a missing power means that there is no real result, as for
  // -8 raised to 0.5. In give it would pass unnoted.
  if (is_missing(power)) return check(step, Condition::invalid_argument);
  give(step, power);
}

void Program::call(const Instruction& step) {
  Cell& result = step.result->cell;
  check(step, function(step.modifier).routine(elements_of(step.first), result));
  // Passes the number through give once more, because a routine may return an infinity, as
  // EXP(1000) does.
  give(step, result.number);
}

bool Program::find_offset(const Instruction& step) {
  const Array& array = *static_cast<Array*>(step.first);
  double offset = 0;
  const Array::Bounds* bounds = array.bounds.data();
  for (const Operand* operand : elements_of(step.second)) {
    // Fractions are dropped downwards, so 2.7 names element 2. The test below is written as a
    // negation so that a missing subscript fails it too.
    const double subscript = std::floor(operand->cell.number);
    if (!(subscript >= bounds->lower && subscript <= bounds->upper)) {
      workspace_.executor.subscript = operand->cell.number;
      failed_array_ = fmt::format("{} ({} to {}) at {}", array.name, bounds->lower, bounds->upper,
                                  workspace_.place(step.place));
      return false;
    }
    // The last subscript varies fastest. With bounds 1 to 3 and 1 to 4, subscripts 2 and 3 give 0
    // * 3 + 1 = 1 and then 1 * 4 + 2 = 6.
    offset = offset * bounds->size() + (subscript - bounds->lower);
    ++bounds;
  }
  step.result->cell.number = offset;
  return true;
}

RunCode Program::stop(const Instruction& step, RunCode code) {
  workspace_.executor.detail = workspace_.place(step.place);
  return code;
}

void Program::log_repeated_conditions() const {
  for (const auto& [key, count] : counts_) {
    if (count > 1) log_message(Msg::condition_repeated, workspace_.place(key.first), count);
  }
}

}  // namespace vyx::host
