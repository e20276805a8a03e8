// What the PROMPTER's pages read from the report when they open, and write into it when answered.
#include "winmod/edit/prompter_edits.h"

#include <array>
#include <utility>

#include "hostif/services/boxes.h"
#include "hostif/services/data_sets.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

constexpr std::int64_t kAllObservations = -1;

/// The usages of page 502, in the order of its radio buttons.
constexpr std::array kUsageChoices = {
    std::pair{Label::use_to_display, Usage::display}, std::pair{Label::use_to_order, Usage::order},
    std::pair{Label::use_to_group, Usage::group}, std::pair{Label::use_across, Usage::across},
    std::pair{Label::use_to_analyse, Usage::analysis}};

/// The check boxes of page 508 and the lines that they stand for.
constexpr std::array kLineChoices = {std::pair{Label::overline, LineOption::ol},
                                     std::pair{Label::skip_line, LineOption::skip},
                                     std::pair{Label::double_overline, LineOption::dol},
                                     std::pair{Label::new_page, LineOption::page},
                                     std::pair{Label::underline, LineOption::ul},
                                     std::pair{Label::double_underline, LineOption::dul}};

/// The question of each page that asks about a column.
Label question_of(WindowId page) {
  switch (page) {
    case WindowId::prompt_usage: return Label::ask_usage;
    case WindowId::prompt_statistic: return Label::ask_statistic;
    case WindowId::prompt_format: return Label::ask_format;
    case WindowId::prompt_break: return Label::ask_break;
    case WindowId::prompt_break_options: return Label::ask_break_options;
    default: return Label::none;
  }
}

/// Ends a fill: the page has what it is to show, and now waits for the user.
Window* filled(Window& page) {
  page.code = Command::none;
  page.host->no_wait = false;
  return &page;
}

/// Puts the cursor on the answer that a fill chose, so that Space keeps it and the arrows start
/// from it.
void focus_answer(const Window& page) {
  if (const Label chosen = choice(page); chosen != Label::none) focus(page, chosen);
}

/// The boxes of the shown page no longer fit a report that has changed.
void forget_boxes() { repcboxs(report_window().boxes); }

// Page 501.

std::int64_t observations_of(Label choice) {
  switch (choice) {
    case Label::observations_100: return 100;
    case Label::observations_500: return 500;
    case Label::observations_1000: return 1000;
    default: return kAllObservations;
  }
}

// Page 502.

Label usage_choice(Usage usage) {
  for (const auto& [label, its_usage] : kUsageChoices) {
    if (its_usage == usage) return label;
  }
  return Label::use_to_display;
}

Usage chosen_usage(const Window& page) {
  const Label chosen = choice(page);
  for (const auto& [label, usage] : kUsageChoices) {
    if (label == chosen) return usage;
  }
  return Usage::display;
}

/// A character variable cannot be analysed; a column without a variable keeps its usage.
Status set_analysis(Definition column) {
  const Variable* variable = TRY(column.variable());
  if (!variable) return Status::ok;
  if (!variable->is_numeric()) {
    log_error(Msg::text_cannot_be_analysed);
    return Status::ok;
  }
  return column.set_usage(Usage::analysis);
}

/// Rows are either grouped or listed, so every class column takes the usage that one is given.
Status apply_usage(const Window& page, Definition column) {
  const Usage usage = chosen_usage(page);
  TRY(usage == Usage::analysis ? set_analysis(column) : column.set_usage(usage));
  const Usage now = TRY(column.usage());
  if (now != Usage::analysis) TRY(column.set_statistic(Statistic::none));
  if (now == Usage::group || now == Usage::order) {
    TRY(report_data().columns.apply_args(Method::change_use, Definition::kChangeUse, now));
  }
  forget_boxes();
  return Status::ok;
}

// Pages 507 and 508.

Result<BreakLine> break_after(Definition column) {
  const BreakLineList lines = report_data().break_lines;
  return *lines.search_args(Method::is_owned_by, BreakLine::kIsOwnedBy, column,
                            named(Attr::location, Location::after));
}

/// The break that the PROMPTER offers: a summary under lines of its own, without the value.
Status make_break_after(Definition column) {
  const BreakLine line = TRY(report_data().break_lines.get_subtotal(Location::after, column)).line;
  TRY(line.set_summarize(true));
  TRY(line.set_colour(report_block().colour));
  TRY(line.set_suppress(true));
  TRY(line.set_option(LineOption::ol, true));
  return line.set_option(LineOption::skip, true);
}

Status drop_break_after(Definition column) {
  const BreakLine line = TRY(break_after(column));
  return line ? report_data().break_lines.delete_subtotal(line) : Status::ok;
}

}  // namespace

Definition prompted_column() {
  const AddedItem* node = report_data().prompter_items;
  return node ? node->object<Definition>() : Definition{};
}

Status ask_about(const Window& page, Definition column) {
  const Label question = question_of(page.id);
  if (question == Label::none || !column) return Status::ok;
  caption(page, question).set_text(label_text(question, TRY(column.name())));
  return Status::ok;
}

NextWindow edtprm1(Window& page, HandlerContext) {
  if (page.id == WindowId::prompt_observations) {
    if (page.code == Command::fill) {
      set_choice(page, Label::all_observations);
      focus_answer(page);
    } else {
      report_block().observation_limit = observations_of(choice(page));
    }
  }
  if (page.code == Command::fill) return filled(page);
  return &page;
}

NextWindow edtprm2(Window& page, HandlerContext) {
  if (page.code == Command::cursor) return &page;
  const Definition column = prompted_column();
  if (!column) return with_code(&page, Command::cancel);
  if (page.code != Command::fill) {
    TRY(apply_usage(page, column));
    return &page;
  }
  TRY(ask_about(page, column));
  set_choice(page, usage_choice(TRY(column.usage())));
  focus_answer(page);
  return filled(page);
}

NextWindow edtprm3(Window& page, HandlerContext) {
  const Definition column = prompted_column();
  if (page.code == Command::cursor || !column) return &page;
  if (page.code != Command::fill) {
    const int chosen = choice_number(page);
    if (chosen > 0) TRY(column.set_statistic(static_cast<Statistic>(chosen)));
    forget_boxes();
    return &page;
  }
  Statistic statistic = TRY(column.statistic());
  if (static_cast<int>(statistic) <= 0) {
    statistic = Statistic::sum;
    TRY(column.set_statistic(statistic));
  }
  set_choice_number(page, static_cast<int>(statistic));
  focus_answer(page);
  return filled(page);
}

NextWindow edtprm7(Window& page, HandlerContext) {
  const Definition column = prompted_column();
  if (!column) return &page;
  if (page.code == Command::fill) {
    set_choice(page, TRY(break_after(column)) ? Label::yes : Label::no);
    focus_answer(page);
    return filled(page);
  }
  if (page.code != Command::end && page.code != Command::apply) return &page;
  TRY(choice(page) == Label::yes ? make_break_after(column) : drop_break_after(column));
  forget_boxes();
  return &page;
}

NextWindow edtprm8(Window& page, HandlerContext) {
  const Definition column = prompted_column();
  if (page.code == Command::cursor || !column) return &page;
  const BreakLine line = TRY(report_data().break_lines.get_subtotal(Location::after, column)).line;
  if (page.code == Command::fill) {
    for (const auto& [label, option] : kLineChoices) {
      set_checked(page, label, TRY(line.get_option(option)));
    }
    return filled(page);
  }
  for (const auto& [label, option] : kLineChoices) {
    TRY(line.set_option(option, is_checked(page, label)));
  }
  TRY(line.set_colour(report_block().colour));
  forget_boxes();
  return &page;
}

NextWindow edtprm9(Window& page, HandlerContext) {
  if (page.code != Command::fill) forget_boxes();
  return &page;
}

}  // namespace vyx::winmod
