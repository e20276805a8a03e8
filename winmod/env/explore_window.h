// The EXPLORE window: a list of values for each of the report's first three class columns, its
// levels. The values that the user leaves unselected are left out of the report.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "hostif/report_blocks.h"
#include "hostif/window.h"

namespace vyx::winmod {

inline constexpr int kLevels = kSubsets;
inline constexpr int kTitleSize = 80;

/// What one level shows. The controls stay at their places when the levels rotate.
struct ExploreLevel {
  Definition column;
  std::int32_t values = 0;  // of the column; 0 when it is contracted or has none
  std::array<char, kTitleSize> title{};
};

struct ExploreState {
  std::int32_t level_count = 0;  // that have a column
  std::array<ExploreLevel, kLevels> levels;
  std::array<Control*, kLevels> check_boxes{};  // on: the column is contracted
  std::array<Control*, kLevels> list_boxes{};
};

inline ExploreState& explore_state(const Window& explore) {
  return *static_cast<ExploreState*>(explore.data);
}

/// The entries of a level's list: "All values" first, then each value in report order. Entry v + 1
/// stands for value number v.
Result<std::vector<std::string>> level_entries(const ExploreLevel& level);

/// The edit handler and the command handler of EXPLORE.
NextWindow edtfocu(Window& explore, HandlerContext context);
NextWindow cmdfocu(Window& explore, HandlerContext context);

/// Pokes an open EXPLORE window with a code that changes nothing; null when none is open.
NextWindow updateFocus(HandlerContext context);

/// Frees the values of subsets and forgets their columns.
void drop_subsets(std::span<Subset> subsets);

/// Makes `to` a full copy of `from`, with arrays of its own.
Status copy_subsets(std::span<const Subset> from, std::span<Subset> to);

}  // namespace vyx::winmod
