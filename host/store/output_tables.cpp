// YEM.SYMBOLS, YEM.DATA and YEM.ROW: output delivery's values by key, its tables and their rows.
#include "host/store/output_tables.h"

#include <map>

#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/objects/object_system.h"

namespace vyx::host {
namespace {

/// An instance record that holds its C++ state in a block of the object's pool.
template <class State>
struct Holder {
  State* state = nullptr;
};

// The state is made in the new object's own pool before the object is handed over, so methods find
// it already set.
template <class State>
Status make(ClassCall<Holder<State>> call) {
  auto object = TRY(call.construct());
  call.data_of(object).state = TRY(make_in<State>(object.pool()));
  return call.hand_over(object);
}

// The state is freed before the parent's delete runs, while the record that points to it still
// exists.
template <class State>
Status destroy(Call<Holder<State>> call) {
  call.pool().free(call.self.state);
  return call.call_parent();
}

/// The text of an item that holds a plain one or one of output delivery.
std::string text_of(const Item& item) {
  // An item of output delivery points to an OutputText, and a null pointer there reads as empty
  // text. Other items are read as plain text.
  if (item.type != Type::document_text) return std::string{from_item<std::string_view>(item)};
  return item.pointer ? std::string{from_item<const OutputText*>(item)->text} : "";
}

std::string named_text(Args items, Attr number) { return text_of(items.named<Item>(number)); }

namespace symbols {

using Values = std::map<std::string, Item>;

// The first argument is the key and the second its value. Adding a key again replaces the value it
// had.
Status add(Call<Holder<Values>> call) {
  (*call.self.state)[text_of(call.undeclared_at<Item>(0))] = call.undeclared_at<Item>(1);
  return Status::ok;
}

// The value is answered through the second argument. An unknown key gives not_found and leaves
// that argument unanswered.
Status item_at(Call<Holder<Values>> call) {
  const auto found = call.self.state->find(text_of(call.undeclared_at<Item>(0)));
  return found == call.self.state->end() ? Status::not_found : call.answer(1, found->second);
}

constexpr auto kClass = describe<Holder<Values>>(
    "SYMBOLS", "BASE.OBJECT", class_methods(method<make<Values>>(Method::new_)),
    methods(method<add>(Method::add), method<item_at>(Method::item_at),
            method<destroy<Values>>(Method::delete_)));

}  // namespace symbols

/// The index of the column that the items name by its number.
Result<std::size_t> column_index(const TableContents& table, Args items) {
  // Callers count columns from 1: in a table of three, 1 to 3 become 0 to 2, while 0 and 4 are out
  // of range.
  const int number = items.named<int>(Attr::table_column);
  if (number < 1 || number > std::ssize(table.columns)) return Status::index_out_of_range;
  return static_cast<std::size_t>(number - 1);
}

namespace row {

// A row refers to its cells by table and zero-based index, not by a pointer to them, because
// table.rows may move its elements when it grows. The table is borrowed, not owned.
struct RowData {
  TableContents* table = nullptr;
  std::int64_t index = 0;
};

Status add(Call<RowData> call) {
  TableContents& table = *call.self.table;
  TableCell& cell = table.rows[call.self.index][TRY(column_index(table, call))];
  // Both integer widths arrive in the same 64-bit member. A type not listed returns before
  // anything is stored, so the cell keeps its old value and format.
  switch (const auto value = call.undeclared_at<Item>(1); value.type) {
    case Type::int32:
    case Type::int64: cell.value = value.integer; break;
    case Type::real: cell.value = value.real; break;
    case Type::text: cell.value = text_of(value); break;
    default: return Status::bad_argument;
  }
  // The format is replaced along with the value, and an empty one puts the column's format in
  // force again.
  cell.format = named_text(call, Attr::cell_format);
  return Status::ok;
}

constexpr auto kClass = describe<RowData>(
    "ROW", "BASE.OBJECT", methods(method<add>(Method::add)),
    attributes(field(Attr::contents, &RowData::table), field(Attr::index, &RowData::index)));

}  // namespace row

namespace table {

// Deriving from TableContents lets the table hand out its contents as a plain TableContents
// pointer, while the flag and the row objects stay private to this class.
struct State : TableContents {
  // Set by init, and new_row refuses to work before that.
  bool ready = false;
  std::vector<Object> row_objects;
};
using TableCall = Call<Holder<State>>;

// Keeps every row as wide as the list of columns: adding a fourth column to a table with two rows
// gives each row a fourth, empty cell.
void append_column(TableContents& table, TableColumn column) {
  table.columns.push_back(std::move(column));
  for (auto& cells : table.rows) cells.emplace_back();
}

TableColumn column_from(Args items, OutputType usual_type) {
  return {.name = named_text(items, Attr::name),
          .label = named_text(items, Attr::label),
          .type = items.named(Attr::type, usual_type),
          .width = items.named<int>(Attr::cell_width),
          .decimals = items.named<int>(Attr::cell_decimals),
          .text_length = items.named<int>(Attr::size),
          .format = named_text(items, Attr::cell_format)};
}

Status add_column(TableCall call) {
  // The usual type none stands for a type that was not given, which the next line refuses.
  TableColumn column = column_from(call, OutputType::none);
  if (column.name.empty() || column.type == OutputType::none) return Status::bad_argument;
  append_column(*call.self.state, std::move(column));
  return Status::ok;
}

Status set_column_format(TableCall call) {
  State& table = *call.self.state;
  table.columns[TRY(column_index(table, call))].format = named_text(call, Attr::cell_format);
  return Status::ok;
}

Status init(TableCall call) {
  call.self.state->ready = true;
  return Status::ok;
}

Status new_row(TableCall call) {
  State& table = *call.self.state;
  if (!table.ready) return Status::bad_argument;
  // The row object is made before its cells, so a failure leaves the table unchanged. Its index is
  // the row count before the append: with two rows present it gets 2, the place that the next
  // statement fills.
  const auto made = TRY(call.object.manager().new_instance<OutputRow>(
      OutputRow::kClass, named(Attr::pool, &call.pool()), kAttributesFollow,
      named(Attr::contents, static_cast<TableContents*>(&table)),
      named(Attr::index, std::ssize(table.rows))));
  table.rows.emplace_back(table.columns.size());
  // The table remembers the object so that destroy_with_rows can destroy it.
  return call.answer(0, table.row_objects.emplace_back(made));
}

/// The labels along one side of a matrix, given either as texts of output delivery or as plain
/// ones; none when there are neither.
std::vector<std::string> labels_of(Args items, Attr texts, Attr plain, int count) {
  // The texts of output delivery win when both kinds are given. The array must hold at least count
  // entries, as its length isn't checked.
  std::vector<std::string> labels;
  if (const auto* given = items.named<const OutputText* const*>(texts)) {
    for (const OutputText* text : std::span(given, count)) labels.emplace_back(text->text);
  } else if (const auto* chars = items.named<const char* const*>(plain)) {
    labels.assign(chars, chars + count);
  }
  return labels;
}

/// Fills an empty table. The labels of the rows, if there are any, become its first column.
Status add_matrix(TableCall call) {
  State& table = *call.self.state;
  const int rows = call.named<int>(Attr::matrix_rows);
  const int columns = call.named<int>(Attr::matrix_columns);
  // The numbers are read row by row, so the array must hold rows times columns of them.
  const double* next = call.named<const double*>(Attr::matrix_data);
  if (!next || rows < 1 || columns < 1 || !table.columns.empty() || !table.rows.empty()) {
    return Status::bad_argument;
  }
  const auto down = labels_of(call, Attr::row_texts, Attr::row_labels, rows);
  const auto across = labels_of(call, Attr::column_texts, Attr::column_labels, columns);
  const std::string stem = named_text(call, Attr::matrix_name);

  // This column serves as the pattern for all the numeric ones. Its name and label go to the
  // table, while its type, width, decimals and format are repeated in each column.
  TableColumn column = column_from(call, OutputType::real);
  table.name = column.name;
  table.label = column.label;
  // With stem X, row labels and three columns, the columns are X, X1, X2 and X3.
  if (!down.empty()) append_column(table, {.name = stem, .type = OutputType::text});
  for (int i = 0; i < columns; ++i) {
    column.name = stem + std::to_string(i + 1);
    column.label = across.empty() ? "" : across[i];
    append_column(table, column);
  }
  for (int i = 0; i < rows; ++i) {
    // The columns are complete by now, so each row is filled up to their number. In a labelled 2
    // by 3 matrix, row 0 takes its label and numbers 0 to 2, and row 1 its label and numbers 3 to
    // 5.
    auto& cells = table.rows.emplace_back();
    if (!down.empty()) cells.emplace_back().value = down[i];
    while (cells.size() < table.columns.size()) cells.emplace_back().value = *next++;
  }
  return init(call);
}

// One handler serves both the name and the label, chosen by the member pointer, and both reads and
// sets it.
template <std::string TableContents::*kText>
Status text(TableCall call) {
  std::string& field = call.self.state->*kText;
  if (!call.setting()) return call.answer(0, field, call.undeclared_at<Item>(0).number);
  field = text_of(call.undeclared_at<Item>(0));
  return Status::ok;
}

// Read only. The answer points at the live table, not at a copy, so it is good only as long as the
// table is.
Status contents(TableCall call) {
  if (call.setting()) return Status::no_such_attribute;
  return call.answer(0, static_cast<TableContents*>(call.self.state), Attr::contents);
}

Status destroy_with_rows(TableCall call) {
  // The rows go first, since they point into the table and their list lies in the state that
  // destroy frees. A row that fails to go doesn't keep the table from going.
  if (const State* table = call.self.state) {
    for (const Object made : table->row_objects) ignore(made.destroy());
  }
  return destroy(call);
}

constexpr auto kClass = describe<Holder<State>>(
    "DATA", "YEM.SYMBOLS", class_methods(method<make<State>>(Method::new_)),
    methods(method<add_column>(Method::add_table_column),
            method<set_column_format>(Method::set_column_format), method<init>(Method::init),
            method<new_row>(Method::new_row), method<add_matrix>(Method::add_matrix),
            method<destroy_with_rows>(Method::delete_)),
    handlers(handler<text<&TableContents::name>>(Attr::name),
             handler<text<&TableContents::label>>(Attr::label), handler<contents>(Attr::contents)));

}  // namespace table
}  // namespace

void install_output_tables(Session&) {
  define_class("YEM", symbols::kClass);
  define_class("YEM", row::kClass);
  define_class("YEM", table::kClass);
}

}  // namespace vyx::host
