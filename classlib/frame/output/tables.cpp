// The kinds of column, and the sends that build tables.
#include "classlib/frame/output/tables.h"

#include <algorithm>
#include <string>

#include "hostif/services/output_delivery.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib {
namespace {

// Turns one-letter column kinds into types, widths and decimals, and sends tables, cells, matrices
// and symbol references to the output objects. Columns get their attributes through
// `describe_column`, which reads the kind table by way of `get_format`. A new table takes its
// columns and their formats first, then `init`, and is then handed out for rows. Symbol tables
// keep references under text keys, and a lookup can go on from a table to its parent. Most
// exported routines pass their status through `reported`, which logs a failure and turns it into
// 1.
constexpr int kLongText = 256;
constexpr int kShortText = 32;
constexpr int kBestDecimals = 89;  // as many as fit

struct ColumnKind {
  char letter;
  int width;
  OutputType type;
  int decimals = 0;
  const char* format = nullptr;
};

// Letters are case-sensitive: `L` is a long integer of width 6, `l` a text of width 30. Just `p`
// names a format; the other rows leave it null, and callers then send none.
constexpr ColumnKind kColumnKinds[] = {
    {'L', 6, OutputType::long_integer},
    {'c', 9, OutputType::text},
    {'d', 3, OutputType::integer},
    {'g', 12, OutputType::real, kBestDecimals},
    {'i', 6, OutputType::integer},
    {'l', 30, OutputType::text},
    {'n', 8, OutputType::real, kBestDecimals},
    {'p', 6, OutputType::real, 0, "PVALUE"},
    {'s', 5, OutputType::real, 2},
    {'t', 15, OutputType::text},
};

// A status that does not count as failed is dropped here without a log line and gives 0.
int reported(Status status) {
  if (failed(status)) xprrlog(nullptr, status);
  return failed(status);
}

Item lasting(std::string_view text) { return output_item(yemtxt(text)); }

/// Makes `column` that of a descriptor, and answers its format, if it has one.
const char* describe_column(const ColumnDescriptor& descriptor, OutputColumn& column) {
  // The kind's type and width are read as well as written, so an unknown letter keeps what
  // `column` already holds, while its decimals become 0 and its format null.
  const char* format = nullptr;
  get_format(descriptor.kind, &format, &column.decimals, &column.type, &column.width);
  const bool holds_text = column.type == OutputType::text;
  column.name = descriptor.name;
  column.label = holds_text ? lasting(descriptor.label) : to_item(descriptor.label);
  // Text columns get a negative length: -256 for kind `l`, -32 for the other text kinds such as
  // `c` and `t`. Numeric columns get 0. The type must be known first, so this follows
  // `get_format`.
  column.text_length = !holds_text ? 0 : descriptor.kind == 'l' ? -kLongText : -kShortText;
  column.handle = descriptor.handle;
  return format;
}

Result<OutputTable> make_table(const TableDescriptor& descriptor, ClassManager manager) {
  // `Owned` holds the table while it is being built, so a `TRY` that returns early hands out no
  // half-built table; `release` gives it to the caller at the end.
  Owned table{TRY(manager.make<OutputTable>(named(Attr::label, lasting(descriptor.label)),
                                            named(Attr::name, lasting(descriptor.name))))};
  // One column object serves the whole loop. A column of unknown kind therefore takes its type and
  // width from the column before it.
  OutputColumn column;
  int number = 0;
  for (const ColumnDescriptor& each : descriptor.columns) {
    const char* format = describe_column(each, column);
    TRY(table.add_column(column));
    // Columns count from 1, and the number goes up after the add, so the format reaches the column
    // just added. If the third descriptor has kind `p`, column 3 gets `PVALUE`.
    ++number;
    if (format) TRY(table.set_column_format(number, format));
  }
  // Comes after the columns and their formats; `yemtab` hands the table out once this has
  // succeeded.
  TRY(table.init());
  return table.release();
}

// The cell is made as wide as its text: 12 characters give a cell width of 12, whatever width the
// column has.
Status add_text(OutputRow row, int column, std::string_view text) {
  return row.add(column, text, named(Attr::cell_width, static_cast<int>(text.size())));
}

// `value` must point to a double; the format travels with the cell and not with the column.
Status add_number(OutputRow row, int column, const void* value, std::string_view format) {
  return row.add(column, *static_cast<const double*>(value), named(Attr::cell_format, format));
}

/// What matrices and vectors have in common, and then the further items.
template <class... A>
int add_numbers(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
                const A&... more) {
  return reported(
      table.send(Method::add_matrix, named(Attr::matrix_name, names.name),
                 named(Attr::name, lasting(names.title)), named(Attr::label, lasting(names.label)),
                 named(Attr::matrix_data, data), named(Attr::matrix_rows, size.rows),
                 named(Attr::matrix_columns, size.columns), named(Attr::matrix_layout, "sc"),
                 named(Attr::header_spacing, 2), named(Attr::centered, 1), more...));
}

// Cells are shown as kind `g`: real, width 12, 89 decimals. The descriptor's empty name and label
// are not sent; just type, width and decimals are taken from the column.
template <class... A>
int add_matrix(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
               const A&... labels) {
  OutputColumn cells;
  describe_column({.kind = 'g'}, cells);
  return add_numbers(table, names, data, size, named(Attr::spacing, 1), named(Attr::first_row, 0),
                     named(Attr::first_column, 0), named(Attr::type, cells.type),
                     named(Attr::cell_width, cells.width),
                     named(Attr::cell_decimals, cells.decimals), labels...);
}

// The item is first built as a plain pointer array and then retyped, so that the receiver reads
// the entries as document texts and not as C strings.
Item text_array(Attr number, const OutputText* const* texts) {
  Item item = to_item(texts, number);
  item.type = Type::document_texts;
  return item;
}

// The item's type decides which field counts: a reference gives its address, any other type its
// count.
std::intptr_t value_of(const Item& item) {
  return item.type == Type::reference ? reinterpret_cast<std::intptr_t>(item.data) : item.count;
}

// Searches the table, then its parents in turn. A result other than `not_found`, be it a hit or
// another failure, ends the search at once. If the key is missing here but present in the parent,
// the first pass fetches the parent and the second returns the item. A null parent ends the climb
// as `not_found`.
Result<Item> look_up(OutputSymbols table, const OutputText* key, bool climb) {
  for (;;) {
    const Result<Item> found = table.item_at(key);
    if (masked(found.status) != Status::not_found || !climb) return found;
    const Item parent = TRY(table.item_at(yemtxt(OutputSymbols::kParentKey)));
    table = OutputSymbols{static_cast<ObjectHeader*>(parent.data)};
    if (!table) return Status::not_found;
  }
}

}  // namespace

// One common bit is enough: mask 6 against options 2 gives 1. The answer is 0 or 1, not the bits
// themselves, and 0 when there is no global block.
int yemqbit(Task* task, std::uint32_t mask) {
  const OutputGlobals* globals = yemggcb(task);
  return globals && (globals->options & mask);
}

// `type` and `width` must hold values on entry, since an unknown letter hands them back. Kind `s`
// gives a null format, 2 decimals, real and width 5.
void get_format(char kind, const char** format, int* decimals, OutputType* type, int* width) {
  const ColumnKind* found = std::ranges::find(kColumnKinds, kind, &ColumnKind::letter);
  const ColumnKind shown =
      found != std::end(kColumnKinds) ? *found : ColumnKind{kind, *width, *type};
  *format = shown.format;
  *decimals = shown.decimals;
  *type = shown.type;
  *width = shown.width;
}

// `any` serves just to reach the class manager that makes the table.
ObjectHeader* yemtab(const TableDescriptor& descriptor, Object any) {
  const Result<OutputTable> table = make_table(descriptor, any.manager());
  reported(table.status);
  return table.value.raw();
}

int yeminsc(OutputTable table, std::string_view name, std::string_view label, char kind,
            void* handle) {
  // No column number is counted here as in `make_table`, so a format goes along in the same send
  // that adds the column.
  OutputColumn column;
  const char* format = describe_column({name, label, kind, handle}, column);
  return reported(format ? table.add_column(column, named(Attr::cell_format, format))
                         : table.add_column(column));
}

// `kind` alone decides how the pointer is read, so it must match what `value` points to. The text
// view is made inside a lambda because finding the length scans for a NUL, which a number need not
// have.
int yemaddf(OutputRow row, int column, const void* value, char kind) {
  const auto text = [&] { return std::string_view{static_cast<const char*>(value)}; };
  switch (kind) {
    case 'd': return reported(row.add(column, *static_cast<const std::int64_t*>(value)));
    case 'i': return reported(row.add(column, *static_cast<const std::int32_t*>(value)));
    case 'l': return reported(add_text(row, column, text()));
    // Longer text is cut: 300 characters become 256, and the cell width follows the cut text. Kind
    // `l` is passed whole.
    case 's': return reported(add_text(row, column, text().substr(0, kLongText)));
    case 'n': return reported(add_number(row, column, value, "BEST8."));
    case 'p': return reported(add_number(row, column, value, "PNAME6."));
    default: xebug(std::string{"yemaddfact: unknown format "} + kind); return 1;
  }
}

int yemmat(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
           MatrixLabels<OutputText> labels) {
  return add_matrix(table, names, data, size, text_array(Attr::row_texts, labels.rows),
                    text_array(Attr::column_texts, labels.columns));
}

int yemmatv(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
            MatrixLabels<char> labels) {
  return add_matrix(table, names, data, size, named(Attr::row_labels, labels.rows),
                    named(Attr::column_labels, labels.columns));
}

// A vector is sent as a matrix of one row and `size` columns, so it has column labels and no row
// labels.
int yemvec(OutputTable table, const MatrixNames& names, const double* data, int size,
           const OutputText* const* labels) {
  return add_numbers(table, names, data, {1, size}, named(Attr::spacing, 0),
                     named(Attr::spacing, 1), text_array(Attr::column_texts, labels));
}

int yemadvl(OutputSymbols table, const OutputText* key, void* data, bool data_is_item) {
  // With `data_is_item`, the count and address come from the item, but its type is replaced by a
  // reference. That type is what later makes `yemscvl` answer the address and not the count.
  const Item given = data_is_item ? *static_cast<Item*>(data) : Item{.count = 1, .data = data};
  return reported(
      table.add(key, {.type = Type::reference, .count = given.count, .data = given.data}));
}

std::intptr_t yemscvl(Task*, OutputSymbols table, const OutputText* key, bool climb) {
  const Result<Item> found = look_up(table, key, climb);
  // A missing key is an ordinary answer and is not logged; other failures are. A kept count of 0
  // looks the same to the caller as no entry.
  if (masked(found.status) != Status::not_found) reported(found.status);
  return value_of(found.ignore_failure());  // none when it is not there
}

}  // namespace vyx::classlib
