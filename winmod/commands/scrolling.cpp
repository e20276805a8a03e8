// Scrolls a pane by the amount on the command line, and runs the command of a report box.
#include "winmod/commands/scrolling.h"

#include <algorithm>

#include "hostif/services/boxes.h"
#include "hostif/services/supervisor.h"
#include "hostif/services/windows.h"
#include "winmod/env/event_loop.h"

namespace vyx::winmod {
namespace {

/// These messages pass by the message line, so that one that waits there is kept.
void say(HostWindow& host, Msg message) { wuxpmsg(&host, message_text(message)); }

/// The amount on the command line; negative when it is not valid.
int scrollamt(Pane& pane, ScrollAxis axis) {
  const Area view = wuxpinf(&pane);
  const int whole = axis == ScrollAxis::vertical ? view.rows : view.columns;
  // A view of one line or column still moves by one, since 1 / 2 would give 0. With 21 rows, half
  // is 10.
  const int half = std::max(whole / 2, 1);
  switch (const CommandToken& amount = argument(); amount.kind) {
    case CommandToken::end: return half;
    // A negative number is passed on as it stands, so the caller refuses it just as it does the -1
    // below.
    case CommandToken::number: return static_cast<int>(amount.value);
    case CommandToken::word: {
      const ScrollWord word = xncfils(amount.text);
      return word == ScrollWord::page || word == ScrollWord::max ? whole : half;
    }
    default: return -1;
  }
}

/// The panes that scroll share their first column; a pane of buttons stays where it is.
void scroll_sideways(HostWindow& host, Pane& pane, bool right, int amount) {
  const int columns = wuxpinf(&pane).columns;
  const int hidden_left = pane.origin.column - 1;
  // Content narrower than the view would give a negative room, hence the 0. With 132 columns, a
  // view of 80 and column 41 first, 40 are hidden and room is 12, so scrolling right by 40 stops
  // at column 53.
  const int room = std::max(right ? pane.last_column() - columns - hidden_left : hidden_left, 0);
  if (amount >= room) say(host, right ? Msg::at_right_edge : Msg::at_left_edge);
  const int first = pane.origin.column + (right ? 1 : -1) * std::min(amount, room);
  for (Pane& each : host.panes) {
    // The pane being scrolled moves even when it is a form itself.
    if (&each != &pane && each.kind == PaneKind::form) continue;
    each.origin.column = first;
    // The inner max keeps the upper bound from falling below the lower one when the view has no
    // columns, which std::clamp does not allow.
    each.cursor.column = std::clamp(each.cursor.column, first, first + std::max(columns - 1, 0));
  }
}

// The top line that puts the last line at the bottom of the view: 81 for 100 lines in 20 rows, and
// 1 when all lines fit.
int last_top_line(Pane& pane) { return std::max(pane.last_line() - wuxpinf(&pane).rows + 1, 1); }

void show_from(Pane& pane, int line) { pane.origin.row = pane.cursor.row = line; }

void scroll_down(HostWindow& host, Pane& pane, int amount) {
  // With 81 as the last top line and 75 on top, room is 6, so a scroll by 20 stops at 81.
  const int room = last_top_line(pane) - pane.origin.row;
  if (room <= 0) return say(host, Msg::at_bottom);
  show_from(pane, pane.origin.row + std::min(room, amount));
}

void scroll_up(HostWindow& host, Pane& pane, int amount) {
  if (pane.origin.row == 1) say(host, Msg::at_top);
  pane.cursor.row = pane.origin.row;
  // At most the lines above the view are taken off, so the origin never falls below 1: from row 5,
  // an amount of 20 moves 4.
  pane.origin.row -= std::min(pane.origin.row - 1, amount);
}

// Answers whether the amount was valid; stopping at an edge still counts as done.
bool scroll_by_amount(HostWindow& host, Pane& pane, Command code) {
  const bool sideways = code == Command::scroll_right || code == Command::scroll_left;
  const int amount = scrollamt(pane, sideways ? ScrollAxis::horizontal : ScrollAxis::vertical);
  if (amount < 0) {
    say(host, Msg::bad_scroll_amount);
  } else if (sideways) {
    scroll_sideways(host, pane, code == Command::scroll_right, amount);
  } else if (code == Command::scroll_down) {
    scroll_down(host, pane, amount);
  } else {
    scroll_up(host, pane, amount);
  }
  return amount >= 0;
}

bool run_box_command(HostWindow& host, const Pane& pane, ReportBox* boxes) {
  const ReportBox* box = zrepbox(pane.cursor.row, pane.cursor.column, boxes);
  if (!box || !box->owner || !box->owner->command) {
    say(host, Msg::no_box_command);
    return false;
  }
  xncdrcm();
  xncpcmd(box->owner->command);
  xncptrm();
  return true;
}

}  // namespace

// The helpers answer true on success, so their results are inverted here. A code that is no
// scrolling command does nothing and is not reported as refused.
bool zrepwed(HostWindow& host, Pane& pane, Command code, ReportBox* boxes) {
  switch (code) {
    case Command::execute: return !run_box_command(host, pane, boxes);
    case Command::scroll_to_top: show_from(pane, 1); return false;
    case Command::scroll_to_bottom: show_from(pane, last_top_line(pane)); return false;
    default: return is_scroll(code) && !scroll_by_amount(host, pane, code);
  }
}

}  // namespace vyx::winmod
