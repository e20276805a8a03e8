// The command handler of the REPORT window, and those of its commands that only switch or rerun.
#include "winmod/commands/report_commands.h"

#include <algorithm>

#include "winmod/commands/column_commands.h"
#include "winmod/commands/file_commands.h"
#include "winmod/commands/page_painter.h"
#include "winmod/commands/paging.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/scrolling.h"
#include "winmod/env/cursor.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/help.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

bool is_one_of(Command code, std::initializer_list<Command> codes) {
  return std::ranges::find(codes, code) != codes.end();
}

// A range test: it holds only while the four add codes stay together in Command, from add_below to
// add_right. A code placed between them would count as an add here, in the cancelling of moves and
// in the undo copies.
bool is_add(Command code) { return code >= Command::add_below && code <= Command::add_right; }

// Codes that work on a produced page. While there are columns but no row buffer, meaning_of turns
// each of them into a run of the report.
bool needs_a_page(Command code) {
  using enum Command;
  return is_one_of(code, {break_, redraw, add_within_stack, execute, rbreak, page, page_back,
                          prompt, span, contract, expand});
}

// For these cmdrept takes the undo copies before the command starts, so a new command that CANCEL
// should take back belongs in this list.
bool can_be_cancelled(Command code) {
  using enum Command;
  return is_add(code) ||
         is_one_of(code, {break_, define, move, load, rbreak, span, layout, explore});
}

/// With these the user looks for the other end of a MOVE or a SPAN.
bool only_looks_around(Command code) {
  using enum Command;
  // Because none is here, a pass through the handler without a command leaves a pending MOVE or
  // SPAN alone. A code that is missing here, help for instance, cancels it unless it completes it.
  return is_one_of(code, {none, scroll_right, scroll_left, page, page_back});
}

/// Cancels a MOVE or a SPAN that the command does not complete, and answers whether it did.
bool cancel_pending(Window& window, Command code) {
  GlobalReportBlock& block = report_block();
  if (only_looks_around(code)) return false;
  // Only add_above completes a SPAN. The span is looked at first, so if a move is pending as well,
  // this command drops the span alone and the move stays.
  if (block.pending_span && code != Command::add_above) {
    block.pending_span = {};
    show_message(window, Msg::span_cancelled);
    return true;
  }
  // Any of the four adds may complete a MOVE, so they leave it pending for the add itself to use.
  if (!block.pending_moves || is_add(code)) return false;
  drop_pending_moves();
  show_message(window, Msg::move_cancelled);
  return true;
}

/// What a code comes to in the window as it stands.
Command meaning_of(Command code, Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  // This comes before the check for pending work, and run does not count as looking around. With
  // columns, no row buffer and a move pending, page becomes run, the move is dropped, and the
  // command ends as none without a run.
  if (!data.row_buffer && data.columns && needs_a_page(code)) code = Command::run;
  if (cancel_pending(window, code)) return Command::none;
  if (code != Command::double_click) return code;
  // A double click in the body carries out the command of a box; anywhere else in the window it
  // defines a column.
  return window.host->current_pane == &body_pane(window) ? Command::execute : Command::define;
}

NextWindow show_help(Window& window) {
  const Definition column = repwgdf(&window);
  return give_help(window, column ? TRY(column.item_help()) : "");
}

/// A page can only be produced again from a run that is up to date and has all its columns.
NextWindow refresh_report(Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.columns) return &window;
  return data.deferred || has_stack_in_error() ? run_report_now() : refresh(window);
}

NextWindow run_box_command(Window& window) {
  Pane& body = body_pane(window);
  // The body counts its rows from below the header pane. With the header's last line at 3, window
  // row 7 is body row 4, and row 2, inside the header, is held at 1.
  body.cursor = {std::max(window.cursor.row - header_pane(window).last_line(), 1),
                 window.cursor.column};
  zrepwed(*window.host, body, Command::execute,
          data_of<ReportWindowData>(window).page_state->command_boxes);
  return &window;
}

NextWindow scroll(Window& window, Command code) {
  zrepwed(*window.host, body_pane(window), code);
  return &window;
}

NextWindow step_to_box(Window& window, Event direction) {
  repwloc(window, direction);
  repwmrk(window, direction);
  return &window;
}

NextWindow clear_display(Window& window) {
  // The columns are not touched here. refresh pokes this command when the report has none left.
  blank_display(*window.host);
  trpzflb(*data_of<ReportWindowData>(window).page_state);
  repcboxs(window.boxes);
  return &window;
}

NextWindow switch_deferring(Window& window) {
  const bool on = argument().is("ON");
  // Any other argument is turned down before the switch is touched, so deferring stays as it was.
  if (!on && !argument().is("OFF")) {
    xncdrcm();
    flash_message(window, Msg::defer_needs_switch);
    return &window;
  }
  // Stored before the run below, so that whatever the run reads finds deferring already off.
  data_of<ReportWindowData>(window).deferred = on;
  xncnxcm();
  return on ? &window : run_report_now();
}

Status run_if_deferred(const ReportWindowData& data) {
  // Without columns, or with deferring off, there is nothing to catch up on and the answer is ok.
  // Callers pass a failure on and do not open their window.
  return data.columns && data.deferred ? run_report_now().status : Status::ok;
}

NextWindow open_layout(Window& window) {
  TRY(run_if_deferred(data_of<ReportWindowData>(window)));
  return open_window(WindowId::layout, &window);
}

NextWindow open_explore(Window& window) {
  const ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.columns || !TRY(data.columns.search(Method::is_classlike))) {
    log_error(Msg::nothing_to_explore);
    return &window;
  }
  TRY(run_if_deferred(data));
  // Read only after the run, since data is a reference and shows what the run has left there.
  // Without explore data the REPORT window simply stays.
  return data.explore_data ? open_window(WindowId::explore, &window) : &window;
}

}  // namespace

NextWindow cmdrept(Window& window, HandlerContext context) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  // The code is taken out of the window before anything is carried out, so it is not met again on
  // the next pass, and a code set by the command itself is kept.
  const Command code = meaning_of(std::exchange(window.code, Command::none), window);
  // Tested on the resolved code: a double click that became define gets its copies, while a
  // command that only cancelled a move is none by now and gets none. If the copies fail, the
  // command is not started.
  if (can_be_cancelled(code) && data.columns) TRY(make_undo_copies(data));

  switch (code) {
    case Command::none:
    case Command::show_owner: return &window;
    case Command::close: return repwcls(window);
    case Command::help: return show_help(window);
    case Command::go_back:
    case Command::end:
    case Command::cancel: return go_back(window, code);

    case Command::run: return report(context, data.columns && data.deferred, data);
    case Command::delete_:
    case Command::rerun: return report(context, data.deferred, data);
    case Command::refresh:
    case Command::redraw: return refresh_report(window);
    case Command::clear: return clear_display(window);
    case Command::defer: return switch_deferring(window);

    case Command::page: return go_to_page(window);
    case Command::page_back: return go_back_a_page(window);
    case Command::next_box: return step_to_box(window, Event::next_field);
    case Command::previous_box: return step_to_box(window, Event::previous_field);
    case Command::execute: return run_box_command(window);

    case Command::define: return define_column(window, context);
    case Command::break_: return break_on_column(window);
    case Command::rbreak: return break_on_report(window);
    case Command::add_below:
    case Command::add_above:
    case Command::add_left:
    case Command::add_right: return add_to_report(window, code, context);
    case Command::move: return start_move(window);
    case Command::span: return start_span(window);
    case Command::grow:
    case Command::shrink: return change_width(window, code);
    case Command::contract: return contract_column(window, context);
    case Command::expand: return expand_column(window, context);

    case Command::store: return store_report(window);
    case Command::load: return load_report(window);
    case Command::save: return save_output(window);
    case Command::source: return show_source(window);
    case Command::where: return apply_where(window);
    case Command::open: return open_data_set(window);
    // Both codes print alike; whether one page or all are printed depends on the argument PAGE,
    // not on the code.
    case Command::print:
    case Command::print_window: return print_report(window);
    case Command::end_print: return end_print(window);
    case Command::print_file:
    case Command::print_form: return set_up_printing(window, code);

    case Command::roptions: return open_window(WindowId::roptions, &window);
    case Command::messages: return open_window(WindowId::messages, &window);
    case Command::profile: return open_window(WindowId::profile, &window);
    case Command::layout: return open_layout(window);
    case Command::explore: return open_explore(window);
    // Scrolling codes have no case of their own and arrive here; whatever is not a scroll is
    // refused.
    default: return is_scroll(code) ? scroll(window, code) : refuse(window);
  }
}

}  // namespace vyx::winmod
