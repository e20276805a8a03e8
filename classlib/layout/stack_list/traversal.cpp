// Walks the stacks from left to right, going back for every further value of an ACROSS column.
#include <algorithm>
#include <ranges>

#include "classlib/layout/stack_list/stack_list.h"
#include "hostif/class_variable.h"

namespace vyx::classlib::stack_list {
namespace {

Status answer_step(Args args, bool more, Stack stack) {
  TRY(args.answer(Attr::more, more));
  return args.answer(Attr::stack, stack);
}

/// Goes back to the first stack that stands under the node at `depth` of the current one.
Result<Stack> rewind(StackList stacks, int& position, std::size_t depth, CrossNode& record) {
  const Nodes path = TRY(TRY(stacks.item_at(position)).path()).first(depth + 1);
  for (; position > 1; --position) {
    if (record.tracking && record.carry > 0) {
      record.carry = 0;
      break;
    }
    const Nodes previous = TRY(TRY(stacks.item_at(position - 1)).path());
    if (!std::ranges::equal(previous | std::views::take(path.size()), path)) break;
  }
  return stacks.item_at(position);
}

/// An ACROSS element has run out of values: the next ACROSS column further up takes the carry,
/// and without one the record is no longer pending.
Status carry_over(Nodes elements, const TreeNode* element, CrossNode& record, std::int64_t& carry) {
  const Nodes above{elements.begin(), std::ranges::find(elements, element)};
  if (!above.empty() && above.back()->is_across()) return Status::ok;
  for (const TreeNode* node : above | std::views::reverse) {
    if (carry == 0 && node->is_across()) carry = TRY(node->payload.class_index()) + 1;
  }
  if (carry == 0) record.pending = false;
  return Status::ok;
}

}  // namespace

Status start_traversal(Call<Data> call) {
  call.self.traversing = 1;
  const bool any = TRY(stacks_of(call).num_items()) > 0;
  return answer_step(call, any, any ? TRY(stacks_of(call).item_at(1)) : Stack{});
}

Status incr(Call<Data> call) {
  const StackList stacks = stacks_of(call);
  int& position = call.self.traversing;
  const Stack stack = TRY(stacks.item_at(position));
  const auto* classes = call.named<const ClassVariable*>(Attr::value_counts);
  auto* records = call.named<CrossNode*>(Attr::cross_nodes);
  CrossNode* record =
      records && !stack.has_error() ? records->after(TRY(stack.cross_index())) : nullptr;

  const Nodes path = TRY(stack.path());
  std::int64_t carry = 0;
  for (std::size_t depth = path.size(); depth-- > 0;) {
    TreeNode& node = *path[depth];
    if (node.is_list() && node.advance()) {
      if (carry > 0) record->carry = carry;
      return answer_step(call, true, TRY(stacks.item_at(++position)));
    }
    if (!record || !node.is_across()) continue;

    const std::int64_t index = TRY(node.payload.class_index());
    const int id = TRY(node.payload.id_number());
    if (index < 0 || id < 0) continue;
    if (record->positions[index] < classes[id].value_count) {
      return answer_step(call, true, TRY(rewind(stacks, position, depth, *record)));
    }
    if (record->tracking) TRY(carry_over(TRY(stack.elements()), &node, *record, carry));
  }
  return answer_step(call, false, stack);
}

}  // namespace vyx::classlib::stack_list
