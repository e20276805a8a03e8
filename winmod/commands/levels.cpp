// CONTRACT and EXPAND: the innermost level under an ACROSS column is hidden, so that the ACROSS
// values count their observations, and shown again.
#include <algorithm>

#include "winmod/commands/column_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/cursor.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

Result<bool> holds(Stack stack, Definition column) {
  const Nodes levels = TRY(stack.path());
  return std::ranges::any_of(levels,
                             [&](const TreeNode* node) { return node && node->payload == column; });
}

/// The innermost level of a stack: its path goes from the root through the brackets of the COLUMN
/// statement and the ACROSS columns to the column that the stack shows.
Result<Definition> innermost_level(Stack stack) {
  const Nodes levels = TRY(stack.path());
  for (auto node = levels.rbegin(); node != levels.rend(); ++node) {
    const Definition column = *node ? (*node)->payload : Definition{};
    if (column && TRY(column.usage()) != Usage::bracket) return column;
  }
  return Definition{};
}

/// The first stack under the column, when a later stack stands outside it: then the column's
/// level does not span the rest of the report, and hiding it leaves something beside it. None
/// otherwise.
Result<Stack> stack_to_contract(Definition column) {
  const auto stacks = TRY(report_block().stacks.new_iterator());
  Stack taken;
  while (!TRY(stacks.at_end())) {
    const Stack stack = TRY(stacks.current());
    const bool is_under = TRY(holds(stack, column));
    if (taken && !is_under) return taken;
    if (!taken && is_under) taken = stack;
    TRY(stacks.next());
  }
  return Stack{};
}

}  // namespace

NextWindow contract_column(Window& window, HandlerContext context) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const Definition column = repwgdf(&window);
  if (!column) {
    show_message(window, Msg::no_column_to_contract);
    return &window;
  }
  const Stack stack = TRY(stack_to_contract(column));
  if (!stack) return &window;
  const Definition level = TRY(innermost_level(stack));
  if (!level) {
    show_message(window, Msg::nothing_to_contract);
    return &window;
  }
  TRY(level.set_contracted(true));
  return report(context, data.deferred, data);
}

NextWindow expand_column(Window& window, HandlerContext context) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const Definition column = repwgdf(&window);
  if (!column) {
    show_message(window, Msg::no_column_to_expand);
    return &window;
  }
  // The first hidden level after the column; when none follows, the first before it, since a
  // hidden level at the very left has no column before it to give EXPAND on.
  const int position = TRY(data.columns.index_of(column));
  Definition hidden = TRY(data.columns.search_from(position + 1, Method::is_contracted));
  if (!hidden) hidden = TRY(data.columns.search_from(0, Method::is_contracted));
  if (!hidden) {
    show_message(window, Msg::nothing_to_expand);
    return &window;
  }
  TRY(hidden.set_contracted(false));
  return report(context, data.deferred, data);
}

}  // namespace vyx::winmod
