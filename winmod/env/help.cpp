// Which help entry belongs to which window, and showing it.
#include "winmod/env/help.h"

#include "hostif/services/catalogs.h"
#include "hostif/services/windows.h"
#include "winmod/env/messages.h"

namespace vyx {

/// One for each run of rows of `hlplist` that have the same id; a zero id ends them.
struct HelpIndex {
  // A window whose id is 0 can't be indexed, since its run would be taken for the end.
  std::uint16_t id;
  // Counts from 0 into `hlplist`: the run for break_after holds 15, and row 15 gives the topic
  // BREAK.
  std::uint16_t first_row;
};

namespace winmod {
namespace {

/// The name of the help catalog, and of the entry in it that holds the general help.
constexpr std::string_view kGeneralHelp = "REPORT";

// Rows with the same id must stand next to each other to form one run. Different ids may share a
// topic, as the prompter windows do.
struct HelpRow {
  WindowId id;
  std::string_view topic;
};

using Id = WindowId;

// clang-format off
constexpr HelpRow hlplist[] = {
    {Id::report, "REPORT"},                     {Id::definition, "DEFINITION"},
    {Id::prompt_observations, "PROMPTER"},      {Id::prompt_usage, "PROMPTER"},
    {Id::prompt_statistic, "PROMPTER"},         {Id::prompt_format, "PROMPTER"},
    {Id::prompt_break, "PROMPTER"},             {Id::prompt_break_options, "PROMPTER"},
    {Id::prompt_finish, "PROMPTER"},            {Id::prompt_advice, "PROMPTER"},
    {Id::prompt_more, "PROMPTER"},              {Id::prompt_pick_again, "PROMPTER"},
    {Id::prompt_restart, "PROMPTER"},           {Id::adding_stacked, "ADDING"},
    {Id::adding_beside, "ADDING"},              {Id::break_after, "BREAK"},
    {Id::break_before, "BREAK"},                {Id::save_definition, "SAVE_DEFINITION"},
    {Id::load_report, "LOAD_REPORT"},           {Id::data_columns, "DATA_COLUMNS"},
    {Id::statistics, "STATISTICS"},             {Id::roptions, "ROPTIONS"},
    {Id::computed_var, "COMPUTED_VAR"},         {Id::profile, "PROFILE"},
    {Id::colour_groups, "COLORS"},              {Id::colour_lists, "COLORS"},
    {Id::formats, "FORMATS"},                   {Id::location, "LOCATION"},
    {Id::order, "ORDER"},                       {Id::pick_statistic, "STATISTICS"},
    {Id::data_type, "DATA_TYPE"},               {Id::justify, "JUSTIFY"},
    {Id::layout, "LAYOUT"},                     {Id::explore, "EXPLORE"},
    {Id::wide_definition, "DEFINITION"},        {Id::colours, "COLORS"},
    {Id::wide_break, "BREAK"},                  {Id::wide_rbreak, "BREAK"},
    {Id::properties, "PROPERTIES"},             {Id::add_text, "ADD_TEXT"},
    {Id::narrow_roptions, "ROPTIONS"},          {Id::messages, "MESSAGES"},
    {Id::rkeys, "RKEYS"},                       {Id::source, "SOURCE"},
    {Id::compute_after, "COMPUTE"},             {Id::compute_before, "COMPUTE"},
    {Id::compute_column, "COMPUTE"},            {Id::layout_break, "BREAK"},
    {Id::report_columns, "REPORT_COLUMNS"},     {Id::columns_to_break_before, "REPORT_COLUMNS"},
    {Id::columns_to_break_after, "REPORT_COLUMNS"}, {Id::layout_data_columns, "DATA_COLUMNS"},
    {Id::layout_statistics, "STATISTICS"},      {Id::layout_definition, "DEFINITION"},
    {Id::layout_computed_var, "COMPUTED_VAR"}};
// clang-format on
static_assert(std::size(hlplist) <= UINT16_MAX, "a help index row is held in 16 bits");

// Walks the index that repwhin builds, so repwhin must have run before. A window that isn't listed
// gets an empty topic, not an error.
std::string_view topic_of(WindowId id) {
  for (const HelpIndex* run = report_block().help_index; run->id != 0; ++run) {
    if (static_cast<WindowId>(run->id) == id) return hlplist[run->first_row].topic;
  }
  return {};
}

// Every window asks for the same catalog entry; only the topic tells one window's help from
// another's.
HelpRequest general_help(Window& window) {
  return {.catalog = report_block().help_catalog,
          .name = {kGeneralHelp, kGeneralHelp, kGeneralHelp},
          .type = kTutorialType,
          .window = window.host,
          .topic = topic_of(window.id)};
}

// The item is looked up in the user's open catalog before the request is built, so a missing entry
// fails here and never reaches xuschlp.
Result<HelpRequest> item_help(Window& window, std::string_view item) {
  const GlobalReportBlock& block = report_block();
  MemberReference entry{block.open_catalog, item, kTutorialType};
  // An item's help may be stored under either type; the tutorial type is tried first and wins if
  // both exist.
  if (failed(xlmfind(entry))) entry.type = kHelpType;
  // After a successful first lookup this finds the same entry again; after a failed one it tries
  // the help type, and its failure is the one returned.
  TRY(xlmfind(entry));
  return HelpRequest{
      .catalog = block.help_catalog,
      .name = {block.open_catalog_name.library, block.open_catalog_name.catalog, item},
      .type = entry.type,
      .window = window.host,
      .item = true};
}

// The user's help needs both an item and an open catalog. Once chosen, it doesn't fall back: an
// item without an entry fails instead of showing the window's help.
Status prepare_help(Window& window, std::string_view item) {
  const bool is_users = !item.empty() && report_block().open_catalog;
  return xuschlp(is_users ? TRY(item_help(window, item)) : general_help(window));
}

}  // namespace

Status repwhin() {
  GlobalReportBlock& block = report_block();
  // One element more than there are rows, enough for the end mark even if no two rows share an id.
  // The loop writes no end mark, so topic_of depends on the unused elements being zero.
  HelpIndex* run = TRY(block.environment_pool->make<HelpIndex>(std::size(hlplist) + 1));
  // Stored before the loop, which moves `run` past the runs it has written.
  block.help_index = run;
  for (std::size_t row = 0; row < std::size(hlplist); ++row) {
    // Only the row just before is compared. Three rows with ids 5, 5 and 7 would give two runs,
    // with first rows 0 and 2.
    if (row > 0 && hlplist[row].id == hlplist[row - 1].id) continue;
    *run++ = {static_cast<std::uint16_t>(hlplist[row].id), static_cast<std::uint16_t>(row)};
  }
  // Opened once here and kept in the report block for later requests. If opening fails, the index
  // is already in place but the caller gets the failure.
  block.help_catalog = TRY(xlopen({kHelpLibrary, kGeneralHelp}, CatalogMode::read));
  return Status::ok;
}

bool repwhlp(Window& window, std::string_view item) {
  // Trimming comes first so that an item of nothing but blanks counts as no item and leads to the
  // window's help.
  const Status status = prepare_help(window, trimmed(item));
  failed(status) ? log_notice(status) : xuptsk();
  return !failed(status);
}

}  // namespace winmod
}  // namespace vyx
