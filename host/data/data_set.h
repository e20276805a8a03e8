// What stands behind the handle of an open data set.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/data/csv/writer.h"
#include "host/data/table.h"

namespace vyx {

struct DataSet {
  std::string library;
  std::string member;
  std::string name;
  std::filesystem::path path;

  // An input has the one, an output the other.
  std::optional<host::Table> table;
  std::optional<host::CsvWriter> writer;
  std::string where;  // the expression of WHERE=, which a WHERE command narrows further
};

}  // namespace vyx
