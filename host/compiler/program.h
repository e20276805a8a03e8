// A bound program: instructions that point at their operands' cells, and the loop that runs them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/compiler/functions.h"

namespace vyx::host {

class Workspace;

class Program : public GeneratedCode {
 public:
  /// Binds the generation queue of a workspace that has been resolved.
  explicit Program(Workspace& workspace);

  /// Looks nothing up by name and, once its scratch text has grown, allocates nothing itself.
  RunCode execute();

  /// The array whose bounds stopped the last run, and where.
  std::string_view failed_array() const { return failed_array_; }

  void log_repeated_conditions() const;
  void forget_conditions() { counts_.clear(); }

 private:
  struct Instruction {
    Op op;
    std::uint16_t modifier;
    std::uint32_t place;
    Operand* first = nullptr;
    Operand* second = nullptr;
    Operand* result = nullptr;
    const Instruction* target = nullptr;

    double a() const { return first->cell.number; }
    double b() const { return second->cell.number; }
  };

  void make_cells();
  void make_instructions();

  void give(const Instruction& step, double number);
  void check(const Instruction& step, Outcome outcome);
  void note(const Instruction& step, Condition condition);
  void divide(const Instruction& step);
  void raise_to_power(const Instruction& step);
  void call(const Instruction& step);
  bool find_offset(const Instruction& step);
  RunCode stop(const Instruction& step, RunCode code);

  Workspace& workspace_;
  std::vector<Instruction> instructions_;
  std::map<std::pair<std::uint32_t, Condition>, std::int64_t> counts_;  // by place
  std::string scratch_;
  std::string failed_array_;
};

}  // namespace vyx::host
