// Binding: value cells for the operands, and instructions for the records.
#include <unordered_map>

#include "host/compiler/program.h"
#include "host/compiler/workspace.h"

namespace vyx::host {
namespace {

// Relies on the order of Op: whatever stands from jump to jump_if_past takes a mark as its third
// operand. go_to is left out because it looks its place up among the labels.
bool goes_to_mark(Op op) {
  return (op >= Op::jump && op <= Op::jump_if_past) || op == Op::skip_unless_equal;
}

// The value points into the operand's own cell, so the operand must stay where it is from here on.
// A text's storage must have its full length already, since growing it later could leave the
// pointer behind.
void make_variable_cell(Operand& variable) {
  Cell& cell = variable.cell;
  if (variable.is_numeric()) {
    variable.value = &cell.number;
    if (variable.initial) cell.number = variable.initial->cell.number;
  } else {
    variable.value = cell.storage.data();
    cell.text = cell.storage;
    if (variable.initial) fill_field(cell.storage, variable.initial->cell.text);
  }
}

}  // namespace

// The base class gets a plain function that casts the code back to a Program and executes it.
Program::Program(Workspace& workspace)
    : GeneratedCode{[](GeneratedCode* code) { return static_cast<Program*>(code)->execute(); }},
      workspace_(workspace) {
  make_cells();
  make_instructions();
}

void Program::make_cells() {
  for (Operand& operand : workspace_.scalars()) {
    // Constants got their values when they were made, and a label is a place in the code, not a
    // value.
    if (operand.kind == Operand::Kind::constant || operand.type == SymbolType::label) continue;
    if (operand.is_character()) operand.cell.storage.assign(operand.length, ' ');
    if (operand.flags & (kKept | kSeen)) make_variable_cell(operand);
  }
}

// Marks and labels take no instruction; each stands for the index of the next record that is kept.
// Mark 7, add, jump to 7 becomes add at 0, jump at 1 and the last return at 2, with the jump
// leading to 0.
void Program::make_instructions() {
  std::unordered_map<Mark, std::size_t> marks;
  std::unordered_map<const Symbol*, std::size_t> labels;
  std::vector<CodeRecord> records;
  for (const CodeRecord& record : workspace_.generation_queue->records) {
    if (op_of(record) == Op::mark) {
      marks[record.first.number] = records.size();
    } else if (op_of(record) == Op::label) {
      labels[record.first.symbol] = records.size();
    } else {
      records.push_back(record);
    }
  }
  // Also gives a mark or label at the very end an instruction to point to.
  records.push_back({Operation::return_});

  // Only a block with errors can name a place that is not there; that leads to the last return.
  instructions_.resize(records.size());
  const auto target = [&](const auto& places, auto key) {
    const auto found = places.find(key);
    return found == places.end() ? &instructions_.back() : &instructions_[found->second];
  };
  Instruction* step = instructions_.data();
  for (const CodeRecord& record : records) {
    *step = {op_of(record), record.modifier, record.place, operand_of(record.first.symbol),
             operand_of(record.second.symbol)};
    if (step->op == Op::go_to) {
      step->target = target(labels, record.third.symbol);
    } else if (goes_to_mark(step->op)) {
      step->target = target(marks, record.third.number);
    } else {
      step->result = operand_of(record.third.symbol);
    }
    ++step;
  }
}

}  // namespace vyx::host
