// The window table and the pane table. A pane is given as its name, its row, column, height and
// width in the window, and its group of the field table.
#include "winmod/env/field_table.h"

namespace vyx::winmod {
namespace panetbl {
namespace {

using namespace fldtbl;
using Name = PaneName;

// The same 13 is the height and the number of lines, so the one colour field is repeated on every
// row of the pane. With the default width a list placed at column 68 ends on column 79.
constexpr PaneRow colour_list(int row, int column, int width = 12) {
  return {Name::colours, {row, column, 13, width}, kColourLine, PaneKind::list, 13};
}

// The choices start on row 1, so the buttons can follow on row `rows` + 1: four rows of choices
// put them on row 5. The pane holds only a span, so the field group must outlive it.
constexpr PaneRow pick_list(int rows, std::span<const FieldRow> choices) {
  return {.name = Name::choices, .place = {1, 3, rows, 24}, .fields = choices, .widens = true};
}

// The height is fixed at 3, so the window needs at least `row` + 2 rows: buttons on row 15 end on
// row 17. A higher pane of buttons has to be written out in full, as in `kWideDefinition`.
constexpr PaneRow buttons(int row, int column, int width, std::span<const FieldRow> fields) {
  return {Name::buttons, {row, column, 3, width}, fields};
}

// clang-format off

constexpr PaneRow kReport[] = {
    {Name::header, {1, 1, 1, 80}, kPageLine, PaneKind::page},
    {Name::body,   {2, 1, 1, 80}, kPageLine, PaneKind::page, kLinesGiven}};
// `lines` stays 0, so the fields are taken from `kKeyLines` as they stand and none is repeated.
constexpr PaneRow kKeys[] = {{Name::list, {1, 1, 3, 80}, kKeyLines}};
// The height is fixed at 10 rows, while the number of lines comes from the window's builder.
constexpr PaneRow kText[] = {{Name::list, {1, 1, 10, 80}, kTextLine, PaneKind::page, kLinesGiven}};
// The text pane is taken from `kText` by index, so a change there shows here too. It ends on row
// 10, and the buttons fill rows 11 to 13, the last of the window.
constexpr PaneRow kMessages[] = {kText[0], buttons(11, 1, 80, kCentredOk)};

// Two panes are named `text` and two `entries`, so a name alone does not single one out. The
// buttons fill rows 15 to 17, the last of the window; moving them down means raising its rows in
// `windtbl` as well.
constexpr PaneRow kDefinition[] = {
    {Name::text,       {1,  1,  1, 66}, kDefinitionTitle},
    {Name::text,       {2,  1,  1, 78}, kDefinitionHeadings},
    colour_list(2, 68),
    {Name::choices,    {3,  1,  9, 18}, kUsages},
    {.name = Name::attributes, .place = {3, 19, 7, 32}, .fields = kAttributes, .widens = true},
    {Name::options,    {3,  49, 7, 22}, kColumnOptions},
    {Name::entries,    {10, 17, 2, 44}, kHelpAndAlias},
    {Name::entries,    {14, 1,  1, 58}, kHeader},
    buttons(15, 3, 72, kDefinitionButtons)};
// The width of 25 replaces the default 12, so that the list fills its window of 13 rows and 25
// columns.
constexpr PaneRow kColours[] = {colour_list(1, 1, 25)};
// Four rows of choices and three of buttons make the 7 rows that `windtbl` gives this window. One
// more row of choices changes three numbers: the list's rows to 5, the buttons' row to 6 and the
// window's rows to 8.
constexpr PaneRow kOrder[] = {pick_list(4, kOrders), buttons(5, 3, 36, kOkCancel)};
constexpr PaneRow kJustify[] = {pick_list(3, kJustifications), buttons(4, 3, 36, kOkCancel)};
constexpr PaneRow kDataType[] = {pick_list(2, kDataTypes), buttons(3, 3, 36, kOkCancel)};
// The windows `statistics` and `pick_statistic` share this pane, one with 40 columns and the other
// with 25, so a change here reaches both.
constexpr PaneRow kStatisticList[] = {
    {.name = Name::list, .place = {1, 1, 19, 72}, .fields = kStatisticLines,
     .kind = PaneKind::list, .widens = true}};
// The command sits on the pane of choices and not on its fields, so choosing a radio button there
// gives `show_example`.
constexpr PaneRow kFormatsWindow[] = {
    {Name::entries, {1, 1, 6, 60}, kFormatEntries},
    {.name = Name::choices, .place = {7, 1, 7, 60}, .fields = kFormats,
     .code = Command::show_example},
    buttons(14, 23, 36, kOkCancel)};

// The height of 0 goes with the 0 rows of this window in `windtbl`: the size depends on the number
// of lines, which the builder gives.
constexpr PaneRow kColumnList[] = {
    {Name::list, {1, 1, 0, 38}, kColumnLine, PaneKind::list, kLinesGiven}};
// The order of these panes matters, because `kAddingBeside` takes the first and the third by
// index.
constexpr PaneRow kAddingStacked[] = {
    {Name::text,    {1, 1, 2, 42}, kAddingPlace},
    {Name::choices, {3, 1, 3, 42}, kAddStacked},
    buttons(6, 1, 42, kOkCancel)};
// Only the choices differ from the stacked form. They keep its place, rows 3 to 5, so the borrowed
// buttons on row 6 still follow directly below.
constexpr PaneRow kAddingBeside[] = {
    kAddingStacked[0], {Name::choices, {3, 1, 3, 42}, kAddBeside}, kAddingStacked[2]};
constexpr PaneRow kComputed[] = {
    {Name::entries, {1, 1, 4, 50}, kComputedVar}, buttons(5, 5, 55, kComputeButtons)};

constexpr PaneRow kLocation[] = {
    {Name::choices, {1, 3, 2, 25}, kLocations}, buttons(3, 3, 36, kOkCancel)};
// The windows `break_after` and `break_before` share these panes. The options and the colour list
// both end on row 14, just above the buttons.
constexpr PaneRow kBreak[] = {
    {Name::text,    {1, 1, 1,  60}, kBreakTitle},
    {Name::text,    {2, 5, 1,  40}, kBreakHeading},
    colour_list(2, 41),
    {Name::options, {3, 5, 12, 35}, kBreakOptions},
    buttons(15, 5, 55, kComputeButtons)};

// Captions and entries are separate panes over the same rows 1 to 5. The captions end on column 16
// and the entries start on 17, so widening the captions means moving the entries.
constexpr PaneRow kSave[] = {
    {Name::text,    {1, 1,  5, 16}, kStoreCaptions},
    {Name::entries, {1, 17, 5, 40}, kStoreEntries},
    buttons(6, 23, 37, kOkCancel)};
// The area has a place but no field rows. The window sets `kHearsLists`, so a control without a
// code of its own arrives as `Command::control`.
constexpr PaneRow kLoad[] = {{Name::area, {1, 1, 15, 78}, {}}, buttons(16, 41, 36, kOkCancel)};

// `kNarrowOptions` shows the same four field groups in less width, so a change to one of them has
// to fit both layouts.
constexpr PaneRow kOptions[] = {
    {Name::text,       {1,  3,  1,  24}, kOptionHeadings},
    {Name::options,    {2,  3,  13, 24}, kReportOptions},
    {Name::attributes, {2,  27, 8,  21}, kReportAttributes},
    {Name::entries,    {10, 27, 4,  44}, kUserHelp},
    buttons(15, 37, 37, kOkCancel)};
// The captions end on column 40 and the entries start on 41. The switches follow on rows 6 to 11
// and the buttons on 12 to 14.
constexpr PaneRow kProfile[] = {
    {Name::text,    {1, 1,  5, 40}, kProfileCaptions},
    {Name::entries, {1, 41, 5, 32}, kProfileEntries},
    {Name::options, {6, 3,  6, 40}, kProfileSwitches},
    buttons(12, 38, 37, kOkCancel)};
constexpr PaneRow kGroups[] = {
    {Name::choices, {1, 1, 16, 30}, kColourGroups}, buttons(17, 1, 30, kColoursOk)};
// Each list is 12 wide, so the next starts 12 columns further on: 1, 13, 25 and so on to 61, which
// ends on column 72. All six carry the name `colours`, so the name alone does not tell them apart.
constexpr PaneRow kColourLists[] = {
    {Name::text, {1, 1, 2, 72}, kColouredParts},
    colour_list(3, 1),  colour_list(3, 13), colour_list(3, 25),
    colour_list(3, 37), colour_list(3, 49), colour_list(3, 61),
    buttons(16, 1, 60, kOkCancel)};

// The bars follow the size of the area. The vertical one has its 9 rows and starts on column 71,
// just past its 70 columns; the horizontal one has its width and lies on row 10, just below.
// Resizing the area means changing both.
constexpr PaneRow kLayout[] = {
    {Name::area,           {1,  1,  9, 70}, {}},
    {Name::vertical_bar,   {1,  71, 9, 3},  {}},
    {Name::horizontal_bar, {10, 1,  1, 70}, {}},
    buttons(11, 26, 80, kLayoutButtons)};
// The panes follow one another without a gap, on rows 1 to 4, 5 to 6, 7 to 9 and 10 to 12, so
// making one higher moves those after it.
constexpr PaneRow kProperties[] = {
    {Name::text,    {1, 1, 4, 30}, kElement},
    {Name::choices, {5, 1, 2, 30}, kPointerKinds},
    {Name::entries, {7, 1, 3, 30}, kElementEntries},
    buttons(10, 1, 30, kOkCancel)};
constexpr PaneRow kAddText[] = {
    {Name::entries, {1, 1, 4, 60}, kAddedText}, buttons(5, 1, 60, kOkCancel)};
// Unlike the areas of `kLoad` and `kLayout`, this one has field rows of its own.
constexpr PaneRow kExplore[] = {
    {Name::area, {1, 1, 11, 72}, kExploreHeading}, buttons(12, 2, 72, kExploreButtons)};

// `kList` takes the first pane by index, so the question has to stay first.
constexpr PaneRow kObservationsPage[] = {
    {Name::text,    {1, 1, 2, 72}, kAskObservations},
    {Name::choices, {3, 5, 1, 72}, kObservations},
    {Name::text,    {4, 1, 3, 72}, kObservationsAdvice},
    buttons(8, 3, 18, kOk)};
constexpr PaneRow kUsagePage[] = {
    {Name::text,    {1, 1, 1, 55}, kAskUsage},
    {Name::choices, {2, 5, 5, 55}, kUses},
    buttons(8, 3, 18, kOk)};
// The choices reach down to row 9, so the buttons stand on row 10 and not on 8 as on the page
// before. They end on row 12, the last of the window.
constexpr PaneRow kStatisticPage[] = {
    {Name::text,    {1, 1, 1, 78}, kAskStatistic},
    {Name::choices, {2, 5, 8, 90}, kStatisticChoices},
    buttons(10, 3, 72, kPrompterButtons)};
// The captions start on row 3 but the entries on row 4, so the first caption row has no entry
// beside it; both panes end on row 6.
constexpr PaneRow kFormatPage[] = {
    {Name::text,    {1, 1,  2, 60}, kAskFormat},
    {Name::text,    {3, 1,  4, 15}, kLookCaptions},
    {Name::entries, {4, 16, 3, 40}, kLookEntries},
    buttons(8, 3, 72, kPrompterButtons)};
constexpr PaneRow kBreakPage[] = {
    {Name::text,    {1, 1, 2, 70}, kAskBreak},
    {Name::choices, {3, 5, 4, 55}, kYesNo},
    buttons(8, 3, 55, kPrompterButtons)};
constexpr PaneRow kBreakOptionsPage[] = {
    {Name::text,    {1, 1, 1, 65}, kAskBreakOptions},
    {Name::options, {2, 5, 5, 65}, fldtbl::kLineOptions},
    buttons(8, 3, 72, kPrompterButtons)};
constexpr PaneRow kFinishPage[] = {{Name::text, {1, 1, 6, 55}, kFinish}, buttons(7, 1, 55, kOk)};
// Has the layout of `kFinishPage`, with the buttons of `kOkCancel` in place of `kOk`.
constexpr PaneRow kAdvicePage[] = {
    {Name::text, {1, 1, 6, 55}, kAdvice}, buttons(7, 1, 55, kOkCancel)};
constexpr PaneRow kMorePage[] = {
    {Name::text,    {1, 1, 1, 55}, kAskMore},
    {Name::choices, {2, 1, 5, 55}, kMore},
    buttons(7, 1, 55, kOkBackCancel)};
constexpr PaneRow kPickAgainPage[] = {{Name::text, {1, 1, 6, 55}, kPickAgain}};
// Uses the fields of `kObservationsPage` again, in a pane of 9 rows instead of 1. Field places
// count from the pane, so one group can serve both. Like the page above, it has no pane of
// buttons.
constexpr PaneRow kRestartPage[] = {{Name::choices, {1, 1, 9, 55}, kObservations}};

constexpr PaneRow kList[] = {kObservationsPage[0]};
// The font buttons are written out because they need 6 rows, beside the picks on rows 10 to 15,
// and `buttons` gives 3. They share the name `buttons` with the last pane, so a search by name
// meets two.
constexpr PaneRow kWideDefinition[] = {
    {Name::entries,    {1,  1,  3, 66}, kWideHeader},
    {Name::text,       {4,  1,  2, 11}, kWideUsageHeading},
    {Name::choices,    {4,  12, 2, 55}, kWideUsages},
    {Name::attributes, {6,  1,  4, 66}, kWideAttributes},
    {Name::attributes, {10, 1,  6, 27}, kWidePicks},
    {Name::buttons,    {10, 28, 6, 39}, kFontButtons},
    {Name::options,    {16, 1,  2, 66}, kWideOptions},
    buttons(18, 1, 66, kDefinitionButtons)};
// Used by `wide_break` and `wide_rbreak`. It shares the title, heading and options with `kBreak`,
// but gives the options 10 rows instead of 12, so a longer option group has to be checked against
// both.
constexpr PaneRow kWideBreak[] = {
    {Name::text,       {1, 1,  1,  66}, kBreakTitle},
    {Name::text,       {2, 1,  1,  31}, kBreakHeading},
    {Name::attributes, {2, 32, 11, 34}, kBreakLook},
    {Name::options,    {3, 1,  10, 31}, kBreakOptions},
    buttons(13, 1, 66, kComputeButtons)};
// Keeps the rows of `kOptions` and narrows the columns: the options end on column 16, and the
// attributes and entries run from 17 to 36, the window's last.
constexpr PaneRow kNarrowOptions[] = {
    {Name::text,       {1,  1,  1,  36}, kOptionHeadings},
    {Name::options,    {2,  1,  13, 16}, kReportOptions},
    {Name::attributes, {2,  17, 8,  20}, kReportAttributes},
    {Name::entries,    {10, 17, 4,  20}, kUserHelp},
    buttons(15, 1, 36, kNarrowButtons)};

}  // namespace
}  // namespace panetbl

using namespace panetbl;
using Id = WindowId;
using Group = ColourGroup;

// The id, the title, the panes, the rows and columns inside the border, the colour group, and
// where the window takes its events unlike most.
constexpr std::array<WindowRow, kWindowRows> windtbl{{
  {Id::report,               Msg::label_window_report,       kReport,           2,  80, Group::report, kHearsWindowWords},
  {Id::introduction,         Msg::label_window_report,       kReport,           2,  80, Group::report},
  {Id::rkeys,                Msg::label_window_rkeys,        kKeys,             3,  80, Group::rkeys, kSelectsWords},
  {Id::messages,             Msg::title_messages,            kMessages,         13, 80, Group::messages},
  {Id::definition,           Msg::title_definition,          kDefinition,       17, 80, Group::definition},
  {Id::colours,              Msg::title_colours,             kColours,          13, 25, Group::pick_statistic},
  {Id::order,                Msg::title_order,               kOrder,            7,  40, Group::pick_list},
  {Id::justify,              Msg::title_justify,             kJustify,          6,  40, Group::pick_list},
  {Id::data_type,            Msg::title_data_type,           kDataType,         5,  40, Group::pick_list},
  {Id::statistics,           Msg::title_statistics,          kStatisticList,    19, 40, Group::statistics},
  {Id::pick_statistic,       Msg::title_statistics,          kStatisticList,    19, 25, Group::pick_statistic},
  {Id::formats,              Msg::label_window_formats,      kFormatsWindow,    16, 60, Group::formats},
  {Id::data_columns,         Msg::title_data_columns,        kColumnList,       0,  38, Group::data_columns},
  {Id::adding_stacked,       Msg::title_adding,              kAddingStacked,    8,  42, Group::adding},
  {Id::adding_beside,        Msg::title_adding,              kAddingBeside,     8,  42, Group::adding},
  {Id::computed_var,         Msg::label_window_computed_var, kComputed,         7,  60, Group::computed_var},
  {Id::location,             Msg::label_window_location,     kLocation,         5,  40, Group::location},
  {Id::break_after,          Msg::title_break,               kBreak,            17, 60, Group::break_},
  {Id::break_before,         Msg::title_break,               kBreak,            17, 60, Group::break_},
  {Id::save_definition,      Msg::title_save_definition,     kSave,             8,  60, Group::save_definition},
  {Id::load_report,          Msg::title_load_report,         kLoad,             18, 80, Group::load_report, kHearsLists | kHandlesEnter},
  {Id::roptions,             Msg::title_roptions,            kOptions,          17, 74, Group::roptions},
  {Id::profile,              Msg::label_window_profile,      kProfile,          14, 74, Group::profile},
  {Id::colour_groups,        Msg::title_colours,             kGroups,           19, 30, Group::profile},
  {Id::colour_lists,         Msg::title_colours,             kColourLists,      18, 73, Group::profile},
  {Id::layout,               Msg::title_layout,              kLayout,           15, 74, Group::definition, kEventsAsCodes},
  {Id::properties,           Msg::title_properties,          kProperties,       12, 30, Group::break_},
  {Id::add_text,             Msg::title_add_text,            kAddText,          7,  60, Group::break_},
  {Id::explore,              Msg::title_explore,             kExplore,          14, 74, Group::definition},
  {Id::prompt_observations,  Msg::label_window_prompter,     kObservationsPage, 12, 74, Group::prompter},
  {Id::prompt_usage,         Msg::title_prompted_definition, kUsagePage,        12, 74, Group::prompter},
  {Id::prompt_statistic,     Msg::title_prompted_definition, kStatisticPage,    12, 80, Group::prompter},
  {Id::prompt_format,        Msg::title_prompted_definition, kFormatPage,       12, 74, Group::prompter},
  {Id::prompt_break,         Msg::label_window_prompter,     kBreakPage,        12, 74, Group::prompter},
  {Id::prompt_break_options, Msg::label_window_break,        kBreakOptionsPage, 12, 74, Group::prompter},
  {Id::prompt_finish,        Msg::label_window_prompter,     kFinishPage,       12, 74, Group::prompter},
  {Id::prompt_advice,        Msg::label_window_prompter,     kAdvicePage,       12, 74, Group::prompter},
  {Id::prompt_more,          Msg::label_window_prompter,     kMorePage,         12, 74, Group::prompter},
  {Id::prompt_pick_again,    Msg::label_window_prompter,     kPickAgainPage,    12, 74, Group::prompter},
  {Id::prompt_restart,       Msg::label_window_prompter,     kRestartPage,      12, 74, Group::prompter},
  {Id::text,                 Msg::title_messages,            kText,             10, 80, Group::text},
  {Id::list,                 Msg::label_window_prompter,     kList,             21, 20, Group::list},
  {Id::wide_definition,      Msg::title_definition,          kWideDefinition,   20, 80, Group::definition},
  {Id::wide_break,           Msg::title_break,               kWideBreak,        15, 66, Group::break_},
  {Id::wide_rbreak,          Msg::title_break,               kWideBreak,        15, 66, Group::break_},
  {Id::narrow_roptions,      Msg::title_roptions,            kNarrowOptions,    17, 36, Group::roptions},
}};
// clang-format on

}  // namespace vyx::winmod
