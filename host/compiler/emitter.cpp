// Writing records and checking types.
#include "host/compiler/emitter.h"

#include "host/parse/source_text.h"

namespace vyx::host {

// Turns checked operands into code records, each stamped with the place of the statement that
// begin_statement last set. The rest of the translator emits through here, so begin_statement has
// to come before the first record of a statement.
void Emitter::begin_statement(const Token& first) {
  first_ = first;
  place_ = workspace.add_place(place_of(first));
}

Operand* Emitter::expect(const Value& value, SymbolType type) {
  Operand& operand = *value.operand;
  if (operand.type == SymbolType::unknown) operand.type = type;
  if (operand.type != type && type != SymbolType::unknown) {
    fail(value.token, type == SymbolType::numeric ? Msg::number_needed : Msg::text_needed,
         operand.name.empty() ? *wkread(Msg::this_value) : operand.name);
  }
  return &operand;
}

// Runs both ways so that whichever side has a type gives it to the other. With an untyped a and a
// numeric b, the first call changes nothing and the second makes a numeric. On a clash the error
// is shown at b.
void Emitter::match(const Value& a, const Value& b) {
  expect(b, a.operand->type);
  expect(a, b.operand->type);
}

void Emitter::emit(Op op, CodeOperand first, CodeOperand second, CodeOperand third,
                   std::uint16_t modifier) {
  code().push_back({static_cast<Operation>(op), modifier, place_, first, second, third});
}

Operand* Emitter::compute(SymbolType type, Op op, Operand* first, Operand* second,
                          std::uint16_t modifier) {
  Operand* result = workspace.temporary(type);
  emit(op, first, second, result, modifier);
  return result;
}

void Emitter::assign(const Value& variable, const Value& value) {
  match(variable, value);
  variable.operand->flags |= kDefined;
  emit(Op::assign, value.operand, {}, variable.operand);
}

}  // namespace vyx::host
