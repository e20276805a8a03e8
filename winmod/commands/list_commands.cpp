// Where the user goes from a list or a simple dialog.
#include "winmod/commands/list_commands.h"

#include "winmod/commands/report_run.h"
#include "winmod/commands/scrolling.h"
#include "winmod/env/help.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

constexpr std::int64_t kAllObservations = -1;

bool makes_breaks(WindowId list) {
  return list == WindowId::columns_to_break_before || list == WindowId::columns_to_break_after;
}

// The data column and statistic lists count only under the ids that the layout gives them when it
// opens them. Opened from elsewhere they keep their own ids, and their additions rerun the report
// instead.
bool serves_layout(WindowId list) {
  return makes_breaks(list) || list == WindowId::report_columns ||
         list == WindowId::layout_data_columns || list == WindowId::layout_statistics;
}

Window* first_open_or(std::initializer_list<WindowId> ids, Window* otherwise) {
  Window* window = first_open(ids);
  return window ? window : otherwise;
}

/// Shows what a double click has added, behind the list.
NextWindow show_addition(Window& list, HandlerContext context) {
  if (!serves_layout(list.id)) {
    show_once(*TRY(rerun_report()));
  } else if (Window* layout = repwpk(WindowId::layout); layout && !makes_breaks(list.id)) {
    // The layout takes the addition at once and the list stays open. For a list that makes breaks
    // nothing is poked here; the layout hears of it when the list ends.
    TRY(poke(*layout, Command::add, context));
  }
  return &list;
}

Window* cancel_list(Window& window) {
  using enum WindowId;
  // The id is read before repwcls closes the window, since the choices below depend on it.
  const WindowId id = window.id;
  Window* next = with_code(&report_window(), Command::none);
  Window* below = repwcls(window);
  if (serves_layout(id)) return first_open_or({layout}, next);
  if (id == pick_statistic) {
    // Goes back to whichever form of the definition window is open, or else to the window that
    // closing the list gave.
    return first_open_or({definition, layout_definition, wide_definition}, below);
  }
  if (Window* page = first_open({prompt_observations, prompt_restart})) next = repwcls(*page);
  // The PROMPTER has closed its first page by now; leaving its list leaves the PROMPTER too.
  if (report_block().prompter) report_block().observation_limit = kAllObservations;
  // Undoes the no_wait that start_prompting sets on a page, so that the window answered waits for
  // the user again.
  next->host->no_wait = false;
  return next;
}

NextWindow return_to_layout(WindowId list, Window* below, HandlerContext context) {
  Window* layout = repwpk(WindowId::layout);
  if (!layout) return with_code(below, Command::none);
  // The edit handler comes first, with REDRAW after a list that makes breaks and ADD after the
  // others. The REDRAW command then goes to the window it answers, which need not be the layout.
  Window& edited =
      *TRY(poke_edit(*layout, makes_breaks(list) ? Command::redraw : Command::add, context));
  return poke_command(edited, Command::redraw, context);
}

/// The page that asks about the first of the added columns fills itself before it waits.
Window* start_prompting(WindowId list, Window* below) {
  // After the statistics list the usage page is skipped and prompting starts with the format.
  const bool has_usage = list == WindowId::statistics;
  Window* page = open_window(has_usage ? WindowId::prompt_format : WindowId::prompt_usage, below);
  page->host->no_wait = true;
  report_data().hand_over = report_data().columns;
  return with_code(page, Command::fill);
}

NextWindow end_list(Window& list, HandlerContext context) {
  const WindowId id = list.id;
  Window* below = repwcls(list);
  if (serves_layout(id)) return return_to_layout(id, below, context);

  GlobalReportBlock& block = report_block();
  // Noted before the report is rerun, and the later decisions go by this value.
  const bool has_items = report_data().prompter_items != nullptr;
  // With the PROMPTER on and no items left for it, the limit is lifted before the rerun, which
  // then reads all observations.
  if (block.prompter && !has_items) block.observation_limit = kAllObservations;
  Window& report = *TRY(rerun_report());
  if (!block.prompter) return below;
  show_once(report);
  if (!has_items) return below;
  return id == WindowId::pick_statistic ? first_open_or({WindowId::definition}, below)
                                        : start_prompting(id, below);
}

}  // namespace

NextWindow cmdcols(Window& list, HandlerContext context) {
  // The code is cleared as it is read, so a list that is answered again does not repeat its
  // command; the branches that need the code use the local copy.
  switch (const Command code = std::exchange(list.code, Command::none)) {
    case Command::none: return &list;
    case Command::roptions: return open_window(WindowId::roptions, &list);
    case Command::help: return give_help(list);
    case Command::double_click: return show_addition(list, context);
    case Command::close:
    case Command::cancel: return cancel_list(list);
    case Command::end: return end_list(list, context);
    default:
      if (!is_scroll(code)) return refuse(list);
      // Only the first pane of the list scrolls.
      zrepwed(*list.host, list.host->panes.front(), code);
      return &list;
  }
}

NextWindow cmdcls(Window& window, HandlerContext) {
  switch (std::exchange(window.code, Command::none)) {
    case Command::none: return &window;
    case Command::close:
    case Command::run:
    case Command::apply:
    case Command::end:
    // RUN, APPLY, END, CLOSE and CANCEL all do no more than close the dialog. The code of the
    // window below is cleared, so that it starts without a command.
    case Command::cancel: return with_code(repwcls(window), Command::none);
    case Command::roptions: return open_window(WindowId::roptions, &window);
    case Command::help: return give_help(window);
    default: return refuse(window);
  }
}

}  // namespace vyx::winmod
