// Counts the report columns under every node of the expression tree.
#include <algorithm>
#include <limits>
#include <ranges>

#include "classlib/layout/stack_list/stack_list.h"

namespace vyx::classlib::stack_list {
namespace {

struct Path {
  Nodes nodes;
  Nodes elements;

  std::size_t index_of(const TreeNode* node) const {
    return std::ranges::find(nodes, node) - nodes.begin();
  }
};

struct Counts {
  std::int64_t columns = 0;
  std::int64_t plain = 0;
};

std::int32_t capped(std::int64_t count) {
  return std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max());
}

Counts counts_of(const TreeNode& node) { return {node.columns, node.plain_columns}; }

void set(TreeNode& node, Counts counts) {
  node.columns = capped(counts.columns);
  node.plain_columns = capped(counts.plain);
}

void add(TreeNode& node, Counts counts) {
  set(node, {node.columns + counts.columns, node.plain_columns + counts.plain});
}

void reset(Nodes nodes, std::size_t first) {
  for (TreeNode* node : nodes | std::views::drop(first)) set(*node, {});
}

/// A node's counts as those above it see them: an ACROSS column repeats what is below it.
Counts spread(const TreeNode& node) {
  Counts counts = counts_of(node);
  if (node.is_across()) counts.columns *= std::max(capped(*node.payload.value_count()), 1);
  return counts;
}

/// Adds an element's counts to the given nodes above it. Answers whether any took its plain count.
bool add_to_each(Nodes above, const TreeNode& element) {
  const Counts counts = spread(element);
  bool took_plain = false;
  for (TreeNode* node : above) {
    const bool takes_plain = !node->is_list() || !element.is_across();
    add(*node, {counts.columns, takes_plain ? counts.plain : 0});
    took_plain |= takes_plain;
  }
  return took_plain;
}

/// Carries the counts of one element of a path to the element above it, or else to the root.
void carry_up(const Path& path, std::size_t element) {
  const TreeNode& from = *path.elements[element];
  const Nodes above = path.nodes.first(path.index_of(&from));
  if (element == 0) return static_cast<void>(add_to_each(above, from));

  TreeNode& to = *path.elements[element - 1];
  const bool took_plain = add_to_each(above.subspan(path.index_of(&to) + 1), from);
  add(to, {spread(from).columns, took_plain ? from.plain_columns : 0});
}

std::size_t common_length(Nodes a, Nodes b) { return std::ranges::mismatch(a, b).in1 - a.begin(); }

/// The index at which a path leaves the one before it.
std::size_t divergence(const Path& previous, const Path& path, std::size_t shared_elements) {
  if (shared_elements == 0) return path.index_of(path.elements.front());
  return common_length(previous.nodes, path.nodes);
}

/// Counts a stack upwards as far as it differs from the next, and answers where the two part.
std::size_t count_against_next(const Path& path, const Path& next) {
  const std::size_t shared = common_length(path.elements, next.elements);
  const std::size_t parting = divergence(path, next, shared);
  reset(next.nodes, parting);

  set(*path.elements.back(), {1, 1});
  for (std::size_t element = path.elements.size(); element-- > shared;) carry_up(path, element);

  // What is stacked below a group comes again on the next path, and is counted anew there.
  for (const TreeNode* node : next.nodes | std::views::drop(parting)) {
    if (const std::size_t index = path.index_of(node);
        index >= parting && index < path.nodes.size()) {
      reset(path.nodes, index);
      break;
    }
  }
  return parting;
}

void count_last(const Path& path, std::size_t parting) {
  reset(path.nodes, parting);
  set(*path.nodes.back(), {1, 1});
  Counts carried{1, 0};
  for (std::size_t index = path.nodes.size() - 1; index > 0; --index) {
    const TreeNode& below = *path.nodes[index];
    TreeNode& node = *path.nodes[index - 1];
    if (!node.is_list()) {
      set(node, spread(below));
      carried = counts_of(below);
      continue;
    }
    if (!below.is_list()) {
      carried = {spread(below).columns, below.is_across() ? 0 : below.plain_columns};
    }
    add(node, carried);
  }
}

void count_root(TreeNode& root) {
  set(root, {});
  for (const TreeCell* cell = root.first_child; cell; cell = cell->next)
    add(root, spread(*cell->node));
}

}  // namespace

Status ncol(Call<Data> call) {
  TRY(stacks_of(call).apply(Method::reset_ncol));
  Path previous;
  std::size_t parting = 0;
  TRY(for_each(stacks_of(call), [&](Stack stack) {
    const Path path{TRY(stack.path()), TRY(stack.elements())};
    if (!previous.nodes.empty()) parting = count_against_next(previous, path);
    previous = path;
    return Status::ok;
  }));
  if (previous.nodes.empty()) return Status::ok;
  count_last(previous, parting);
  count_root(*previous.nodes.front());
  return Status::ok;
}

Status decrement_summncol(Call<Data> call) {
  const auto [stack, index] = call.positional(StackList::kDecrementSummncol);
  const auto element_of = [index = index](Stack of) {
    const Nodes elements = of ? *of.elements() : Nodes{};
    return index < elements.size() ? elements[index] : nullptr;
  };
  const TreeNode* element = element_of(stack);
  if (!element || !element->is_across()) return Status::ok;

  if (element->plain_columns > 1) {
    const StackList stacks = stacks_of(call);
    const Stack after = stacks.item_at(TRY(stacks.index_of(stack)) + 1).ignore_failure();
    if (TreeNode* next = element_of(after)) --next->plain_columns;  // none after the last
  }
  return call.answer(2, CountFlag{false});
}

}  // namespace vyx::classlib::stack_list
