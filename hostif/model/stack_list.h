// The handle of REP2.STACKLIST: the crossings of the COLUMN statement, from left to right.
#pragma once

#include "hostif/model/list.h"
#include "hostif/model/stack.h"

namespace vyx {

struct ClassVariable;

/// What `get_displayvar_node` looks at.
struct DisplaySearch {
  int first_stack = 1;
  int stack_count = 0;
  int marker = 1;            // from 1
  bool from_holder = false;  // every stack takes the record after the holder's
  const SuppressionCheck* check = nullptr;
  const CrossNodeHolder* holder = nullptr;
  const CrossNode* own = nullptr;
  CrossNode* cross_nodes = nullptr;
};

/// What it finds; `widest` and `suppressed` go in as the values so far.
struct DisplayNode {
  CrossNode* widest = nullptr;
  CountFlag suppressed;
  int second_width = 0;
  CrossNode* marked = nullptr;
  CountFlag found_marked;
};

class StackList : public List<Stack> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "StackList"};

  /// Fills the tree from the definition list and crosses it. `error` is set, with a message, when
  /// a crossing is deeper than the limit (0 for 10); the stacks before it are kept.
  static constexpr Arguments<List<Definition>, ExpressionTree, int> kGenerate{};
  static Result<StackList> generate(Class lists, List<Definition> columns, ExpressionTree tree,
                                    int limit, bool& error) {
    return lists.ask_args<StackList>(Method::generate, kGenerate, columns, tree, limit,
                                     named(Attr::result, answer), named(Attr::error, out(error)));
  }

  Status add_new(Nodes path, Nodes elements) const {
    return send(Method::add_new, named(Attr::path_top, static_cast<int>(path.size()) - 1),
                named(Attr::element_top, static_cast<int>(elements.size()) - 1),
                named(Attr::path, path.data()), named(Attr::elements, elements.data()));
  }

  /// Counts the columns under every node of the tree.
  Status ncol() const { return send(Method::ncol); }

  /// The first stack of a traversal, or a null handle.
  Result<Stack> start_traversal() const { return step(Method::start_traversal); }

  /// The next stack, or a null handle after the last. It goes back for every ACROSS column whose
  /// position in its cross node is below its number of values.
  Result<Stack> incr(CrossNode* cross_nodes, const ClassVariable* classes) const {
    return step(Method::incr, named(Attr::cross_nodes, cross_nodes),
                named(Attr::value_counts, classes));
  }

  /// Copies the variables into a data row. After a `computed` column only those up to it count.
  template <class... A>
  Status get_symbol_values(ColumnRecord* columns, std::byte* row, const ColumnRecord* running,
                           const A&... options) const {
    return send_args(Method::get_symbol_values, Stack::kGetSymbolValue, columns, row, running,
                     options...);
  }

  /// Copies a data row into the variables.
  static constexpr Arguments<Object, ColumnRecord*, std::byte*, double> kSetSymbolValues{};
  Status set_symbol_values(Object offsets, ColumnRecord* columns, std::byte* row,
                           double for_empty) const {
    return send_args(Method::set_symbol_values, kSetSymbolValues, offsets, columns, row, for_empty);
  }

  static constexpr Arguments<CrossNode*, int> kSetLoadmatching{};
  Status set_loadmatching(CrossNode* cross_nodes, int limit) const {
    return send_args(Method::set_loadmatching, kSetLoadmatching, cross_nodes, limit);
  }
  /// The position and count of the stacks, the node, and the cross nodes; the node that follows
  /// is answered after them.
  static constexpr Arguments<int, int, const CrossNode*, CrossNode*> kSetToDisplayvarCrossnode{};
  Status set_to_displayvar_crossnode(int position, int count, const CrossNode* node,
                                     CrossNode* cross_nodes, CrossNode*& following) const {
    return send_args(Method::set_to_displayvar_crossnode, kSetToDisplayvarCrossnode, position,
                     count, node, cross_nodes, out(following));
  }
  /// The fields of a `DisplaySearch` in order; those of a `DisplayNode` are answered after them.
  static constexpr Arguments<int, int, int, bool, const SuppressionCheck*, const CrossNodeHolder*,
                             const CrossNode*, CrossNode*>
      kGetDisplayvarNode{};
  Status get_displayvar_node(const DisplaySearch& in, DisplayNode& found) const {
    return send_args(Method::get_displayvar_node, kGetDisplayvarNode, in.first_stack,
                     in.stack_count, in.marker, in.from_holder, in.check, in.holder, in.own,
                     in.cross_nodes, out(found.widest), out(found.suppressed),
                     out(found.second_width), out(found.marked), out(found.found_marked));
  }
  /// The stack, and the position of the element in it.
  static constexpr Arguments<Stack, std::size_t> kDecrementSummncol{};

 private:
  template <class... A>
  Result<Stack> step(Method method, const A&... arguments) const {
    bool more = false;
    const Stack stack = TRY(
        ask<Stack>(method, named(Attr::more, out(more)), named(Attr::stack, answer), arguments...));
    return more ? stack : Stack{};
  }
};

}  // namespace vyx
