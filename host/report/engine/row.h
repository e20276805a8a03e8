// A row of the report, as it goes from the compute blocks to the page.
#pragma once

#include <string>
#include <vector>

#include "host/report/engine/plan.h"

namespace vyx::report {

/// A number or a text, as its column is; the other member stays empty.
struct Cell {
  double number = kMissing;
  std::string text;

  bool is_empty() const { return is_missing(number) && text.empty(); }
};

/// What a LINE statement wrote.
struct TextLine {
  std::string text;
  bool placed = false;  // by a pointer control, so that it must not be justified
};

struct Row {
  const Break* at = nullptr;  // null on an ordinary row
  std::vector<Cell> cells;    // one for each column
  std::vector<TextLine> lines;

  /// Whether its cells are printed and go into the output data set.
  bool has_values() const { return !at || at->summarize; }
};

}  // namespace vyx::report
