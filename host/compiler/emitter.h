// What every part of the translator shares: writing records, checking types and reporting errors.
#pragma once

#include "host/compiler/workspace.h"
#include "hostif/parse_tables.h"
#include "hostif/services/kernel.h"

namespace vyx::host {

/// An operand with the token at which an error about it is shown.
struct Value {
  Operand* operand;
  Token token;
};

class Emitter {
 public:
  Emitter(Workspace& target, ParseTableBlock& block) : workspace(target), block_(block) {}

  void begin_statement(const Token& first);
  const Token& first_token() const { return first_; }
  std::uint32_t place() const { return place_; }

  /// Fails the statement. Only its first error is shown: the rest mostly follow from that one.
  template <class... T>
  void fail(const Token& token, Msg message, const T&... values) {
    if (!std::exchange(block_.failed, true)) log_error_at(token, message, values...);
  }
  bool has_failed() const { return block_.failed; }

  /// Checks the type of a value; a variable that has none yet takes it. `unknown` allows any.
  Operand* expect(const Value& value, SymbolType type);

  /// Has two values be of one type. When neither has one yet, that is left to resolution.
  void match(const Value& a, const Value& b);

  void emit(Op op, CodeOperand first = {}, CodeOperand second = {}, CodeOperand third = {},
            std::uint16_t modifier = 0);

  /// Emits an operation into a new temporary.
  Operand* compute(SymbolType type, Op op, Operand* first, Operand* second = nullptr,
                   std::uint16_t modifier = 0);

  void assign(const Value& variable, const Value& value);

  Mark new_mark() { return ++workspace.mark_counter; }
  void place_mark(Mark mark) { emit(Op::mark, mark); }
  void jump(Mark mark) { emit(Op::jump, {}, {}, mark); }
  void jump_if(bool truth, Operand* condition, Mark mark) {
    emit(truth ? Op::jump_if_true : Op::jump_if_false, condition, {}, mark);
  }

  std::vector<CodeRecord>& code() { return workspace.compile_queue->records; }

  Workspace& workspace;

 private:
  ParseTableBlock& block_;
  Token first_;
  std::uint32_t place_ = 0;
};

}  // namespace vyx::host
