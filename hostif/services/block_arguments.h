// The arguments of the compute-block grammar's routines that stand for a choice. The grammar names
// them by these enumerators and the statement compiler reads them as such.
#pragma once

#include <cstdint>

namespace vyx {

/// logical(operator)
enum class LogicalOp : std::int16_t { or_, and_ };

/// arithmetic(operator)
enum class ArithmeticOp : std::int16_t { add, subtract, multiply, divide };

/// unary(part, operator)
enum class UnaryPart : std::int16_t { begin = 1, operator_, end };

/// comparison(part, relation)
enum class ComparisonPart : std::int16_t { negation, relation, begin, end, operand_end };

/// The relation of comparison(ComparisonPart::relation, relation).
enum class RelationArgument : std::int16_t {
  less = 1,
  less_or_equal,
  equal,
  not_equal,
  greater_or_equal,
  greater,
  in,
  not_in,
  colon,     // compares by prefix
  complete,  // the relation has its operands
};

/// do_statement(part)
enum class DoPart : std::int16_t { after_keyword, range, group = 3 };

/// loop_start(part)
enum class LoopStart : std::int16_t { index = 1, start };

/// loop_control(part)
enum class LoopControl : std::int16_t { to = 1, by, while_, until, over = 6 };

/// constant_list(part, ...)
enum class ConstantListPart : std::int16_t {
  begin_item,
  end_item,
  after_last_of_range,
  at_last_of_range,
};

}  // namespace vyx
