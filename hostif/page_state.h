// The records through which the main module hands produced pages to the REPORT window.
// Texts are printable UTF-8; widths and columns are display columns, and columns count from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/report_blocks.h"

namespace vyx {

struct ReportBox;

/// Where pages go when they are printed. Whoever opens one derives from this.
struct PrintFile {
  /// Adds a page, which is whole lines. Separating the pages is up to the file.
  Status (*print)(PrintFile*, std::string_view page);
};

enum class BlockKind : std::int16_t { number = 1, text = 2, without_value = 5 };

/// The place of one report column on the page.
struct ColumnBlock {
  ColumnBlock* next = nullptr;
  std::int32_t buffer_offset = 0;  // in a row of the row buffer
  std::int32_t width = 0;
  std::int32_t start_column = 0;  // before the report is centred
  Flag16 wide;                    // it takes 8 more bytes in a row
  Flag16 panel_break;             // it begins a further panel
  BlockKind kind = BlockKind::number;
  Flag16 fixed;  // it is repeated in every panel
  std::int16_t spacing = 0;
  Flag16 shown;
  std::int16_t panel = 1;
};

/// A stretch of a body line that has a colour of its own.
struct ColourRun {
  std::int32_t line = 0;  // from 0
  std::int32_t column = 0;
  std::int32_t width = 0;
  Colour colour = Colour::none;
};

using PageLines = std::span<const std::string_view>;

/// One panel of a produced page: as many columns as fit the line size. The panels of a page are
/// chained as pages, in rising panel number; the sets of columns that PANELS= puts side by side are
/// all in the lines of one record. It lasts until the next page is produced or flushed.
struct PageRecord {
  PageRecord* previous_page = nullptr;
  PageRecord* next_page = nullptr;
  PageRecord* previous_panel = nullptr;
  PageRecord* next_panel = nullptr;
  std::int32_t panel = 1;
  PageLines lines;  // the body, centred already
  std::span<const ColourRun> colours;
};

inline const PageRecord& first_of_row(const PageRecord& record) {
  return record.previous_panel ? first_of_row(*record.previous_panel) : record;
}

enum class LineKind : char { detail = 'D', summary = 'S', text = 'B' };

/// A run of body lines of the produced page. Only those of kind `text` have no columns.
struct SummaryLine {
  SummaryLine* next = nullptr;
  std::int32_t line_count = 0;
  LineKind kind = LineKind::detail;
};

/// One production step, in the block's page pool. Starting a report over leaves only the first.
struct PageNode {
  PageNode* next = nullptr;
  PageNode* previous = nullptr;
  std::int64_t counter = 0;      // the page counter after the step
  std::int32_t page_number = 0;  // of its first page record
  Snapshot* snapshot = nullptr;  // the compute variables before it
};

struct PageState {
  // Set by the main module when it places the columns and produces a page.
  PageRecord* first_page = nullptr;
  PageRecord* current_page = nullptr;
  ColumnBlock* last_fixed_block = nullptr;
  std::int32_t panel_count = 1;        // side by side
  ReportBox* command_boxes = nullptr;  // the places in the body that carry a command

  // Set by `trpzhd` for the current page record. The lines are centred and justified already.
  PageLines top_lines;            // of COMPUTE BEFORE _PAGE_
  PageLines header_rows;          // from the top: the top rule, the headers, HEADLINE and HEADSKIP
  PageLines bottom_lines;         // of COMPUTE AFTER _PAGE_; they stand at the foot of the page
  std::int32_t header_lines = 0;  // of header text, in each segment
  std::int32_t segments = 1;      // the lines over which WRAP spreads a row
  std::int32_t centring_offset = 0;

  // Kept by the window module. A run starts them from the REPORT window data block.
  ColumnBlock* first_block = nullptr;
  ColumnBlock* end_block = nullptr;
  std::int32_t page_number = 1;
  ReportSettings options;  // under which the pages are produced, the sizes of the page among them
  Flag16 offset_only;      // only header pieces with a text offset are read back
  Colour colour = Colour::none;
  std::int64_t mark_mask = 0;
  Flag16 passing;  // `reppage` produces pages that a jump passes without drawing their lines

  /// While the windows do not have control, `reppage` prints here. It numbers the pages on from
  /// `page_number`, which it leaves at the last one printed.
  PrintFile* print_file = nullptr;
};

/// Gives every block its buffer offset, and answers the width of a row.
inline int assign_buffer_offsets(ColumnBlock* blocks) {
  constexpr int kAlignment = 8;
  int total = 0;
  for (ColumnBlock* block = blocks; block; block = block->next) {
    block->buffer_offset = total;
    if (block->kind == BlockKind::without_value) continue;
    const int bytes = block->width + (block->wide ? kAlignment : 0);
    total += (bytes + kAlignment - 1) / kAlignment * kAlignment;
  }
  return total;
}

}  // namespace vyx
