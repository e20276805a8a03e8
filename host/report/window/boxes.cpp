// Makes, finds, selects and frees report boxes.
#include "host/report/services.h"
#include "hostif/screen.h"

namespace vyx::report {
namespace {

/// A box and its owner record are one block.
struct OwnedBox {
  // Has to stay the first member: `free_box` casts a box's address back to that of the whole
  // block.
  ReportBox box;
  BoxOwner owner;
};

ReportBox* new_box(Pool* pool) {
  OwnedBox* block = pool->make<OwnedBox>().ignore_failure();
  if (!block) return nullptr;
  block->box.owner = &block->owner;
  return &block->box;
}

void free_box(Pool* pool, ReportBox* box) {
  auto* block = reinterpret_cast<OwnedBox*>(box);
  pool->free(block);
}

// The next pointer is read before its box is freed.
void free_boxes(Pool* pool, ReportBox* list) {
  while (list) free_box(pool, std::exchange(list, list->next));
}

void clear_boxes(ReportBox*& list) {
  // Headers have to forget their dependent boxes while these still exist. A box with a null owner
  // has no header to tell and is just freed.
  for (ReportBox* box = list; box; box = box->next) {
    if (box->dependent && box->owner) ignore(box->owner->object.as<Header>().rem_dep_box(box));
  }
  free_boxes(report_block().report_pool, std::exchange(list, nullptr));
}

// Bounds are inclusive and the first match in list order wins; the result is null when no box
// covers the place.
ReportBox* box_at(int row, int column, ReportBox* box) {
  for (; box; box = box->next) {
    if (row >= box->row && row <= box->end_row && column >= box->column &&
        column <= box->end_column) {
      break;
    }
  }
  return box;
}

template <bool kSelected>
void show_box(ReportBox& box, Pane* pane, const PageState& page_state) {
  // Just the mask's bits change: with mask 0x10, selecting turns 0x03 into 0x13, and deselecting
  // turns that back into 0x03.
  const auto mask = static_cast<std::uint8_t>(page_state.mark_mask);
  for (Field& line : pane->fields) {
    if (line.place.row < box.row || line.place.row > box.end_row) continue;
    for (std::uint8_t& attribute : line.attributes(box.column, box.end_column)) {
      attribute = kSelected ? attribute | mask : attribute & ~mask;
    }
  }
}

}  // namespace

void provide_boxes(BoxTable& table) {
  table.provide(boxsel, show_box<true>);
  table.provide(boxdsel, show_box<false>);
  table.provide(repgbox, new_box);
  table.provide(repdbox, free_box);
  table.provide(repdboxs, free_boxes);
  table.provide(repcboxs, clear_boxes);
  table.provide(zrepbox, box_at);
}

}  // namespace vyx::report
