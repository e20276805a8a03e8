// Handles of output delivery's tables, their rows, and the symbol tables that they stand on.
#pragma once

#include "hostif/services/documents.h"

namespace vyx {

enum class OutputType : std::int32_t {
  none = 0,
  integer = 3,
  long_integer = 4,
  real = 5,
  text = 6
};

/// Values by key. A table may hold its parent under `kParentKey`.
class OutputSymbols : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"yem", "symbols"};
  static constexpr std::string_view kParentKey = "^P_S_T^";

  Status add(const OutputText* key, Item value) const {
    return send(Method::add, output_item(key), value);
  }

  /// Fails with `not_found`.
  Result<Item> item_at(const OutputText* key) const {
    return ask<Item>(Method::item_at, output_item(key), answer);
  }
};

class OutputRow : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"yem", "row"};

  /// Sets the cell of a column, counted from 1. Further items give a text's length or a format.
  template <class... A>
  Status add(int column, const A&... value) const {
    return send(Method::add, named(Attr::table_column, column), value...);
  }
};

/// What a table is told of a new column.
struct OutputColumn {
  std::string_view name;
  Item label;  // a text, plain or of output delivery
  OutputType type = OutputType::none;
  int width = 0;
  int decimals = 0;
  int text_length = 0;  // negative for texts of any length up to that
  void* handle = nullptr;
};

class OutputTable : public OutputSymbols {
 public:
  using OutputSymbols::OutputSymbols;
  static constexpr ClassName kClass{"yem", "data"};

  /// Adds a column at the right. A further item may give its format.
  template <class... A>
  Status add_column(const OutputColumn& column, const A&... more) const {
    Item handle{.type = Type::handle};
    handle.pointer = column.handle;
    return send(Method::add_table_column, named(Attr::cell_width, column.width),
                named(Attr::cell_decimals, column.decimals), named(Attr::name, column.name),
                named(Attr::label, column.label), named(Attr::column_handle, handle),
                named(Attr::size, column.text_length), named(Attr::type, column.type), more...);
  }

  Status set_column_format(int column, std::string_view format) const {
    return send(Method::set_column_format, named(Attr::table_column, column),
                named(Attr::cell_format, format));
  }

  /// Readies the table for its rows.
  Status init() const { return send(Method::init); }

  /// Adds an empty row, which is the table's and goes with it.
  Result<OutputRow> new_row() const { return ask<OutputRow>(Method::new_row, answer); }
};

}  // namespace vyx
