// Types and lengths. A block may read a variable that only a later block assigns, so both are
// settled over the whole program.
#include "host/compiler/resolver.h"

#include <algorithm>

#include "host/compiler/workspace.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

using Code = std::span<const CodeRecord>;

/// The length of a text variable that is never assigned.
constexpr int kDefaultLength = 8;

/// A text that is built from itself has no longest value; it stops growing here.
constexpr int kLongestRegrowth = 256;

/// The two operands of a record that must be of one type, if it has such.
std::pair<Symbol*, Symbol*> twins(const CodeRecord& record) {
  if (op_of(record) == Op::assign) return {record.first.symbol, record.third.symbol};
  if (op_of(record) == Op::compare) return {record.first.symbol, record.second.symbol};
  return {};
}

bool pass_types_on(Code code) {
  bool changed = false;
  for (const CodeRecord& record : code) {
    const auto [a, b] = twins(record);
    if (!a || (a->type == SymbolType::unknown) == (b->type == SymbolType::unknown)) continue;
    a->type = b->type = std::max(a->type, b->type);
    changed = true;
  }
  return changed;
}

void settle_types(Workspace& workspace, Code code) {
  while (pass_types_on(code)) {
  }
  for (Operand& operand : workspace.scalars()) {
    if (operand.type == SymbolType::unknown) operand.type = SymbolType::numeric;
    if (operand.is_numeric()) operand.length = sizeof(double);
  }
  for (const CodeRecord& record : code) {
    const auto [a, b] = twins(record);
    if (!a || a->type == b->type) continue;
    workspace.fail(Msg::types_differ, a->name, b->name, workspace.place(record.place));
  }
}

const std::vector<Operand*>& elements_of(CodeOperand list) {
  return static_cast<OperandList*>(list.symbol)->elements;
}

/// The most bytes of the text that a record gives.
int result_length(const CodeRecord& record) {
  const Symbol* first = record.first.symbol;
  switch (op_of(record)) {
    case Op::concatenate:
      return std::min(first->length + record.second.symbol->length, kLongestText);
    case Op::call: return elements_of(record.first).front()->length;
    case Op::load_element:
      return std::ranges::max(elements_of(record.first), {}, &Symbol::length)->length;
    case Op::put: {
      // The accents of a text take bytes beyond its columns.
      const int room = record.second.symbol->length + (first->is_character() ? first->length : 0);
      return std::min(room, kLongestText);
    }
    default: return first->length;
  }
}

bool gives_text(const CodeRecord& record) {
  constexpr Op kOps[] = {Op::concatenate, Op::assign,       Op::call,         Op::put,
                         Op::input,       Op::load_element, Op::store_element};
  return std::ranges::count(kOps, op_of(record)) > 0 && record.third.symbol->is_character();
}

/// Makes each text as long as the longest that goes into it, a variable up to `limit`.
bool grow_texts(Code code, int limit) {
  bool changed = false;
  for (const CodeRecord& record : code) {
    if (!gives_text(record)) continue;
    const int length = result_length(record);
    const auto grow = [&](Operand* target) {
      const int wanted = target->kind == Operand::Kind::variable ? std::min(length, limit) : length;
      if (target->sized || target->length >= wanted) return;
      target->length = wanted;
      changed = true;
    };
    if (op_of(record) == Op::store_element) {
      std::ranges::for_each(elements_of(record.third), grow);
    } else {
      grow(operand_of(record.third.symbol));
    }
  }
  return changed;
}

void settle_lengths(Workspace& workspace, Code code) {
  std::vector<Operand*> open;
  for (Operand& operand : workspace.scalars()) {
    if (operand.class_word != 0) operand.sized = true;
    if (operand.kind != Operand::Kind::variable || !operand.is_character() || operand.sized)
      continue;
    operand.length = operand.initial ? operand.initial->length : 0;
    open.push_back(&operand);
  }
  const auto settle = [&] {
    while (grow_texts(code, kLongestRegrowth)) {
    }
  };
  grow_texts(code, kLongestText);
  settle();
  for (Operand* variable : open) {
    if (variable->length == 0) variable->length = kDefaultLength;
  }
  settle();
}

/// The report variable of an ANALYSIS column that a block names without its statistic: units.sum
/// for units.
const Symbol* with_statistic(const Workspace& workspace, std::string_view name) {
  for (const Symbol* symbol = workspace.symbols; symbol; symbol = symbol->next) {
    const std::string_view other = symbol->name;
    if (symbol->class_word == kReportClass && other.size() > name.size() &&
        other[name.size()] == '.' && equal_ignoring_case(other.substr(0, name.size()), name)) {
      return symbol;
    }
  }
  return nullptr;
}

void note_unassigned(const Workspace& workspace) {
  for (const Symbol* symbol = workspace.symbols; symbol; symbol = symbol->next) {
    if ((symbol->flags & (kSeen | kDefined)) != kSeen) continue;
    if (const Symbol* column = with_statistic(workspace, symbol->name)) {
      log_message(Msg::named_without_statistic, symbol->name, column->name);
    } else {
      log_message(Msg::never_assigned, symbol->name);
    }
  }
}

}  // namespace

void resolve(Workspace& workspace) {
  const Code code = workspace.generation_queue->records;
  settle_types(workspace, code);
  if (workspace.error) return;
  settle_lengths(workspace, code);
  note_unassigned(workspace);
}

}  // namespace vyx::host
