// Builds the expression tree from the definition list and crosses it into stacks.
#include <algorithm>
#include <ranges>

#include "classlib/layout/stack_list/stack_list.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::stack_list {
namespace {

constexpr int kDefaultLimit = 10;

constexpr int limit_in_force(int limit) { return limit > 0 ? limit : kDefaultLimit; }

/// The items without contracted columns, and without the bracket groups that this leaves empty.
Result<std::vector<Definition>> items_to_cross(List<Definition> columns) {
  std::vector<Definition> kept;
  for (const Definition item : TRY(TRY(columns.reject(Method::is_contracted)).items())) {
    if (item.is_right_bracket() && !kept.empty() && kept.back().is_left_bracket()) {
      kept.pop_back();
    } else {
      kept.push_back(item);
    }
  }
  while (!kept.empty() && kept.back().is_left_bracket()) kept.pop_back();
  return kept;
}

Status build_tree(ExpressionTree tree, std::span<const Definition> items) {
  TRY(tree.init());
  TRY(tree.new_list());
  int opened = 0;
  for (; !items.empty(); items = items.subspan(1)) {
    const Definition item = items.front();
    if (item.is_right_bracket()) {
      if (opened == 0) continue;
      TRY(tree.end_list());
      --opened;
      continue;
    }
    if (TRY(item.mark()) == Mark::below) TRY(tree.set_cross(true));
    if (!item.is_left_bracket()) TRY(tree.new_element(item));

    const Definition next = items.size() > 1 ? items[1] : Definition{};
    if (!next || next.is_right_bracket()) continue;
    if (item.is_bracket() || (TRY(next.mark()) == Mark::below && !next.is_bracket())) {
      TRY(tree.new_list(item));
      ++opened;
    }
  }
  return tree.end_list();
}

/// Steps through the paths of a tree. The cursors of its lists are part of the state.
class Crossing {
 public:
  enum class Step { found, finished, too_deep };

  Crossing(Pool& pool, int limit) : pool_(pool), depth_(limit_in_force(limit) + 1) {}
  Crossing(const Crossing&) = delete;
  ~Crossing() { crossend(); }

  /// Takes the storage for the path.
  Status crossini() {
    path_ = TRY(pool_.make<TreeNode*>(2 * depth_));
    return Status::ok;
  }

  /// Starts afresh at a root.
  void crossbeg(TreeNode* root) {
    root_ = root;
    length_ = 0;
  }

  /// Finds the next crossing.
  Step crosstrv() {
    TreeNode* node = length_ == 0 ? root_ : backtrack();
    if (!node) return Step::finished;
    for (; node; node = below(*node)) {
      if (!push(node)) return Step::too_deep;
    }
    return Step::found;
  }

  Nodes path() const { return {path_, length_}; }

 private:
  void crossend() { pool_.free(path_, 2 * depth_); }

  bool push(TreeNode* node) {
    const auto alike = std::ranges::count(path(), node->kind, &TreeNode::kind);
    if (static_cast<std::size_t>(alike) == depth_) return false;
    path_[length_++] = node;
    return true;
  }

  /// Shortens the path to the innermost list that has a further child, and answers that child.
  TreeNode* backtrack() {
    for (; length_ > 0; --length_) {
      TreeNode& node = *path_[length_ - 1];
      if (node.is_list() && node.advance()) return node.cursor->node;
    }
    return nullptr;
  }

  /// Where the path goes on. At the end of a chain that is what is stacked below the innermost
  /// group whose turn has not yet come; nothing stands below the root.
  TreeNode* below(const TreeNode& node) const {
    if (node.is_list() && node.cursor) return node.cursor->node;
    if (!node.is_list() && node.next) return node.next;
    for (const TreeNode* group : path().subspan(1) | std::views::reverse) {
      const bool waiting = group->is_list() && group->next;
      if (waiting && std::ranges::find(path(), group->next) == path().end()) return group->next;
    }
    return nullptr;
  }

  Pool& pool_;
  std::size_t depth_;  // the most elements, and the most lists, on one path
  TreeNode* root_ = nullptr;
  TreeNode** path_ = nullptr;
  std::size_t length_ = 0;
};

/// Adds a stack for every crossing. Answers whether one was too deep.
Result<bool> stkgen(StackList stacks, ExpressionTree tree, int limit) {
  Crossing crossing{stacks.pool(), limit};
  if (const Status status = crossing.crossini(); failed(status)) {
    log_message(Msg::no_memory_for_crossing);
    return status;
  }
  crossing.crossbeg(TRY(tree.root()));

  Crossing::Step step;
  while ((step = crossing.crosstrv()) == Crossing::Step::found) {
    std::vector<TreeNode*> elements;
    std::ranges::remove_copy_if(crossing.path(), std::back_inserter(elements), &TreeNode::is_list);
    if (!elements.empty()) TRY(stacks.add_new(crossing.path(), elements));
  }
  if (step == Crossing::Step::finished) return false;

  log_message(Msg::crossing_too_deep, limit_in_force(limit));
  for (TreeNode* node : crossing.path()) node->cursor = node->first_child;
  return true;
}

}  // namespace

Status generate(ClassCall<Data> call) {
  const auto [columns, tree, limit] = call.positional(StackList::kGenerate);
  const StackList stacks = TRY(call.class_object.make<StackList>());
  Finally discard{[&] { ignore(stacks.destroy_with_items()); }};

  TRY(build_tree(tree, TRY(items_to_cross(columns))));
  const bool too_deep = TRY(stkgen(stacks, tree, limit));
  TRY(stacks.apply(Method::set_number, 1));

  discard.dismiss();
  TRY(call.answer(Attr::error, Flag16{too_deep}));
  return call.answer(Attr::result, stacks);
}

}  // namespace vyx::classlib::stack_list
