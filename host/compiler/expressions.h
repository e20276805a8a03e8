// Expressions and assignments. The grammar's actions come in postfix order, so a stack of terms is
// enough, however deep the brackets.
#pragma once

#include "host/compiler/names.h"

namespace vyx::host {

/// Every action may also come after a syntax error, when the stacks need not hold what it expects.
class Expressions {
 public:
  Expressions(Emitter& emitter, Names& names)
      : emitter_(emitter), workspace_(emitter.workspace), names_(names) {}

  void clear();

  void push(const Value& value) { terms_.push_back({value}); }

  /// Pushes the variable or the array of the last name.
  void push_name();

  Value pop() { return value_of(pop_term()); }
  Operand* pop(SymbolType type) { return emitter_.expect(pop(), type); }
  std::vector<Value> pop_all() { return pop_from(0); }

  /// Applies an operator to the top two values, both of the type of its result.
  void apply(Op op, SymbolType type = SymbolType::numeric);

  // Prefix operators, powers, MIN and MAX share one level and apply from right to left.

  void begin_unary() { operator_starts_.push_back(operators_.size()); }
  void defer(Op op) { operators_.push_back(op); }
  void end_unary();

  // Comparisons. "a < b < c" is "a < b AND b < c".

  void begin_chain() { chains_.emplace_back(); }
  void set_negated(bool negated);
  void add_to_relation(std::uint16_t relation) { chain().relation |= relation; }
  void set_membership(bool negated);
  void set_members(const std::vector<Value>& values);
  void set_members(const Token& array_name);
  void compare();
  void end_chain();

  // Brackets after a name.

  enum class Bracket { call, subscripts, substring };
  void open(Bracket kind);
  void take_all_elements() { brackets_.back().all_elements = true; }
  bool is_open() const { return !brackets_.empty(); }
  void close();

  // PUT and INPUT.

  void begin_conversion(FormatKind kind);
  void set_format(const Token& token);
  Conversion& conversion() { return *conversion_; }
  void convert();

  // Statements, with the target under the value.

  void assign();
  void accumulate();

 private:
  /// A value, or something that is only loaded once it proves to be no target.
  struct Term {
    Value value;
    Array* array = nullptr;
    Operand* offset = nullptr;      // of an element; null for the array's bare name
    OperandList* extent = nullptr;  // of SUBSTR as a target
  };

  struct Chain {
    Operand* result = nullptr;
    std::uint16_t relation = 0;
    bool negated = false;
    bool membership = false;
    OperandList* members = nullptr;
  };

  struct OpenBracket {
    Bracket kind;
    Token name;
    std::size_t first_term;
    bool all_elements = false;
  };

  Term pop_term();
  std::vector<Value> pop_from(std::size_t first);
  Value value_of(Term term);
  Value placeholder(const Token& token) {
    return {workspace_.temporary(SymbolType::unknown), token};
  }
  Operand* offset_of(const Term& term);
  Operand* subscript(Array& array, const std::vector<Value>& subscripts, const Token& token);
  void store(const Term& target, const Value& value);

  Chain& chain() { return chains_.empty() ? chains_.emplace_back() : chains_.back(); }
  Operand* test_membership(const Value& value);

  void close_subscripts(const OpenBracket& bracket, Array& array);
  void close_call(const OpenBracket& bracket);
  void close_dim(const OpenBracket& bracket);
  void close_substring(const OpenBracket& bracket);

  Emitter& emitter_;
  Workspace& workspace_;
  Names& names_;
  std::vector<Term> terms_;
  std::vector<Op> operators_;
  std::vector<std::size_t> operator_starts_;
  std::vector<Chain> chains_;
  std::vector<OpenBracket> brackets_;
  FormatKind conversion_kind_ = FormatKind::format;
  Conversion* conversion_ = workspace_.new_conversion();
};

}  // namespace vyx::host
