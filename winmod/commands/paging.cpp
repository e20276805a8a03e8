// Steps from page record to page record. Each production step has a page node, with which the
// report returns to the state in which that step began.
#include "winmod/commands/paging.h"

#include <chrono>

#include "hostif/services/boxes.h"
#include "hostif/services/windows.h"
#include "winmod/commands/page_display.h"
#include "winmod/commands/page_painter.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

PageRecord* record_after(const PageRecord& record) {
  return record.next_panel ? record.next_panel : first_of_row(record).next_page;
}

PageRecord* record_before(const PageRecord& record) {
  if (record.previous_panel) return record.previous_panel;
  PageRecord* last = record.previous_page;
  while (last && last->next_panel) last = last->next_panel;
  return last;
}

/// Makes a neighbouring record the current one, and answers whether there is one.
bool step_to(PageRecord* record, int step, PageState& state) {
  if (!record) return false;
  state.current_page = record;
  state.page_number += step;
  return true;
}

/// The page records that a production step makes: one for each sheet.
int records_of_node(const PageState& state) {
  int records = 0;
  for (const PageRecord* record = state.first_page; record; record = record_after(*record))
    ++records;
  return std::max(records, 1);
}

bool step_on(PageState& state) {
  return state.current_page && step_to(record_after(*state.current_page), 1, state);
}

bool step_back(PageState& state) {
  return state.current_page && step_to(record_before(*state.current_page), -1, state);
}

Status push_break_states(ReportWindowData& data) {
  SavedBreakState* saved = TRY(data.break_lines.save_state());
  saved->next = std::exchange(data.saved_break_states, saved);
  return Status::ok;
}

/// Drops the states of so many nodes, and returns to the state before the one then on top.
Status pop_break_states(ReportWindowData& data, int count) {
  SavedBreakState*& top = data.saved_break_states;
  for (; top && count > 0; --count) std::exchange(top, top->next)->release(data.break_lines.pool());
  return top ? data.break_lines.restore_state(top) : Status::ok;
}

Status append_node(ReportWindowData& data) {
  PageNode& node = *TRY(data.page_pool->make<PageNode>());
  node = {.previous = data.page_list, .counter = data.page_counter + 1};
  data.page_list->next = &node;
  if (!data.compiler) return Status::ok;
  node.snapshot =
      TRY(data.compiler.new_symbol_buffer(*data.page_pool, report_block().numeric_fill));
  return data.compiler.save_symbols(node.snapshot);
}

/// Produces the pages of a node, and answers whether there are any. The first becomes current.
Result<bool> produce_node(PageNode& node, Window& window, bool placed = false) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  data.page_list = &node;
  data.page_counter = data.current_counter = node.counter;
  trpzflb(state);
  TRY(produce_page(window, /*turning=*/true, placed));
  state.page_number = data.page_list->page_number;  // a new layout has begun a new list
  state.current_page = state.first_page;
  return state.current_page != nullptr;
}

/// The furthest of the nodes that follow the current one and begin no later than the page
/// `target`, or else the next node.
PageNode& node_toward(PageNode& next, int target) {
  PageNode* node = &next;
  while (node->next && node->next->page_number > 0 && node->next->page_number <= target) {
    node = node->next;
  }
  return *node;
}

/// Goes on to a node that has been produced before, from the state saved for it, with a saved
/// break state for each of the nodes in between.
Status skip_to(PageNode& node, ReportWindowData& data) {
  for (const PageNode* passed = data.page_list->next; passed != &node; passed = passed->next) {
    TRY(push_break_states(data));
  }
  if (data.compiler) TRY(data.compiler.restore_symbols(node.snapshot));
  gtpginfo(report_block().log, data, node.page_number);
  return Status::ok;
}

/// Asks, every few milliseconds of a long walk over pages, whether the user wants it stopped.
class StopRequest {
 public:
  bool asked() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_look_) return false;
    next_look_ = now + kLookEvery;
    return wuxstop();
  }

 private:
  static constexpr std::chrono::milliseconds kLookEvery{5};
  std::chrono::steady_clock::time_point next_look_;  // at first, at once
};

/// Goes one page on without painting it, and answers whether it did. A step whose pages all come
/// before the page `target` passes them without drawing their lines. Once such a step has placed
/// the columns (`placed`), the later steps of the jump take them as they stand. Where nodes have
/// been produced up to the target, the step goes from the current node to the last of them.
/// When the user asks a step that would pass pages to stop, the target becomes its first page.
Result<bool> pageforward(Window& window, int& target, bool& placed, StopRequest& stop) {
  GlobalReportBlock& block = report_block();
  ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  if (step_on(state)) return true;
  if (data.page_counter >= data.page_limit) {
    flash_message(window, Msg::on_last_page);
    return false;
  }
  if (data.deferred) return false;
  if (block.stop) {
    log_error(Msg::no_room_for_rows);
    block.message_waiting = true;
    return false;
  }
  if (!data.page_list) return false;
  if (state.page_number + records_of_node(state) < target && stop.asked()) {
    target = state.page_number + 1;
  }

  svpginfo(block.log, data, state.page_number + 1);
  TRY(push_break_states(data));
  if (!data.page_list->next) TRY(append_node(data));
  data.page_list->next->page_number = state.page_number + 1;
  PageNode& node = node_toward(*data.page_list->next, target);
  if (&node != data.page_list->next) TRY(skip_to(node, data));
  state.passing = node.page_number - 1 + records_of_node(state) < target;
  const Result<bool> produced = produce_node(node, window, placed);
  placed = state.passing;
  state.passing = false;
  return produced;
}

/// Goes back without painting, to the page `target` where that is in a node before the current
/// one, or else one page, and answers whether it did. The target's node is produced from its saved
/// state: the nodes in between are passed over.
Result<bool> pageback(Window& window, int target) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  if (step_back(state)) return true;
  PageNode* node = data.page_list ? data.page_list->previous : nullptr;
  if (!node) {
    flash_message(window, Msg::on_first_page);
    return false;
  }
  int passed = 1;
  for (; node->previous && node->page_number > target; ++passed) node = node->previous;
  TRY(pop_break_states(data, passed));
  if (data.compiler) TRY(data.compiler.restore_symbols(node->snapshot));
  gtpginfo(report_block().log, data, node->page_number);
  if (!TRY(produce_node(*node, window))) return false;
  while (state.page_number < target && step_on(state)) continue;
  return true;
}

/// Only the page at which the walk ends is painted, whether or not that is the target.
Status turn_to(int target, Window& window) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  PageState& state = *data.page_state;
  const int start = state.page_number;
  bool moved = true, placed = false;
  StopRequest stop;
  while (moved && state.page_number < target) {
    moved = TRY(pageforward(window, target, placed, stop));
  }
  while (moved && state.page_number > target) moved = TRY(pageback(window, target));
  if (!state.current_page) return poke_command(window, Command::clear).status;
  if (state.page_number == start && window.boxes) return Status::ok;

  TRY(zrepwat(*state.current_page, window));
  repos(data, /*keep=*/false);
  if (moved && target > start) announce_further_columns(window);
  return updateLayoutAndFocus();
}

Status go_to(int page, Window& window) {
  GlobalReportBlock& block = report_block();
  if (block.compute_pending) block.compute_pending = repcomp(block.log, {}, {});
  return block.compute_pending || page < 1 ? Status::ok : turn_to(page, window);
}

int page_number(const Window& window) {
  return data_of<ReportWindowData>(window).page_state->page_number;
}

}  // namespace

int repgoto(Window* report, int page) {
  if (const Status status = go_to(page, *report); failed(status)) fatal_error(status);
  return page_number(*report);
}

NextWindow go_to_page(Window& window) {
  const bool has_number = argument().kind == CommandToken::number;
  TRY(go_to(has_number ? static_cast<int>(argument().value) : page_number(window) + 1, window));
  return &window;
}

NextWindow go_back_a_page(Window& window) {
  TRY(turn_to(page_number(window) - 1, window));
  return &window;
}

}  // namespace vyx::winmod
