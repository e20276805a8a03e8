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

/// How the host wants its pages. All but the last are switches.
enum class PrintOption { no_footnotes = 21, no_titles = 25, no_separators = 31, least_body = 41 };

/// Fails for an option that the host does not have.
inline constexpr SupervisorService<183, Result<int>(PrintOption)> xpopget;

}  // namespace vyx
