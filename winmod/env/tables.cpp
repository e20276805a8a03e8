// The environment's copy of the window tables, and its label table.
#include "winmod/env/tables.h"

#include <algorithm>

#include "hostif/display_text.h"
#include "hostif/services/kernel.h"
#include "winmod/env/profile.h"

namespace vyx::winmod {
namespace {

// The starting value of the block's dialog row. getrept replaces it once the size of the frame is
// known.
constexpr int kDialogRow = 5;
constexpr int kCentredLabelWidth = 16;
constexpr int kRoomForMark = 2;

Status load_labels(Pool& pool) {
  // The array is indexed by the label's own number, which starts at 1 here, so it has one slot
  // more than there are labels.
  char** labels = report_block().labels = TRY(pool.make<char*>(kLabels + 1));
  for (int slot = 1; slot <= kLabels; ++slot) {
    const auto label = static_cast<Label>(slot);
    std::string text{TRY(wkread(message_of(label)))};
    if (label == Label::leave_prompter || label == Label::apply || label == Label::rotate) {
      text = centred(text, kCentredLabelWidth);
    }
    // `copy` writes no terminating null, so the extra byte has to come from the pool as zero.
    labels[slot] = TRY(pool.make<char>(text.size() + 1));
    text.copy(labels[slot], text.size());
  }
  return Status::ok;
}

/// The width that holds every label of the pick lists; 0 when DEFINITION's entries have it already.
int pick_width() {
  // Measures the loaded label texts, so the labels must be in place first. If the widest label is
  // 20, the mark makes it 22: with a narrowest entry of 16 the answer is 22, and with one of 30 it
  // is 0.
  int widest_label = 0;
  int narrowest_entry = Field::kToTheEnd;
  for (const WindowRow& window : windtbl) {
    for (const PaneRow& pane : window.panes) {
      for (const FieldRow& field : pane.widens ? pane.fields : decltype(pane.fields){}) {
        if (field.type == FieldType::entry)
          narrowest_entry = std::min(narrowest_entry, field.width);
        if (field.type == FieldType::entry || field.type == FieldType::label) continue;
        widest_label = std::max(widest_label, display_width(label_text(field.label)));
      }
    }
  }
  return widest_label + kRoomForMark > narrowest_entry ? widest_label + kRoomForMark : 0;
}

// The attributes pane keeps its own width while its fields are widened. Captions keep their width
// in all panes.
void widen(PaneRow& pane, std::span<FieldRow> fields, int width) {
  if (pane.name != PaneName::attributes) pane.place.columns = width;
  for (FieldRow& field : fields) {
    if (field.type != FieldType::label) field.width = width;
  }
}

/// Copies rows to the place that `next` points to, and moves `next` past them.
template <class Row>
std::span<Row> copy_to(Row*& next, std::span<const Row> rows) {
  // The copy runs before the exchange, which then yields the old `next`. The span therefore starts
  // at the first copied row.
  return {std::exchange(next, std::ranges::copy(rows, next).out), rows.size()};
}

Status copy_tables(Pool& pool) {
  // Counting first lets each table be one block of exactly the needed size. The copies below
  // advance through these blocks without a bounds check, so both passes must visit the same rows.
  std::size_t pane_count = 0;
  std::size_t field_count = 0;
  for (const WindowRow& window : windtbl) {
    pane_count += window.panes.size();
    for (const PaneRow& pane : window.panes) field_count += pane.fields.size();
  }
  GlobalReportBlock& block = report_block();
  WindowRow* next_window = block.window_table = TRY(pool.make<WindowRow>(windtbl.size()));
  PaneRow* next_pane = block.pane_table = TRY(pool.make<PaneRow>(pane_count));
  FieldRow* next_field = block.field_table = TRY(pool.make<FieldRow>(field_count));

  const int width = pick_width();
  for (WindowRow& window : copy_to<WindowRow>(next_window, windtbl)) {
    const std::span<PaneRow> panes = copy_to(next_pane, window.panes);
    // A copied row still refers to the constant table's panes, and a copied pane to its fields.
    // Both are redirected to the copies, so that widening changes the environment's rows.
    window.panes = panes;
    for (PaneRow& pane : panes) {
      const std::span<FieldRow> fields = copy_to(next_field, pane.fields);
      pane.fields = fields;
      if (pane.widens && width > 0) widen(pane, fields, width);
    }
  }
  return Status::ok;
}

}  // namespace

// The labels must be loaded before the tables are copied, because the pick width is measured from
// their texts. The first failure ends the set-up and is returned.
Status repwint(Catalog* keys_catalog) {
  GlobalReportBlock& block = report_block();
  block.dialog_row = kDialogRow;
  TRY(loadprf(keys_catalog));
  TRY(load_labels(*block.environment_pool));
  return copy_tables(*block.environment_pool);
}

// Answers a pointer into the table itself, not a copy, and null for an id without a row.
WindowRow* window_row(WindowId id) {
  const auto row = std::ranges::find(window_rows(), id, &WindowRow::id);
  return row == window_rows().end() ? nullptr : &*row;
}

// A slot without a text reads as an empty string. The label array itself must exist already, as it
// is indexed without a check.
std::string_view label_text(Label label) {
  const char* text = report_block().labels[static_cast<int>(label)];
  return text ? text : "";
}

}  // namespace vyx::winmod
