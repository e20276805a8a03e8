// The page that the REPORT window shows, and what it takes to produce it or its neighbours again.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "host/report/engine/output.h"
#include "host/report/pages/pager.h"

namespace vyx::report {

/// The start of a page with the blocks' variables there.
struct Bookmark {
  PageStart start;
  Snapshot* variables = nullptr;
};

/// One sheet of the shown page, as the window module is given it.
struct ShownSheet {
  PageRecord record;
  std::vector<std::string_view> top, header, body, bottom;
};

struct Display {
  /// Chains a record for each sheet of `page`, and makes the first one current.
  void show(ReportWindowData& report);
  void flush();

  /// Bookmarks last as long as the program whose variables they hold.
  void forget_bookmarks() {
    current = next = std::nullopt;
    saved.clear();
  }

  PageState page_state;
  std::vector<ColumnBlock> blocks;

  Page page;
  std::deque<ShownSheet> sheets;

  /// Headers of no column's list, which lead the boxes of ACROSS values to their columns.
  std::map<int, Header> value_headers;

  std::optional<Bookmark> current, next;
  std::map<int, Bookmark> saved;  // by page number
  std::optional<Output> output;
};

}  // namespace vyx::report
