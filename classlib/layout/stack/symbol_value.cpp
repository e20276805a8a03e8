// Moves a stack's value between its compute-block variable and a data row.
#include <cstring>

#include "classlib/frame/text.h"
#include "classlib/layout/stack/stack.h"

namespace vyx::classlib::stack {
namespace {

/// One column's place in a data row.
class Cell {
 public:
  // A text cell is as long as its column, while a numeric cell is a double whatever length the
  // column records.
  Cell(std::byte* row, int offset, const ColumnRecord& column)
      : bytes_(reinterpret_cast<char*>(&row[offset]),
               column.holds_text() ? column.length : sizeof(double)) {}

  std::string_view text() const { return {bytes_.data(), bytes_.size()}; }
  bool has_no_text() const { return vzabl('\0', text()); }

  double number() const {
    double value;
    // Copied byte by byte because a column's offset in the row need not be aligned for a double.
    std::memcpy(&value, bytes_.data(), sizeof value);
    return value;
  }

  void take(const Symbol& symbol) const {
    if (symbol.is_character()) return vzmp(symbol.text(), bytes_);
    std::memcpy(bytes_.data(), symbol.value, sizeof(double));
  }

 private:
  std::span<char> bytes_;
};

bool has_value(const Data& stack) {
  // Comes first in both methods below: fits and is_protected use the symbol without testing it for
  // null.
  return !stack.error && stack.symbol_length >= 1 && stack.symbol && stack.symbol->value;
}

/// Whether the cursor stands on the stack's column, and that is of the variable's type.
bool fits(const Data& stack, const ColumnRecord* column) {
  // The column is null when the cursor has run off the end of the row's columns.
  return column && column->number == stack.column_number &&
         column->holds_text() == stack.symbol->is_character();
}

Result<int> offset_of(const ColumnRecord* column, Object offsets) {
  // Without an offsets object, the place recorded in the column itself is used.
  if (!offsets) return column->offset;
  return offsets.ask<int>(Method::offset_of_column, named(Attr::column_record, column),
                          named(Attr::offset, answer));
}

/// A cell without a value stays so, and a computed column changes no number to its right.
bool is_protected(const Data& stack, Cell cell, const ColumnRecord* running) {
  // An empty text cell is kept only against a blank variable; any other text is written into it.
  if (stack.symbol->is_character()) return cell.has_no_text() && vzabl(' ', stack.symbol->text());
  // While computed column 3 runs, a number in column 5 is left alone, but one in column 3 or 2 may
  // be written.
  return cell.number() == kEmptyCell ||
         (running && running->kind == CellKind::computed && stack.column_number > running->number);
}

}  // namespace

Status get_symbol_value(Call<Data> call) {
  const Data& stack = call.self;
  // Takes the variable's value into the row. If there is no value, or the column does not fit, the
  // caller's cursor is left where it was.
  if (!has_value(stack)) return Status::ok;
  auto [column, row, running] = call.positional(Stack::kGetSymbolValue);
  while (column && column->number < stack.column_number) column = column->next;
  if (!fits(stack, column)) return Status::ok;

  const int offset = TRY(offset_of(column, call.named<Object>(Attr::offsets)));
  if (const Cell cell{row, offset, *column}; !is_protected(stack, cell, running)) {
    cell.take(*stack.symbol);
    auto* second_row = call.named<std::byte*>(Attr::second_row);
    if (second_row && call.named<bool>(Attr::fill_second_row)) {
      // The second row gets the same value at the same offset, but just when the cell in the first
      // row was open to change.
      Cell{second_row, offset, *column}.take(*stack.symbol);
    }
  }
  // Answering the cursor lets the next stack go on from this column, so stacks should come in
  // rising column order.
  return call.answer(0, column);
}

Status set_symbol_value(Call<Data> call) {
  const Data& stack = call.self;
  if (!has_value(stack)) return Status::ok;
  // Goes the other way from get_symbol_value, towards lower numbers, so the caller starts at the
  // right-hand end.
  auto [offsets, column, row, for_empty] = call.positional(Stack::kSetSymbolValue);
  while (column && column->number > stack.column_number) column = column->previous;
  if (!fits(stack, column)) return Status::ok;

  const Cell cell{row, TRY(offset_of(column, offsets)), *column};
  if (column->holds_text()) {
    vzmp(cell.has_no_text() ? "" : cell.text(), stack.symbol->text_area());
  } else {
    // The marker for an empty cell does not reach the variable; the caller's for_empty takes its
    // place.
    stack.symbol->number() = cell.number() == kEmptyCell ? for_empty : cell.number();
  }
  // The cursor is the second argument here, hence position 1.
  return call.answer(1, column);
}

}  // namespace vyx::classlib::stack
