// WINDOWS and PROMPT: the report is handed to the window module, and taken back when it ends.
#pragma once

#include <optional>

#include "hostif/report_blocks.h"

namespace vyx::report {

struct WindowOptions {
  bool prompt = false;
  bool command_line = false;  // in place of the menus
  bool no_keys_window = false;
  std::optional<CatalogName> help, profile;
};

/// Afterwards the report is as the user left it.
Status run_windows(ReportWindowData& report, const WindowOptions& options);

}  // namespace vyx::report
