// MOVE: a column is picked up, and put down again beside, above or below the column that the user
// chooses next. The column is remade in its new place and takes its settings and breaks along.
#include "winmod/commands/column_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/state_stack.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/cursor.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

Placement placement_named(const CommandToken& word) {
  if (is_word(word, "LEFT")) return Placement::left;
  if (is_word(word, "ABOVE")) return Placement::above;
  if (is_word(word, "BELOW")) return Placement::below;
  return Placement::right;
}

bool is_stacking(Placement placement) {
  return placement == Placement::above || placement == Placement::below;
}

/// Makes the column again at its new place. Until the old one has left the list, nothing is lost
/// when a step fails: the new one goes again and the report stays as it was.
Result<Definition> remake(ReportWindowData& data, Definition moved, Definition target,
                          Placement placement) {
  const std::string name{TRY(moved.name())};
  const Usage usage = TRY(moved.usage());
  const Definition made = TRY(
      data.columns.add_new(name, named(Attr::usage, usage), named(Attr::new_spacing, data.spacing),
                           named(Attr::index, target), named(Attr::placement, placement)));
  if (!made) return Definition{};

  const Status pruned = data.columns.prune(moved, {}, data.current_item, /*keep_break_lines=*/true);
  if (pruned != Status::ok) {
    if (failed(pruned)) log_error(pruned);
    AddedItem* no_chain = nullptr;
    ignore(data.columns.prune(made, {}, no_chain, /*keep_break_lines=*/true));
    ignore(made.destroy());
    return Definition{};
  }
  return made;
}

/// Answers false when the move has stopped; what stopped it is logged.
Result<bool> move_column(Window& window, Definition moved, Definition target, Placement placement) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const Usage usage = TRY(moved.usage());
  const bool goes_across =
      is_stacking(placement) && (usage == Usage::group || usage == Usage::order);
  // A break on the column would be left with nothing to break on.
  if (goes_across && TRY(break_needs(data, moved))) {
    log_error(Msg::break_needs_class);
    return false;
  }
  const Result<Definition> made = remake(data, moved, target, placement);
  if (failed(made)) log_error(made.status);
  if (!made.value) return false;
  const Definition column = made.value;

  release_boxes(window, moved);
  if (const Status status = data.break_lines.update_owner(moved, column); failed(status)) {
    log_error(status);
  }
  if (const Status status = moved.repro(column); failed(status)) log_error(status);
  // Stacked over or under another, a column of classes spreads its values across.
  if (goes_across) TRY(column.set_usage(Usage::across));
  update_subsets(data, moved, column);
  TRY(moved.destroy());
  return true;
}

void take_pending_moves() {
  GlobalReportBlock& block = report_block();
  while (MoveNode* node = block.pending_moves) {
    block.pending_moves = node->next;
    block.environment_pool->free(node);
  }
}

}  // namespace

void drop_pending_moves() {
  report_block().pending_move = Placement::unset;
  take_pending_moves();
}

NextWindow start_move(Window& window) {
  GlobalReportBlock& block = report_block();
  const Definition column = repwgdf(&window);
  if (!column) {
    flash_message(window, Msg::no_column_to_move);
    return &window;
  }
  if (TRY(column.usage()) == Usage::bracket) {
    log_error(Msg::bracket_cannot_move);
    return &window;
  }
  MoveNode* node = TRY(block.environment_pool->make<MoveNode>());
  node->column = column;
  block.pending_moves = node;
  if (argument().kind != CommandToken::word) {
    flash_message(window, Msg::move_needs_direction, TRY(column.name()));
  } else {
    block.pending_move = placement_named(argument());
  }
  return &window;
}

NextWindow finish_move(Window& window, Command code, HandlerContext context) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  block.pending_move = Placement::unset;
  const Finally dropped{take_pending_moves};

  const Definition target = repwgdf(&window);
  const MoveNode* first = block.pending_moves;
  if (!target || !first->column) return &window;
  if (target == first->column) {
    block.message_line = {};
    repmsgb(&window);
    return &window;
  }
  auto placement = placement_of(code);
  bool has_moved = false;
  for (const MoveNode* node = first; node; node = node->next) {
    if (!TRY(move_column(window, node->column, target, placement))) break;
    has_moved = true;
    placement = Placement::right;
  }
  return has_moved ? report(context, data.deferred, data) : &window;
}

void release_boxes(Window& window, Definition column) {
  for (ReportBox* box = window.boxes; box; box = box->next) {
    if (!box->owner || column_of(box) != column) continue;
    if (box->dependent) ignore(header_of(box).rem_dep_box(box));
    box->owner = nullptr;
  }
}

}  // namespace vyx::winmod
