// Small routines that the edit handlers share.
#pragma once

#include <utility>

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The edit handler of a window that has nothing to edit.
NextWindow edtvoid(Window& window, HandlerContext context);

struct SelectedLine {
  int position = 0;  // from 1; 0 when no line is marked
  Field* field = nullptr;

  explicit operator bool() const { return field != nullptr; }
};

/// Takes the mark off the first marked line of a pane, and answers that line.
SelectedLine repfsel(Pane& pane);

/// Reverses a list that is linked through `next`, and answers its new head.
template <class Node>
Node* reverse(Node*& head) {
  Node* reversed = nullptr;
  while (Node* node = head) head = std::exchange(node->next, std::exchange(reversed, node));
  return head = reversed;
}

/// Releases a box from its owner if a box of the list has the same one.
void prohibit_dup_box_owner(ReportBox* first, ReportBox& box);

/// Whether a break line breaks on the column and no other column of its id number is there to break
/// on, so that the column must stay a GROUP or ORDER column.
Result<bool> break_needs(const ReportWindowData& report, Definition column);

/// Gives the values of the three subsets back to their pool.
void reset_hidden_levels(Pool& pool, ReportWindowData& report);

}  // namespace vyx::winmod
