// The title and footnote lines of a page.
#pragma once

#include <string>
#include <vector>

#include "hostif/services/supervisor.h"

namespace vyx {

/// The title lines of a page, with the date and the page number where DATE and NUMBER ask for
/// them. There are as many on every page.
inline constexpr SupervisorService<180,
                                   std::vector<std::string>(int line_size, bool center, int page)>
    xptitfm;

/// The footnote lines, ready to be printed.
inline constexpr SupervisorService<181, std::vector<std::string>(int line_size, bool center)>
    xtitfgt;

struct TitleCounts {
  int titles = 0;
  int footnotes = 0;
};
inline constexpr SupervisorService<182, TitleCounts(int line_size, bool center)> xtitinf;

}  // namespace vyx
