// The handle of REP2.STACK: one crossing of the COLUMN statement, from the root down to a column.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/model/expression_tree.h"
#include "hostif/report_rows.h"

namespace vyx {

struct Symbol;

using Nodes = std::span<TreeNode* const>;

class Stack : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Stack"};

  VYX_READS(int, path_top)
  VYX_READS(int, element_top)
  VYX_READS(int, stack_number)
  VYX_ATTRIBUTE(int, column_number)
  VYX_ATTRIBUTE(CountFlag, error)
  /// One of its columns stands in another stack too.
  VYX_ATTRIBUTE(CountFlag, shared)
  VYX_ATTRIBUTE(int, cross_index)
  VYX_ATTRIBUTE(int, load_group)

  // The compute-block variable of the stack's column. A length below 1 means that it has none.
  VYX_READS(std::string_view, symbol_name)
  VYX_READS(int, symbol_length)
  VYX_READS(ValueType, symbol_type)
  VYX_ATTRIBUTE(Symbol*, symbol)
  VYX_READS(std::string_view, label)
  VYX_READS(std::string_view, format_name)
  VYX_READS(std::string_view, informat_name)

  /// Every node from the root list down to the bottom element.
  Result<Nodes> path() const { return nodes(Attr::path, TRY(path_top())); }

  /// The elements on the path, from the top down.
  Result<Nodes> elements() const { return nodes(Attr::elements, TRY(element_top())); }

  bool has_symbol() const { return test(Method::has_symbol); }
  bool has_error() const { return test(Method::has_error); }
  static constexpr Arguments<int> kMatchesNumber{};
  bool matches_number(int number) const {
    return test_args(Method::matches_number, kMatchesNumber, number);
  }
  static constexpr Arguments<std::string_view> kMatchesSymbolName{};
  /// The number that `set_number` gives.
  static constexpr Arguments<int> kSetNumber{};
  /// The bottom column, the column of the value, the statistic, and whether to pass the alias by.
  static constexpr Arguments<Definition, Definition, Statistic, bool> kCreateSymbolName{};
  Status create_symbol_name(Definition bottom, Definition value, Statistic statistic,
                            bool no_alias) const {
    return send_args(Method::create_symbol_name, kCreateSymbolName, bottom, value, statistic,
                     no_alias);
  }
  /// The compiler, and whether to pass the alias by; sent through the list of stacks.
  static constexpr Arguments<Object, bool> kAddSymbolName{};
  /// The columns, the row and the running column; the offsets and a second row follow by name.
  /// Sent through the list of stacks.
  static constexpr Arguments<ColumnRecord*, std::byte*, const ColumnRecord*> kGetSymbolValue{};
  /// The compiler of `define_symbol` and `get_symbol`.
  static constexpr Arguments<Compiler> kCompiler{};
  Status define_symbol(Object compiler) const {
    return send_args(Method::define_symbol, kCompiler, compiler.as<Compiler>());
  }
  Status get_symbol(Object compiler) const {
    return send_args(Method::get_symbol, kCompiler, compiler.as<Compiler>());
  }

  /// Copies the row's value into the variable, moving the cursor back to the stack's column.
  static constexpr Arguments<Object, ColumnRecord*, std::byte*, double> kSetSymbolValue{};
  Status set_symbol_value(Object offsets, ColumnRecord*& cursor, std::byte* row,
                          double for_empty) const {
    return send_args(Method::set_symbol_value, kSetSymbolValue, offsets, out(cursor), row,
                     for_empty);
  }

  Status another_across(CrossNode* cross_nodes) const {
    return send(Method::another_across, named(Attr::cross_nodes, cross_nodes));
  }

 private:
  Result<Nodes> nodes(Attr array, int top) const {
    return Nodes{TRY(get<TreeNode**>(array)), static_cast<std::size_t>(top + 1)};
  }
};

}  // namespace vyx
