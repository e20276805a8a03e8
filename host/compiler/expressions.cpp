// The stack of terms, operators, comparisons and assignments.
#include "host/compiler/expressions.h"

namespace vyx::host {

using enum SymbolType;

// Translates expressions by pushing terms and combining them as operators arrive, each result
// going back on the stack as a temporary. Array elements stay unloaded on the stack until a value
// is asked for, because they may turn out to be targets. Prefix operators and comparisons keep
// their own stacks of levels, so that nested brackets do not disturb the outer ones. The stacks
// have to be emptied here before a new statement if an error left something on them.
void Expressions::clear() {
  terms_.clear();
  operators_.clear();
  operator_starts_.clear();
  chains_.clear();
  brackets_.clear();
}

void Expressions::push_name() {
  const Token& name = names_.last();
  // An array name keeps its array beside the value, and no load is emitted yet. pop() loads it,
  // whereas pop_term() leaves it usable as a target.
  if (Array* array = names_.find_array(name)) return terms_.push_back({{array, name}, array});
  push(names_.variable(name));
}

Expressions::Term Expressions::pop_term() {
  // After a syntax error the stack may be empty. An operand of unknown type takes the place of the
  // term and passes any type check.
  if (terms_.empty()) return {placeholder(emitter_.first_token())};
  const Term term = terms_.back();
  terms_.pop_back();
  return term;
}

std::vector<Value> Expressions::pop_from(std::size_t first) {
  std::vector<Value> values;
  while (terms_.size() > first) values.push_back(pop());
  // The last term comes off first, so the order is turned round to that of the source.
  std::ranges::reverse(values);
  return values;
}

Value Expressions::value_of(Term term) {
  if (!term.array) return term.value;
  return {emitter_.compute(term.array->type, Op::load_element, term.array, offset_of(term)),
          term.value.token};
}

Operand* Expressions::offset_of(const Term& term) {
  if (term.offset) return term.offset;
  std::vector<Value> subscripts;
  // A bare array name stands for the element at the array's own index. Without such an index the
  // list stays empty and subscript() reports the wrong count.
  if (term.array->index) subscripts.push_back({term.array->index, term.value.token});
  return subscript(*term.array, subscripts, term.value.token);
}

Operand* Expressions::subscript(Array& array, const std::vector<Value>& subscripts,
                                const Token& token) {
  // Translation goes on after the failure, so the callers still get an operand to work with. A
  // matching count matters at run time, where find_offset steps through the bounds without
  // counting them.
  if (subscripts.size() != array.bounds.size()) {
    emitter_.fail(token, Msg::subscript_count, array.name, array.bounds.size());
  }
  OperandList* list = workspace_.list({});
  for (const Value& each : subscripts) list->elements.push_back(emitter_.expect(each, numeric));
  return emitter_.compute(numeric, Op::subscript, &array, list);
}

void Expressions::apply(Op op, SymbolType type) {
  // The right operand was pushed last and comes off first.
  const Value right = pop(), left = pop();
  emitter_.expect(left, type);
  emitter_.expect(right, type);
  push({emitter_.compute(type, op, left.operand, right.operand), left.token});
}

void Expressions::end_unary() {
  if (operator_starts_.empty()) return;
  // Works back from the latest operator to the start of this level, which gives the grouping from
  // the right. For 2 ** 3 ** 2, 3 ** 2 gives 9 first and then 2 ** 9 gives 512.
  for (; operators_.size() > operator_starts_.back(); operators_.pop_back()) {
    const Op op = operators_.back();
    if (op == Op::negate || op == Op::not_ || op == Op::assign) {
      const Value value = pop();
      push({emitter_.compute(numeric, op, emitter_.expect(value, numeric)), value.token});
    } else {
      apply(op);
    }
  }
  operator_starts_.pop_back();
}

void Expressions::set_negated(bool negated) {
  // Starts a new comparison within the chain: all but the result so far is reset, so this has to
  // come before the relation and the members are set.
  chain() = {.result = chain().result, .negated = negated};
}

void Expressions::set_membership(bool negated) {
  chain().membership = true;
  // Two negations cancel out, one before the comparison and one in the membership test itself.
  chain().negated ^= negated;
}

void Expressions::set_members(const std::vector<Value>& values) {
  const Value sought = pop();
  OperandList* list = chain().members = workspace_.list({});
  for (const Value& value : values) {
    emitter_.match(sought, value);
    list->elements.push_back(value.operand);
  }
  list->type = sought.operand->type;
  // The sought value goes back on the stack, where compare() picks it up as its right operand.
  push(sought);
  if (emitter_.has_failed()) return;
  // Has to use the same order as the binary search in the executor's is_member.
  std::ranges::sort(list->elements, [](auto* a, auto* b) { return host::compare(*a, *b) < 0; });
}

void Expressions::set_members(const Token& array_name) {
  chain().members = names_.find_array(array_name);
  if (!chain().members) emitter_.fail(array_name, Msg::not_an_array, array_name.text);
}

Operand* Expressions::test_membership(const Value& value) {
  const Chain& current = chain();
  if (!current.members) return workspace_.temporary(numeric);
  // Arrays have a name and the lists from set_members do not. Only those lists are sorted, and a
  // search by prefix has to look at each element in any case.
  const bool is_array = !current.members->name.empty();
  const Search search = current.relation & kByPrefix ? Search::each_by_prefix
                        : is_array                   ? Search::each
                                                     : Search::sorted;
  Operand* found =
      emitter_.compute(numeric, Op::member, emitter_.expect(value, current.members->type),
                       current.members, static_cast<std::uint16_t>(search));
  return current.negated ? emitter_.compute(numeric, Op::not_, found) : found;
}

void Expressions::compare() {
  Chain& current = chain();
  const Value right = pop();
  Operand* outcome = nullptr;
  if (current.relation & kByPrefix) emitter_.expect(right, character);
  if (current.membership) {
    outcome = test_membership(right);
  } else {
    const Value left = pop();
    emitter_.match(left, right);
    // A negated relation needs no extra operation: flipping the order bits turns "less" into
    // "greater or equal".
    outcome = emitter_.compute(numeric, Op::compare, left.operand, right.operand,
                               current.relation ^ (current.negated ? kAnyOrder : 0));
  }
  current.result =
      current.result ? emitter_.compute(numeric, Op::and_, current.result, outcome) : outcome;
  // The right operand stays as the left one of the next comparison. For 1 < x < 5, x is pushed
  // back, compared with 5, and the two outcomes are joined by and_.
  push(right);
}

void Expressions::end_chain() {
  const Value last = pop();
  // A chain without a comparison hands its value on unchanged. The call of chain() also makes sure
  // that there is an entry to remove below.
  push(chain().result ? Value{chain().result, last.token} : last);
  chains_.pop_back();
}

void Expressions::store(const Term& target, const Value& value) {
  if (target.extent) {
    emitter_.emit(Op::store_substring, emitter_.expect(value, character), target.extent,
                  target.value.operand);
  } else if (target.array) {
    emitter_.emit(Op::store_element, emitter_.expect(value, target.array->type), offset_of(target),
                  target.array);
  } else {
    emitter_.assign(target.value, value);
  }
}

void Expressions::assign() {
  const Value value = pop();
  // The target is taken with pop_term(), since pop() would load the element instead of leaving it
  // to be stored into.
  store(pop_term(), value);
}

void Expressions::accumulate() {
  Operand* const addend = pop(numeric);
  const Term target = pop_term();
  Operand* const total = emitter_.expect(value_of(target), numeric);
  // A sum has to start somewhere, so such a variable begins at 0 unless it already has an initial
  // value.
  if (total->kind == Operand::Kind::variable && total->class_word == 0 && !total->initial) {
    total->initial = workspace_.constant(0.0);
  }
  store(target, {emitter_.compute(numeric, Op::accumulate, total, addend), target.value.token});
}

}  // namespace vyx::host
