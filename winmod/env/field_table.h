// The field table: the groups of fields that the panes show. Each field is given as its row and
// column in the pane, its width and its label.
#pragma once

#include "winmod/env/table_rows.h"

namespace vyx::winmod::fldtbl {

using namespace rows;
using enum Label;

// clang-format off

// Buttons.

inline constexpr FieldRow kOk[] = {button(1, 1, ok, Command::end)};
inline constexpr FieldRow kCentredOk[] = {button(1, 34, ok, Command::end)};
// Most button rows step by 18 columns: 1, 19, 37, 55. A further button should keep to that step to
// line up with the other dialogs.
inline constexpr FieldRow kOkCancel[] = {
    button(1, 1, ok, Command::end), button(1, 19, cancel, Command::cancel)};
// OK sends `end` here as in the other button tables, so handlers see that code and not the label.
inline constexpr FieldRow kComputeButtons[] = {
    button(1, 1,  compute, Command::compute),
    button(1, 19, ok,      Command::end),
    button(1, 37, cancel,  Command::cancel)};
// APPLY comes first here, but OK does in the layout, EXPLORE and PROMPTER rows. A button's meaning
// therefore comes from its command, not from its index.
inline constexpr FieldRow kDefinitionButtons[] = {
    button(1, 1,  apply,   Command::apply),
    button(1, 19, compute, Command::compute),
    button(1, 37, ok,      Command::end),
    button(1, 55, cancel,  Command::cancel)};
inline constexpr FieldRow kLayoutButtons[] = {
    button(1, 1,  ok,     Command::end),
    button(1, 19, apply,  Command::apply),
    button(1, 37, cancel, Command::cancel)};
inline constexpr FieldRow kExploreButtons[] = {
    button(1, 1,  ok,     Command::end),
    button(1, 19, apply,  Command::apply),
    button(1, 37, rotate, Command::rotate),
    button(1, 55, cancel, Command::cancel)};
// These step by 16 columns instead of 18. The leaving button sends `cancel`, so run_handlers
// passes it on without calling the edit handler.
inline constexpr FieldRow kPrompterButtons[] = {
    button(1, 1,  ok,             Command::end),
    button(1, 17, apply,          Command::apply),
    button(1, 33, back,           Command::back),
    button(1, 49, leave_prompter, Command::cancel)};
inline constexpr FieldRow kOkBackCancel[] = {
    button(1, 1,  ok,     Command::end),
    button(1, 19, back,   Command::back),
    button(1, 37, cancel, Command::cancel)};

// Lines that are repeated.

inline constexpr FieldRow kPageLine[] = {shown(1, 1, 1, none)};
// A table with a single field describes one line, which is then repeated down the pane; the width
// of 200 is that of the whole line.
inline constexpr FieldRow kTextLine[] = {shown(1, 1, 200, none)};
inline constexpr FieldRow kColourLine[] = {line(1, 1, 10)};
inline constexpr FieldRow kColumnLine[] = {line(1, 1, 290)};
// Twelve fields in three rows of four, numbered across. For i = 5 the row is 1 + 5 / 4 = 2 and the
// column 1 + 1 * 20 = 21; the last, i = 11, stands at row 3, column 61.
inline constexpr auto kKeyLines =
    generated<12>([](int i) { return line(1 + i / 4, 1 + i % 4 * 20, 20); });

// DEFINITION.

inline constexpr FieldRow kDefinitionTitle[] = {text(1, 1, 57, definition_of)};
// The widths 16, 32 and 16 follow one another without a gap, covering columns 1 to 64. Widening
// one heading means moving those to its right.
inline constexpr FieldRow kDefinitionHeadings[] = {
    text(1, 1, 16, usage), text(1, 17, 32, attributes), text(1, 49, 16, column_options)};
inline constexpr FieldRow kUsages[] = {
    radio(1, 1, 16, usage_display),
    radio(2, 1, 16, usage_order),
    radio(3, 1, 16, usage_group),
    radio(4, 1, 16, usage_across),
    radio(5, 1, 16, usage_analysis),
    radio(6, 1, 16, usage_computed)};
// One set of measurements serves all seven labels, so changing a number moves or resizes the whole
// group.
inline constexpr auto kAttributes =
    captioned(16, 18, 13, {format, spacing, width, statistic, order, justify, data_type});
// Check boxes, because a column may have several of these options at once; the usages above are
// radio buttons, of which one holds.
inline constexpr FieldRow kColumnOptions[] = {
    check(1, 1, 16, noprint),
    check(2, 1, 16, nozero),
    check(3, 1, 16, descending),
    check(4, 1, 16, page),
    check(5, 1, 16, flow),
    check(6, 1, 16, id)};
inline constexpr auto kHelpAndAlias = captioned(16, 17, 32, {item_help, alias});
inline constexpr FieldRow kHeader[] = {text(1, 2, 16, header), entry(1, 18, 40, header)};

// Its pick lists.

inline constexpr FieldRow kOrders[] = {
    radio(1, 1, 25, order_formatted),
    radio(2, 1, 25, order_internal),
    radio(3, 1, 25, order_freq),
    radio(4, 1, 25, order_data)};
inline constexpr FieldRow kJustifications[] = {
    radio(1, 1, 25, left), radio(2, 1, 25, right), radio(3, 1, 25, center)};
inline constexpr FieldRow kDataTypes[] = {radio(1, 1, 25, numeric), radio(2, 1, 25, character)};

// The order here is the order on the screen. There are 33 labels, and the count in kStatisticLines
// must follow: too large a count reads past the array and fails to compile, while too small a one
// silently drops the last labels.
inline constexpr Label kListedStatistics[] = {
    n, nmiss, mean, std_dev, min, max, range, sum, uss, css, std_err, cv, t, prt, var, sumwgt, pctn,
    pctsum, median, q1, q3, qrange, p1, p5, p10, p25, p50, p75, p90, p95, p99, mode, probt};
// One statistic to a row: index 0 is on row 1 and index 32 on row 33.
inline constexpr auto kStatisticLines =
    generated<33>([](int i) { return line(1 + i, 1, 25, kListedStatistics[i]); });

// The example is only shown, while the width and the decimals can be typed. On row 4 the fields
// cover columns 2 to 12, 14 to 16, 20 to 33 and 35 to 37, so little room is left between a caption
// and its entry.
inline constexpr FieldRow kFormatEntries[] = {
    text(2, 2,  7,  example),      shown(2, 10, 40, example),
    text(4, 2,  11, format_width), entry(4, 14, 3,  format_width),
    text(4, 20, 14, decimals),     entry(4, 35, 3,  decimals)};
// Rows 4 and 5 stay empty to set the date and time formats apart, and these use columns of their
// own (8, 27, 42). A format's index therefore cannot be worked out from its row and column by one
// rule: format_date is at index 11 but on row 6.
inline constexpr FieldRow kFormats[] = {
    radio(1, 1, 11, format_plain),    radio(1, 16, 11, format_best),
    radio(1, 31, 11, format_comma),   radio(1, 46, 11, format_dollar),
    radio(2, 1, 11, format_e),        radio(2, 16, 11, format_fract),
    radio(2, 31, 11, format_roman),   radio(2, 46, 11, format_ssn),
    radio(3, 1, 11, format_wordf),    radio(3, 16, 11, format_words),
    radio(3, 31, 11, format_z),
    radio(6, 8, 11, format_date),     radio(6, 27, 11, format_datetime),
    radio(6, 42, 11, format_ddmmyy),
    radio(7, 8, 11, format_hhmm),     radio(7, 27, 11, format_hour),
    radio(7, 42, 11, format_mmddyy)};

// Adding columns.

inline constexpr FieldRow kAddingPlace[] = {shown(1, 1, 42, window_adding)};
// Only the third choice differs from kAddBeside: a header line here, a computed column there. Code
// that goes by the index must know which of the two tables is shown.
inline constexpr FieldRow kAddStacked[] = {
    radio(1, 1, 17, add_variable), radio(2, 1, 17, add_statistic), radio(3, 1, 17, add_header_line)};
inline constexpr FieldRow kAddBeside[] = {
    radio(1, 1, 17, add_variable), radio(2, 1, 17, add_statistic), radio(3, 1, 17, add_computed)};
// The entry for the length is three characters wide, so no number above 999 can be typed in it.
inline constexpr FieldRow kComputedVar[] = {
    text(2, 2, 16, variable_name), entry(2, 18, 32, variable_name),
    check(3, 1, 24, character_data),
    text(4, 2, 16, length),        entry(4, 19, 3, length)};

// Breaks.

inline constexpr FieldRow kLocations[] = {radio(1, 1, 25, after), radio(2, 1, 25, before)};
inline constexpr FieldRow kBreakTitle[] = {text(1, 1, 60, break_heading)};
inline constexpr FieldRow kBreakHeading[] = {text(1, 2, 30, break_options)};
// Rows 5 and 8 are left empty to separate the lines, the spacing and the summary options. Row and
// index drift apart because of this: `summarize` is at index 6 but on row 9.
inline constexpr FieldRow kBreakOptions[] = {
    check(1,  1, 40, overline),
    check(2,  1, 40, double_overline),
    check(3,  1, 40, underline),
    check(4,  1, 40, double_underline),
    check(6,  1, 40, skip_line),
    check(7,  1, 40, new_page),
    check(9,  1, 40, summarize),
    check(10, 1, 40, suppress)};

// SAVE DEFINITION.

inline constexpr FieldRow kStoreCaptions[] = {
    text(2, 1, 16, library),     text(3, 1, 16, catalog),
    text(4, 1, 16, report_name), text(5, 1, 16, description)};
// Each entry has the row of its caption in kStoreCaptions, though both count columns from 1
// because they belong to separate panes. A field added to one table needs its partner on the same
// row of the other.
inline constexpr FieldRow kStoreEntries[] = {
    entry(2, 1, 8,  library),     entry(3, 1, 32, catalog),
    entry(4, 1, 32, report_name), entry(5, 1, 40, description)};

// ROPTIONS.

inline constexpr FieldRow kOptionHeadings[] = {
    text(1, 2, 22, modes), text(1, 25, 24, report_attributes)};
// The heading on row 4 is itself a row of this table, so it takes up an index: `center_report` is
// at index 3 and on row 5. Code that walks the table meets a text among the check boxes.
inline constexpr FieldRow kReportOptions[] = {
    check(1,  1, 24, defer),
    check(2,  1, 24, prompt),
    text(4,   2, 14, report_options),
    check(5,  1, 24, center_report),
    check(6,  1, 24, headline),
    check(7,  1, 24, headskip),
    check(8,  1, 24, Label::named),
    check(9,  1, 24, no_header),
    check(10, 1, 24, show_all),
    check(11, 1, 24, wrap),
    check(12, 1, 24, box),
    check(13, 1, 24, missing)};
// Seven entries with one set of measurements; a wider entry for one label would widen them all.
inline constexpr auto kReportAttributes = captioned(
    16, 17, 5, {line_size, page_size, column_width, column_spacing, split, panels, panel_space});
inline constexpr FieldRow kUserHelp[] = {
    text(1, 1, 24, user_help),
    text(2, 1, 16, help_library), entry(2, 17, 8,  help_library),
    text(3, 1, 16, help_catalog), entry(3, 17, 32, help_catalog)};

// PROFILE and colours.

inline constexpr FieldRow kProfileCaptions[] = {
    text(2, 3, 38, menu_library), text(3, 3, 38, menu_catalog),
    text(4, 3, 38, report_menu),  text(5, 3, 38, compute_menu)};
// The rows 2 to 5 match those of kProfileCaptions, and the two tables have to be changed together.
inline constexpr FieldRow kProfileEntries[] = {
    entry(2, 1, 8,  menu_library), entry(3, 1, 32, menu_catalog),
    entry(4, 1, 32, report_menu),  entry(5, 1, 32, compute_menu)};
// The first field is a heading and not a switch, so the check boxes begin at index 1.
inline constexpr FieldRow kProfileSwitches[] = {
    text(2,  1, 40, from_next_start),
    check(3, 1, 40, offer_to_store),
    check(4, 1, 40, prompt),
    check(5, 1, 40, no_menus)};

// Sixteen windows, in the order of the radio buttons made from them below. A window put in the
// middle shifts the index of every later one, and the count of 16 in kColourGroups has to grow
// with the list.
inline constexpr Label kColouredWindows[] = {
    window_adding, window_break, window_computed_var, window_data_columns, window_definition,
    window_formats, window_location, window_messages, window_profile, window_prompter, window_report,
    window_rkeys, window_load, window_roptions, window_save, window_statistics};
inline constexpr auto kColourGroups =
    generated<16>([](int i) { return radio(1 + i, 1, 30, kColouredWindows[i]); });
inline constexpr FieldRow kColoursOk[] = {button(1, 1, colours), button(1, 19, ok, Command::end)};
inline constexpr FieldRow kColouredParts[] = {text(2, 1, 64, coloured_parts)};

// REPORT LAYOUT's dialogs, and EXPLORE.

inline constexpr FieldRow kElement[] = {shown(1, 1, 30, element), text(3, 1, 29, position)};
inline constexpr FieldRow kPointerKinds[] = {radio(1, 4, 12, relative), radio(1, 17, 12, absolute)};
// Captions and entries share one pane here, so the entries start to the right of their captions:
// the position at column 22, the format at column 11.
inline constexpr FieldRow kElementEntries[] = {
    text(1, 1, 18, position_value), entry(1, 22, 8,  position_value),
    text(3, 1, 9,  shown_format),   entry(3, 11, 16, shown_format)};
// The entry stands below its caption and not beside it, since both are 58 wide.
inline constexpr FieldRow kAddedText[] = {text(2, 2, 58, ask_text), entry(4, 2, 58, ask_text)};
inline constexpr FieldRow kExploreHeading[] = {text(1, 5, 64, explore_heading)};

// The pages of the PROMPTER.

inline constexpr FieldRow kAskObservations[] = {
    text(1, 1, 55, prompter_welcome), text(2, 1, 55, ask_observations)};
inline constexpr FieldRow kObservations[] = {
    radio(1, 1,  16, observations_100),  radio(1, 15, 16, observations_500),
    radio(1, 29, 16, observations_1000), radio(1, 43, 16, all_observations)};
inline constexpr FieldRow kObservationsAdvice[] = {
    text(2, 1, 55, observations_advice), text(3, 1, 55, columns_come_next)};
inline constexpr FieldRow kAskUsage[] = {text(1, 1, 70, ask_usage)};
// The same order as the first five of kUsages. The computed usage is not offered here, so the two
// tables agree only up to index 4.
inline constexpr FieldRow kUses[] = {
    radio(1, 1, 55, use_to_display),
    radio(2, 1, 55, use_to_order),
    radio(3, 1, 55, use_to_group),
    radio(4, 1, 55, use_across),
    radio(5, 1, 55, use_to_analyse)};
inline constexpr FieldRow kAskStatistic[] = {text(1, 1, 76, ask_statistic)};
// The first 32 choices fill eight rows of four: i = 31 gives row 8, column 1 + 3 * 14 = 43. By the
// same rule i = 32 would open a ninth row, so it goes to a fifth column on row 1 instead.
inline constexpr auto kStatisticChoices = generated<33>([](int i) {
  return i < 32 ? radio(1 + i / 4, 1 + i % 4 * 14, 16, statmsgs[i]) : radio(1, 57, 16, statmsgs[i]);
});
inline constexpr FieldRow kAskFormat[] = {text(1, 1, 60, ask_format), text(2, 1, 55, format_advice)};
inline constexpr FieldRow kLookCaptions[] = {
    text(2, 5, 11, shown_format), text(3, 5, 11, shown_width), text(4, 5, 11, header)};
// These rows are one less than those of the matching captions in kLookCaptions: the format is on
// row 1 here and on row 2 there. Keep that difference for a new field.
inline constexpr FieldRow kLookEntries[] = {
    entry(1, 1, 40, shown_format), entry(2, 1, 10, shown_width), entry(3, 1, 256, header)};
inline constexpr FieldRow kAskBreak[] = {text(1, 1, 55, break_advice), text(2, 1, 74, ask_break)};
// Row 1 is left free above the two answers.
inline constexpr FieldRow kYesNo[] = {radio(2, 1, 16, yes), radio(3, 1, 16, no)};
inline constexpr FieldRow kAskBreakOptions[] = {text(1, 1, 70, ask_break_options)};
// The table runs across the rows, so its order is not that of kBreakOptions: index 1 is
// `skip_line` here but `double_overline` there. Match the two by label. `summarize` and `suppress`
// are not offered here.
inline constexpr FieldRow kLineOptions[] = {
    check(1, 1, 40, overline),        check(1, 30, 40, skip_line),
    check(2, 1, 40, double_overline), check(2, 30, 25, new_page),
    check(3, 1, 40, underline),
    check(4, 1, 40, double_underline)};
inline constexpr FieldRow kFinish[] = {
    text(2, 1, 55, prompter_done), text(4, 1, 55, finish_advice_1), text(5, 1, 55, finish_advice_2)};
inline constexpr FieldRow kAdvice[] = {
    text(1, 1, 55, advice_1), text(2, 1, 55, advice_2),
    text(3, 1, 55, advice_3), text(4, 1, 55, advice_4)};
inline constexpr FieldRow kAskMore[] = {text(1, 1, 55, ask_more)};
// The same two labels as the first choices of kAddStacked, one row lower.
inline constexpr FieldRow kMore[] = {radio(2, 1, 17, add_variable), radio(3, 1, 17, add_statistic)};
inline constexpr FieldRow kPickAgain[] = {text(2, 1, 55, pick_again)};

// The forms of DEFINITION, BREAK and ROPTIONS for a display with fonts. No builder makes them.

inline constexpr FieldRow kWideHeader[] = {text(2, 1, 9, header), entry(2, 11, 55, header)};
inline constexpr FieldRow kWideUsageHeading[] = {text(1, 1, 9, wide_usage)};
// The same order as kUsages, read across two rows of three, so an index means the same usage in
// both: index 3 is `usage_across`, at row 2, column 1.
inline constexpr FieldRow kWideUsages[] = {
    radio(1, 1, 11, usage_display), radio(1, 19, 11, usage_order),    radio(1, 37, 11, usage_group),
    radio(2, 1, 11, usage_across),  radio(2, 19, 11, usage_analysis), radio(2, 37, 11, usage_computed)};
// Each line holds two pairs of caption and entry, so the table alternates between the left half,
// with entries at column 14, and the right half, with entries at column 49.
inline constexpr FieldRow kWideAttributes[] = {
    text(1, 1,  12, format),            entry(1, 14, 12, format),
    text(1, 29, 19, foreground),        entry(1, 49, 12, foreground),
    text(2, 1,  12, spacing),           entry(2, 14, 12, spacing),
    text(2, 29, 19, background),        entry(2, 49, 12, background),
    text(3, 1,  12, width),             entry(3, 14, 12, width),
    text(3, 29, 19, header_foreground), entry(3, 49, 12, header_foreground),
    text(4, 1,  12, item_help),         entry(4, 14, 12, item_help),
    text(4, 29, 19, header_background), entry(4, 49, 12, header_background)};
// Together with the left half of kWideAttributes, these five cover the labels of kAttributes and
// kHelpAndAlias.
inline constexpr auto kWidePicks = captioned(12, 14, 12, {statistic, order, justify, data_type, alias});
inline constexpr FieldRow kFontButtons[] = {button(1, 2, column_font), button(3, 2, header_font)};
// The six options keep the order of kColumnOptions, but the caption before them moves each index
// up by one: `noprint` is at 1 here and at 0 there.
inline constexpr FieldRow kWideOptions[] = {
    text(1, 1, 10, break_options),
    check(1, 12, 12, noprint), check(1, 30, 12, nozero), check(1, 48, 16, descending),
    check(2, 12, 12, page),    check(2, 30, 12, flow),   check(2, 48, 16, id)};
inline constexpr FieldRow kBreakLook[] = {
    text(1, 1, 34, colours),
    text(2, 1, 19, foreground), entry(2, 21, 12, foreground),
    text(3, 1, 19, background), entry(3, 21, 12, background),
    button(5, 1, font)};
// A step of 12 columns instead of 18 brings three buttons into a narrower pane.
inline constexpr FieldRow kNarrowButtons[] = {
    button(1, 1, ok, Command::end), button(1, 13, cancel, Command::cancel), button(1, 25, font)};

// clang-format on

}  // namespace vyx::winmod::fldtbl
