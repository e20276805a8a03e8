// Builds the pages of the PROMPTER. Only one page is open at a time, at the foot of the frame, and
// a page takes over the host window of the one it replaces where both have the same size.
#include <algorithm>

#include "winmod/commands/prompter_flow.h"
#include "winmod/edit/prompter_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

using enum WindowId;

constexpr WindowId kPages[] = {prompt_observations, prompt_usage,  prompt_statistic,
                               prompt_format,       prompt_break,  prompt_break_options,
                               prompt_finish,       prompt_advice, prompt_more,
                               prompt_pick_again,   prompt_restart};

/// The statistic and format pages are of other sizes, and always get host windows of their own.
bool has_own_host_window(WindowId page) {
  return page == prompt_statistic || page == prompt_format;
}

/// The pages that ask about the column being walked, and so need one.
bool asks_about_column(WindowId page) {
  return page == prompt_usage || page == prompt_statistic || page == prompt_format ||
         page == prompt_break || page == prompt_break_options;
}

Handler* edit_handler_of(WindowId page) {
  switch (page) {
    case prompt_usage: return edtprm2;
    case prompt_statistic: return edtprm3;
    case prompt_format: return edtprm4;
    case prompt_break: return edtprm7;
    case prompt_break_options: return edtprm8;
    case prompt_finish:
    case prompt_more: return edtprm9;
    default: return edtprm1;
  }
}

/// Closes the open pages, and answers the host window that the new page may take over.
HostWindow* close_pages(WindowId next) {
  HostWindow* kept = nullptr;
  for (const WindowId id : kPages) {
    Window* page = repwpk(id);
    if (!page) continue;
    if (!has_own_host_window(next) && page->host) {
      if (kept) xufrwnd(kept);
      kept = std::exchange(page->host, nullptr);
      kept->record = nullptr;
    }
    repwcls(*page);
  }
  return kept;
}

/// Puts a new page at the foot of the frame, as wide as its tables say. A window that does not fit
/// is moved up into the frame, so a row below it keeps the page at the foot after a resize too.
void place_at_foot(const Window& page) {
  constexpr int kBelowAnyFrame = 10000;
  wuxmsub(report_block().frame, page.host, {kBelowAnyFrame, 1, page.row->rows, page.row->columns});
}

/// The cursor starts on what the page asks: the chosen button, the first check box or the first
/// entry. A page that only tells something starts on its first button.
void focus_question(const Window& page) {
  const auto& panes = page.host->panes;
  const bool has_choices = std::ranges::any_of(
      panes, [](const Pane& pane) { return pane.name == static_cast<int>(PaneName::choices); });
  if (const Label chosen = has_choices ? choice(page) : Label::none; chosen != Label::none) {
    return focus(page, chosen);
  }
  if (!page.toggles.empty()) return focus_control(page.toggles.front().control);
  if (page.id == WindowId::prompt_format) return focus(page, PaneName::entries);
  if (!page.buttons.empty()) focus_control(page.buttons.front().control);
}

}  // namespace

/// The builder of the PROMPTER's pages.
NextWindow getprom(const Opening& opening) {
  WindowId id = opening.id;
  const Definition column = repwpk(report) ? prompted_column() : Definition{};
  if (asks_about_column(id) && !column) id = prompt_finish;

  HostWindow* reused = close_pages(id);
  const NextWindow built = repwget(id, {.reuse = reused});
  if (failed(built) && reused) xufrwnd(reused);
  Window& page = *TRY(built);
  page.edit_handler = edit_handler_of(id);
  page.command_handler = cmdprom;
  if (id != prompt_usage) TRY(ask_about(page, column));
  focus_question(page);

  if (!reused) place_at_foot(page);  // one that is taken over stays where it is
  return &page;
}

}  // namespace vyx::winmod
