// The handle of REP2.EXPRESSIONTREE, the COLUMN statement as a tree, and the tree's nodes.
#pragma once

#include <cstdint>

#include "hostif/model/definition.h"

namespace vyx {

struct TreeNode;

struct TreeCell {
  TreeCell* next = nullptr;
  TreeNode* node = nullptr;
};

enum class NodeKind : std::uint16_t { element = 1, list = 2 };

/// A column (an element) or a bracket group (a list).
struct TreeNode {
  TreeNode* next = nullptr;  // the node stacked below this one
  NodeKind kind = NodeKind::element;
  TreeCell* first_child = nullptr;
  TreeCell* last_child = nullptr;  // where the next child is added
  TreeCell* cursor = nullptr;      // the child at which a traversal stands
  std::uint16_t serial = 0;
  std::int32_t columns = 0;        // under this node, as `ncol` counts them
  std::int32_t plain_columns = 0;  // the same without repeating for ACROSS values
  Definition payload;              // of a list, its left bracket; null for the root
  TreeNode* older = nullptr;       // the tree's own chain of everything it made

  bool is_list() const { return kind == NodeKind::list; }
  bool is_across() const { return !is_list() && payload && payload.matches_use(Usage::across); }

  /// Moves a list's cursor to its next child. After the last it goes back to the first: false.
  bool advance() {
    const bool more = cursor && cursor->next;
    cursor = more ? cursor->next : first_child;
    return more;
  }
};

class ExpressionTree : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "ExpressionTree"};

  VYX_READS(TreeNode*, root)
  /// When set, the next node is stacked below the last one instead of standing beside it.
  VYX_ATTRIBUTE(CountFlag, cross)

  Status init() const { return send(Method::init); }
  Status new_list(Definition payload = {}) const {
    return send(Method::new_list, named(Attr::column, payload));
  }
  Status new_element(Definition payload) const {
    return send(Method::new_element, named(Attr::column, payload));
  }
  Status end_list() const { return send(Method::end_list); }

  /// Releases the nodes on the paths of a stack list that was generated from this tree.
  /// A list of stacks.
  static constexpr Arguments<Object> kClear{};
  Status clear(Object stacks) const { return send_args(Method::clear, kClear, stacks); }
};

}  // namespace vyx
