// The window module (vector 376), as the main module and the class library call it.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostif/report_blocks.h"
#include "hostif/service.h"
#include "hostif/window.h"

namespace vyx {

inline constexpr VectorId kWindowModule{Vector::window_module, 7};
inline constexpr std::string_view kWindowModuleImage = "VYXREPWD";
inline constexpr int kWindowModuleSlots = 15;

/// A handler as the vector offers it: it has taken the fatal path itself.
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

/// Opens a window over its caller, or at a position whose row and column are above 0.
inline constexpr Slot<15, Window*(WindowId, DataSet*, Position, Window* caller)> repwstk;

}  // namespace window_module
}  // namespace vyx
