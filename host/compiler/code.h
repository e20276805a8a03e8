// The operations of the intermediate code, and the queues that hold it.
#pragma once

#include <vector>

#include "host/compiler/operand.h"
#include "hostif/services/compiler.h"

namespace vyx {

struct CodeQueue {
  std::vector<CodeRecord> records;
  std::size_t read = 0;
};

namespace host {

/// The first two operands of a record go in; the third is the result, or the mark to go to.
enum class Op : std::uint16_t {
  // On numbers.
  add = 1,
  subtract,
  multiply,
  divide,
  power,
  minimum,
  maximum,
  accumulate,  // adds, counting missing as 0
  negate,
  not_,
  and_,
  or_,

  // On texts.
  concatenate,
  store_substring,  // a text and a list {position, length}, into the third

  // On either.
  assign,
  compare,  // modifier: Relation bits
  member,   // a value and a list; modifier: a Search
  call,     // a list of arguments; modifier: the number of the function
  put,      // a value and a conversion
  input,

  // On arrays.
  subscript,      // an array and a list of subscripts, giving an offset
  load_element,   // an array and an offset
  store_element,  // a value and an offset, into the array

  // The flow.
  jump,
  jump_if_true,
  jump_if_false,
  jump_if_past,  // a loop's index and a list {step, stop}; the stop may be left out

  // Those that the modules write too.
  skip_unless_equal = static_cast<std::uint16_t>(Operation::skip_unless_equal),
  return_ = static_cast<std::uint16_t>(Operation::return_),
  label = static_cast<std::uint16_t>(Operation::label),
  go_to = static_cast<std::uint16_t>(Operation::go_to),
  mark = static_cast<std::uint16_t>(Operation::mark),
};

inline Op op_of(const CodeRecord& record) { return static_cast<Op>(record.operation); }

/// The orders for which a comparison is true.
enum Relation : std::uint16_t {
  kLess = 1,
  kEqual = 2,
  kGreater = 4,
  kAnyOrder = kLess | kEqual | kGreater,
  kByPrefix = 8,  // the longer text is cut to the length of the shorter
};

enum class Search : std::uint16_t { each, each_by_prefix, sorted };

/// A position in the code, by its number from the workspace's counter.
using Mark = std::int64_t;

}  // namespace host
}  // namespace vyx
