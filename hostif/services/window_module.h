// The window module (vector 376), as the main module and the class library call it.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostif/report_blocks.h"
#include "hostif/service.h"

namespace vyx {

inline constexpr VectorId kWindowModule{Vector::window_module, 7};
inline constexpr std::string_view kWindowModuleImage = "VYXREPWD";
inline constexpr int kWindowModuleSlots = 15;

/// The kinds of window. Only one of a kind is open at a time.
enum class WindowId : std::int32_t {
  none = 0,
  introduction = 1,  // a REPORT window that starts with a column for each variable
  definition = 50,
  wide_definition = 51,
  colours = 52,
  roptions = 70,
  narrow_roptions = 71,
  order = 80,
  justify = 90,
  data_type = 100,
  data_columns = 110,
  report_columns = 111,
  pick_report_column = 112,
  layout_report_columns = 113,
  statistics = 115,
  pick_statistic = 116,
  adding = 120,
  location = 130,
  report = 140,
  rkeys = 145,
  wide_break = 150,
  wide_rbreak = 151,
  break_ = 152,
  break_after = 153,
  break_before = 154,
  compute_after = 155,
  compute_before = 156,
  compute_column = 157,
  properties = 158,
  computed_var = 160,
  source = 161,
  save_definition = 170,
  load_report = 180,
  text = 190,
  messages = 200,
  list = 210,
  break_place = 220,
  profile = 230,
  colour_areas = 231,
  colour_table = 232,
  formats = 240,
  layout = 300,
  layout_data_columns = 301,
  layout_statistics = 302,
  layout_definition = 303,
  layout_computed_var = 304,
  add_text = 305,
  explore = 400,
  prompt_add = 501,
  prompt_usage = 502,
  prompt_statistic = 503,
  prompt_format = 504,
  prompt_break = 507,
  prompt_break_options = 508,
  prompt_welcome = 509,
  prompt_limit = 510,
  prompt_place = 511,
  prompt_end = 512,
  prompt_menu = 513,
};

/// The address of the cell that holds the input data set; null when one window pokes another.
using HandlerContext = DataSet**;

/// An edit handler or a command handler. It answers the window to go on with.
using WindowHandler = Window*(Window*, HandlerContext);

/// How a call of `repfse` ended.
enum class EnvironmentCode : std::int32_t {
  ok = 0,
  unsuitable_data_set = 4,
  not_available = 1008,  // the help catalog or the data set
  no_tables = 1012,
  no_resources = 1016,
};

/// What `repfse` hands back. The lists are the report as the user left it, and now the caller's.
struct EnvironmentResult {
  EnvironmentCode code = EnvironmentCode::ok;
  DefinitionList columns;
  BreakLineList break_lines;
};

enum class CloseMode : std::int32_t { all_windows = 0, fatal_error = 1 };

enum class RepopenMode : std::int32_t {
  output = 0,
  replace_columns = 1,
  add_missing_columns = 2,
  keep_columns = 3,  // every variable becomes a column only when the report has none
};

/// A data set as the user chose it; the member is empty when nothing was chosen.
struct DataSetChoice {
  LibraryName library;
  MemberName member;
};

/// A place on the screen, counted from 1. Without one, a window is placed from its caller.
struct Position {
  int row = -1;
  int column = -1;

  constexpr bool operator==(const Position&) const = default;
};

namespace window_module {

template <int kSlot, class Signature>
using Slot = Service<Vector::window_module, kSlot, Signature>;

/// Withdraws the vector.
inline constexpr Slot<1, Status()> repwdt;

/// Runs the windows until the user ends them. Without a data-set cell it only makes the block
/// `report_block().prepared`, which the caller fills with a report before it calls again.
inline constexpr Slot<2, EnvironmentResult(DataSet** data_set, Catalog* keys_catalog)> repfse;

/// The command handler and the edit handler of the REPORT window.
inline constexpr Slot<3, WindowHandler> cmdrept;
inline constexpr Slot<4, WindowHandler> edtrept;

/// Closes every window, or lets the user store the report and then ends the procedure.
inline constexpr Slot<5, void(CloseMode)> repwxit;

/// The column under the REPORT window's cursor, if there is one.
inline constexpr Slot<6, Definition(Window* report)> repwgdf;

/// The open window of an id, or null.
inline constexpr Slot<7, Window*(WindowId)> repwpk;

/// The log intercept: it queues a line for the MESSAGES window.
inline constexpr Slot<8, int(void*, void*, const char* line)> replog;

/// Selects the boxes of the owner's column and deselects all others.
inline constexpr Slot<9, void(BoxOwner*, Window* report)> dtxtsel;

/// The event loop. Answers whether the user quit.
inline constexpr Slot<10, bool(Window* first)> repevnt;

/// Opens a data set as the report's input or output.
inline constexpr Slot<11, Status(GlobalReportBlock&, LibraryName, RepopenMode, MemberName)> repopen;

/// Lets the user choose a data set.
inline constexpr Slot<12, DataSetChoice()> repslct;

/// Goes to a page, and answers the number of the page that is then shown.
inline constexpr Slot<13, int(Window* report, int page)> repgoto;

/// Writes the report to the named data set, or to the output data set that is already open, and
/// tells that one's library. Answers whether it was written.
inline constexpr Slot<14, bool(Window* report, LibraryName&, MemberName)> repsavs;

/// Opens a window over its caller.
inline constexpr Slot<15, Window*(WindowId, DataSet*, Position, Window* caller)> repwstk;

}  // namespace window_module
}  // namespace vyx
