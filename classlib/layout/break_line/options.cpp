// The options of a BREAK or RBREAK statement: lines, colours, font, CONTENTS= and styles.
#include "classlib/frame/colours.h"
#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::break_line {
namespace {

/// The flag that says that a colour name is set, by its role.
constexpr std::int64_t SUB_COLOR_SET[] = {kForegroundNamed, kBackgroundNamed};

/// Whether the items are whole pairs, each of which begins with a line option.
bool are_option_pairs(Args args) {
  // The option number is read as unsigned, so a negative one becomes a huge value and fails the
  // same test as one that is too large.
  for (std::size_t item = 0; item < args.size(); item += 2) {
    if (args.undeclared_at<std::uint64_t>(item) >= kLineOptions) return false;
  }
  return args.size() % 2 == 0;
}

}  // namespace

Status set_option(BreakCall call) {
  // The pairs are checked before the first one is written, so a bad list leaves the options as
  // they were.
  if (!are_option_pairs(call)) return Status::bad_argument;
  for (std::size_t item = 0; item < call.size(); item += 2) {
    call.self.options[call.undeclared_at<int>(item)] = call.undeclared_at<int>(item + 1);
  }
  return Status::ok;
}

Status get_option(BreakCall call) {
  if (!are_option_pairs(call)) return Status::bad_argument;
  for (std::size_t item = 0; item < call.size(); item += 2) {
    // The value is answered into the second item of its pair: the option named in item 2 is
    // answered in item 3.
    TRY(call.answer(item + 1, call.self.options[call.undeclared_at<int>(item)]));
  }
  return Status::ok;
}

Status set_color_from_name(BreakCall call) {
  call.self.colour = clrindex(call.at<0>(BreakLine::kSetColorFromName));
  return Status::ok;
}

Status set_colors(BreakCall call) {
  Data& line = call.self;
  const auto [given_role, name] = call.positional(BreakLine::kSetColors);
  const auto role = static_cast<std::size_t>(given_role);
  if (role >= std::size(SUB_COLOR_SET)) return Status::bad_argument;

  ColourName& entry = line.colour_names[role];
  // Only the foreground's flag survives both masks, so the first foreground name stays, while a
  // later background name replaces an earlier one. A name as long as the array or longer is passed
  // over without an error, and the old entry is kept.
  const bool keeps_first = line.flags & SUB_COLOR_SET[role] & kForegroundNamed;
  if (keeps_first || name.size() >= entry.name.size()) return Status::ok;
  entry.name = {};
  entry.length = static_cast<int>(name.copy(entry.name.data(), name.size()));
  line.flags |= SUB_COLOR_SET[role];
  return Status::ok;
}

Status change_color(BreakCall call) {
  const auto [from, to] = call.positional(BreakLine::kChangeColor);
  if (call.self.colour == from) call.self.colour = to;
  return Status::ok;
}

Status set_font(BreakCall call) {
  const Font given = *call.at<0>(BreakLine::kSetFont);
  // A given font with the same name as the old one may still refer to what the old one holds, so
  // the old font is released only when the names differ.
  if (given.name != call.self.font.name) release_font(call.pool(), call.self.font);
  call.self.font = given;
  return Status::ok;
}

Status check_contents_option(BreakCall call) {
  Data& line = call.self;
  if (!line.contents_given || line.has(LineOption::page)) return Status::ok;
  // The break line goes on without CONTENTS=, and a second check finds nothing to report.
  line.contents_given = false;
  log_message(line.at_report_level() ? Msg::report_contents_needs_page : Msg::contents_needs_page,
              line.name.view());
  return Status::ok;
}

Status extract_style_overrides(BreakCall call) {
  for (const Style style : {call.self.lines_style, call.self.summary_style}) {
    if (style) TRY(style.extract_overrides(call.at<0>(BreakLine::kExtractStyleOverrides)));
  }
  return Status::ok;
}

}  // namespace vyx::classlib::break_line
