// Keeps the options of a REPORT window data block in step with those they are copies of.
#pragma once

#include "hostif/report_blocks.h"

namespace vyx::report {

/// Copies the options of the global report block and of the host.
Status take_options(ReportWindowData& report);

/// Copies LINESIZE, PAGESIZE and CENTER.
Status take_host_options(ReportWindowData& report);

}  // namespace vyx::report
