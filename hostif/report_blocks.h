// The two blocks that the main module, the class library and the window module all share.
// The offsets that are asserted are fixed; the `spare` arrays keep them so as fields are added.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostif/codes.h"
#include "hostif/control_block.h"
#include "hostif/fields.h"
#include "hostif/model/break_line_list.h"
#include "hostif/model/compiler.h"
#include "hostif/model/definition_list.h"
#include "hostif/model/stack_list.h"
#include "hostif/model/statistic_names.h"

namespace vyx {

struct AddedItem;
struct BoxOwner;
struct Catalog;
struct ClassVariable;
struct ColumnBlock;
struct CommandLists;
struct DataSet;
struct FieldRow;
struct HelpIndex;
struct HostWindow;
struct KeyDefinitions;
struct MoveNode;
struct PageNode;
struct PageState;
struct Pane;
struct PaneRow;
struct PendingMessage;
struct ReportWindowData;
struct SavedBreakState;
struct SavedReport;
struct SummaryLine;
struct Window;
struct WindowRow;

/// The FORMCHAR option: which of the drawing characters are replaced, and by what.
struct FormChars {
  double* positions = nullptr;
  std::int32_t count = 0;
  char* text = nullptr;
  std::int32_t length = 0;
};

/// The greys in which REPORT LAYOUT draws its boxes, each a colour of the block.
enum class Shade : std::int32_t { black, dark_grey, middle_grey, highlight, white };
inline constexpr int kLayoutShades = static_cast<int>(Shade::white) + 1;

struct LayoutColour {
  void* handle = nullptr;
  std::uint16_t red = 0, green = 0, blue = 0;
  bool made = false;
  void* spare = nullptr;
};

inline constexpr int kMessageLineLength = 200;

/// One for each run of the procedure; the main module makes it.
struct GlobalReportBlock {
  StackList stacks;
  void* main_module_state = nullptr;
  void* spare_1 = nullptr;
  std::int32_t by_page_number = 0;  // BYPAGENO=
  double quantile_markers = 0;      // QMARKERS=
  double quantile_method = 0;       // QMETHOD=
  double numeric_fill = kMissing;   // of numeric compute variables in a new snapshot
  Placement pending_move = Placement::unset;
  Pool* report_pool = nullptr;
  Pool* first_report_pool = nullptr;
  Pool* second_report_pool = nullptr;
  FormChars form_chars;  // the zone settings of a new page state
  void* spare_2[2] = {};
  Flag16 logged_error;  // a message was logged that must fail the run or be shown
  Padded<kMessageLineLength> message_line;
  AddedItem* added_items = nullptr;
  void* spare_3[3] = {};
  Catalog* help_catalog = nullptr;
  HelpIndex* help_index = nullptr;
  Flag32 highlight_cell;
  std::int32_t spare_4 = 0;
  std::int32_t edit_state = 0;
  /// The windows have control: a column's error marks only that column, and a fatal error may go
  /// to the error mode. Cleared while a report is printed or written out.
  Flag16 in_windows;
  Flag16 prompter;
  void* spare_5 = nullptr;
  Definition pending_span;
  Definition new_column;
  ReportWindowData* prepared = nullptr;
  std::int16_t spare_6 = 0;
  Flag16 message_waiting;  // the message line holds a message

  // Report options (report_options.def). The REPORT window data block has copies, kept in step.
  Flag16 show_all;
  std::int16_t spare_7 = 0;
  char split = '/';
  std::int32_t column_width = 9;
  std::int32_t spacing = 2;
  std::int32_t panels = 1;
  std::int32_t panel_space = 4;
  Flag16 wrap;
  Flag16 no_header;
  Flag16 named;

  CatalogName open_catalog_name;
  Catalog* open_catalog = nullptr;
  std::int16_t compute_pending = 0;  // the result of the last `repcomp`
  Flag16 no_pmenu;
  Flag16 no_keys_window;
  Flag16 headline;
  Flag16 headskip;
  void* spare_8[8] = {};
  SavedReport* state_stack = nullptr;  // for GOBACK
  Flag16 loaded_report;
  std::int16_t saved_option = 0;
  std::int64_t observation_limit = -1;
  Flag16 box;
  Flag16 top_rule;
  char* output_buffer = nullptr;
  std::int64_t output_buffer_size = 0;
  void* spare_9[4] = {};
  DataSet* data_set = nullptr;  // the input; the address of this cell is the handler context
  void* spare_10[11] = {};
  DataSet* output_data_set = nullptr;
  BreakLine page_break_line;  // of COMPUTE AFTER _PAGE_
  BreakLine page_top_line;    // of COMPUTE BEFORE _PAGE_
  void* spare_11[12] = {};
  std::int16_t common_word = 0;
  std::int32_t name_rule = 0;
  Flag32 stop;
  Task* log = nullptr;
  void* spare_12 = nullptr;
  ClassManager stat_manager;
  ClassManager manager;
  Object output_template;  // Template.Rep
  StatisticNames statistic_names;
  void* spare_13[4] = {};
  Flag32 startup_notice;
  std::int32_t dialog_row = 0;
  void* spare_14 = nullptr;

  // The window environment.
  Window* open_windows = nullptr;
  Pool* environment_pool = nullptr;
  void* spare_15 = nullptr;
  LayoutColour layout_colours[kLayoutShades];
  std::int64_t mark_mask = 0;
  Flag16 display_context;
  HostWindow* frame = nullptr;
  WindowRow* window_table = nullptr;
  PaneRow* pane_table = nullptr;
  FieldRow* field_table = nullptr;
  MoveNode* pending_moves = nullptr;
  char** labels = nullptr;
  CommandLists* command_lists = nullptr;
  CatalogName profile;
  MemberName report_menu;
  MemberName compute_menu;
  Colour colour = Colour::none;  // of the report's text, and so of new columns and break lines
  KeyDefinitions* keys = nullptr;
  /// The user's profile has a fatal error offer to store the report first; else the procedure ends
  /// at once.
  Flag16 store_after_fatal_error = true;
  std::int16_t spare_16 = 0;
  Flag16 missing;   // MISSING: missing class values make classes
  Flag16 no_alias;  // NOALIAS: compute blocks know columns by name, not by alias
  void* spare_17 = nullptr;
};

/// Names a stored report for `store` and `load`.
struct StoreRequest {
  Counted<256> description;
  LibraryName library;
  MemberName catalog;
  MemberName entry;
};

/// The values of one class column to which EXPLORE has narrowed the report.
struct Subset {
  std::int64_t* values = nullptr;
  std::int64_t count = 0;
  Definition column;
};
inline constexpr int kSubsets = 3;

/// One report with its display: the data of the REPORT window, and of a printed report too.
struct ReportWindowData {
  std::int64_t page_limit = 0;
  std::int64_t page_counter = 0;  // 0 asks for a new layout
  std::int32_t row_width = 0;
  PageState* page_state = nullptr;
  std::int64_t current_counter = 0;
  Pane* header_pane = nullptr;
  void* header_fields = nullptr;
  PageNode* page_list = nullptr;
  void* main_module_state = nullptr;
  void* spare_1[2] = {};
  char split = '/';
  Pool* state_pool = nullptr;
  Pool* page_pool = nullptr;
  ColumnBlock* column_blocks = nullptr;
  SummaryLine* summary_lines = nullptr;
  char* row_buffer = nullptr;
  std::int64_t row_buffer_size = 0;
  std::int32_t lines_per_page = 0;
  std::int32_t line_mode = 0;  // negative: one line a page
  BreakLineList break_lines;
  Flag16 center;
  std::int32_t page_size = 0;
  std::int32_t line_size = 0;
  std::int32_t column_width = 9;
  std::int32_t spacing = 2;
  Flag16 show_all;
  Flag16 wrap;
  Flag16 no_header;
  Flag16 named;
  std::int32_t header_multiplier = 0;
  Object hand_over;  // the column that the next window works on
  DefinitionList columns;
  StoreRequest request;
  void* spare_2[2] = {};
  std::int32_t panels = 1;
  std::int32_t panel_space = 4;
  Flag32 deferred;  // changes do not rerun the report
  PendingMessage* pending_messages = nullptr;
  std::int32_t pending_message_count = 0;
  ClassVariable* explore_data = nullptr;  // by column id number
  std::int64_t max_value_width = 0;
  SavedBreakState* saved_break_states = nullptr;
  void* spare_3[15] = {};
  Flag16 headline;
  Flag16 headskip;
  Compiler compiler;
  AddedItem* prompter_items = nullptr;
  void* spare_4 = nullptr;
  Flag16 box;
  Flag16 top_rule;
  Subset subsets[kSubsets];
  AddedItem* current_item = nullptr;  // when set, it stands for the column under the cursor
  Subset saved_subsets[kSubsets];
  DefinitionList undo_columns;
  BreakLineList undo_break_lines;

  // The summary of the current run, and the main module's work on it.
  void* accumulators[2] = {};
  Object summary;  // Stat.Summary
  std::int32_t key_level = 0;
  std::int64_t summary_request = 0;
  std::int64_t row_total = 0;
  std::int32_t key_count = 0;
  std::int32_t value_buffer_size = 0;
  Flag32 count_all;
  void* overall_key = nullptr;
  std::int64_t* key_arrays[3] = {};
  std::int64_t layout_link = 0;
  std::int64_t work_count = 0;
  Flag16 sum_levels;
  void* record_work = nullptr;
  void* element_work = nullptr;
  std::int32_t element_width = 0;
};

#define VYX_FIELD_AT(block, field, offset) static_assert(offsetof(block, field) == (offset))
VYX_FIELD_AT(GlobalReportBlock, by_page_number, 24);
VYX_FIELD_AT(GlobalReportBlock, numeric_fill, 48);
VYX_FIELD_AT(GlobalReportBlock, form_chars, 88);
VYX_FIELD_AT(GlobalReportBlock, logged_error, 136);
VYX_FIELD_AT(GlobalReportBlock, message_line, 138);
VYX_FIELD_AT(GlobalReportBlock, help_catalog, 376);
VYX_FIELD_AT(GlobalReportBlock, in_windows, 404);
VYX_FIELD_AT(GlobalReportBlock, prepared, 432);
VYX_FIELD_AT(GlobalReportBlock, show_all, 444);
VYX_FIELD_AT(GlobalReportBlock, split, 448);
VYX_FIELD_AT(GlobalReportBlock, open_catalog_name, 474);
VYX_FIELD_AT(GlobalReportBlock, open_catalog, 520);
VYX_FIELD_AT(GlobalReportBlock, headline, 534);
VYX_FIELD_AT(GlobalReportBlock, state_stack, 608);
VYX_FIELD_AT(GlobalReportBlock, top_rule, 634);
VYX_FIELD_AT(GlobalReportBlock, data_set, 688);
VYX_FIELD_AT(GlobalReportBlock, log, 920);
VYX_FIELD_AT(GlobalReportBlock, output_template, 952);
VYX_FIELD_AT(GlobalReportBlock, open_windows, 1016);
VYX_FIELD_AT(GlobalReportBlock, mark_mask, 1160);
VYX_FIELD_AT(GlobalReportBlock, profile, 1232);
VYX_FIELD_AT(GlobalReportBlock, compute_menu, 1308);
VYX_FIELD_AT(GlobalReportBlock, colour, 1344);
VYX_FIELD_AT(GlobalReportBlock, missing, 1364);
static_assert(sizeof(GlobalReportBlock) == 1376);

VYX_FIELD_AT(ReportWindowData, split, 88);
VYX_FIELD_AT(ReportWindowData, state_pool, 96);
VYX_FIELD_AT(ReportWindowData, break_lines, 152);
VYX_FIELD_AT(ReportWindowData, show_all, 180);
VYX_FIELD_AT(ReportWindowData, columns, 200);
VYX_FIELD_AT(ReportWindowData, request.library, 466);
VYX_FIELD_AT(ReportWindowData, request.entry, 508);
VYX_FIELD_AT(ReportWindowData, panels, 560);
VYX_FIELD_AT(ReportWindowData, headline, 736);
VYX_FIELD_AT(ReportWindowData, box, 768);
VYX_FIELD_AT(ReportWindowData, undo_columns, 928);
#undef VYX_FIELD_AT

/// The options of a report as plain values, apart from the blocks that hold them. Their list is
/// kept once, in report_options.def; taking them, putting them back and copying the shared ones
/// from block to block all follow it.
struct ReportSettings {
#define REPORT_OPTION(kept_in, type, name, initial) type name = initial;
#include "hostif/report_options.def"
#undef REPORT_OPTION

  /// The options as the blocks hold them now. Of those in both, the REPORT window's copy is taken.
  static ReportSettings of(const GlobalReportBlock& block, const ReportWindowData& report) {
    ReportSettings settings;
#define VYX_HOLDER_both report
#define VYX_HOLDER_block block
#define VYX_HOLDER_report report
#define REPORT_OPTION(kept_in, type, name, initial) settings.name = VYX_HOLDER_##kept_in.name;
#include "hostif/report_options.def"
#undef REPORT_OPTION
#undef VYX_HOLDER_report
#undef VYX_HOLDER_block
#undef VYX_HOLDER_both
    return settings;
  }

  /// Sets every option in the block or blocks that hold it.
  void give_to(GlobalReportBlock& block, ReportWindowData& report) const {
#define VYX_GIVE_both(name) block.name = report.name = name;
#define VYX_GIVE_block(name) block.name = name;
#define VYX_GIVE_report(name) report.name = name;
#define REPORT_OPTION(kept_in, type, name, initial) VYX_GIVE_##kept_in(name)
#include "hostif/report_options.def"
#undef REPORT_OPTION
#undef VYX_GIVE_report
#undef VYX_GIVE_block
#undef VYX_GIVE_both
  }

  /// The REPORT window data block takes the global block's values of the options that both hold.
  static void share(const GlobalReportBlock& block, ReportWindowData& report) {
#define VYX_SHARE_both(name) report.name = block.name;
#define VYX_SHARE_block(name)
#define VYX_SHARE_report(name)
#define REPORT_OPTION(kept_in, type, name, initial) VYX_SHARE_##kept_in(name)
#include "hostif/report_options.def"
#undef REPORT_OPTION
#undef VYX_SHARE_report
#undef VYX_SHARE_block
#undef VYX_SHARE_both
  }

  /// Whether the pages have header lines, on which the cursor can stand.
  bool headed() const { return !no_header && !named; }

  bool operator==(const ReportSettings&) const = default;
};

/// The global report block of the running procedure.
inline GlobalReportBlock& report_block() { return *procedure().report; }

}  // namespace vyx
