// What an output table holds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "hostif/output_table.h"

namespace vyx::host {

struct TableColumn {
  std::string name;
  std::string label;
  OutputType type = OutputType::none;
  int width = 0;
  int decimals = 0;
  int text_length = 0;
  std::string format;

  bool operator==(const TableColumn&) const = default;
};

struct TableCell {
  std::variant<std::monostate, std::int64_t, double, std::string> value;
  std::string format;  // empty for that of the column

  bool operator==(const TableCell&) const = default;
};

/// A table answers the address of this for the attribute `contents`.
struct TableContents {
  std::string name;
  std::string label;
  std::vector<TableColumn> columns;
  std::vector<std::vector<TableCell>> rows;  // each with a cell for every column
};

}  // namespace vyx::host
