// Building output tables, matrices and symbol tables. The class library exports these routines.
// Those that answer an int log a failure and then answer 1, else 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/output_table.h"

namespace vyx::classlib {

struct ColumnDescriptor {
  std::string_view name;
  std::string_view label;
  char kind;  // see `get_format`
  void* handle = nullptr;
};

struct TableDescriptor {
  std::string_view name;
  std::string_view label;
  std::span<const ColumnDescriptor> columns;
};

struct MatrixNames {
  std::string_view name;  // by which the program knows the matrix
  std::string_view title;
  std::string_view label;
};

struct MatrixSize {
  int rows;
  int columns;
};

/// A text for each row and for each column. Either array may be null.
template <class Text>
struct MatrixLabels {
  const Text* const* rows = nullptr;
  const Text* const* columns = nullptr;
};

extern "C" {

/// Whether one of the mask's options is set in the global block of output delivery.
int yemqbit(Task* task, std::uint32_t mask);

/// How a kind of column is shown. An unknown letter has no format and leaves type and width alone.
void get_format(char kind, const char** format, int* decimals, OutputType* type, int* width);

/// Makes a table with its columns, ready for rows; null after a failure.
ObjectHeader* yemtab(const TableDescriptor& descriptor, Object any);

/// Adds one column.
int yeminsc(OutputTable table, std::string_view name, std::string_view label, char kind,
            void* handle);

/// Sets a cell. `value` points to a 64-bit integer for d, a 32-bit one for i, a double for n and p,
/// and a NUL-terminated text for l and s.
int yemaddf(OutputRow row, int column, const void* value, char kind);

/// Fill a table from numbers that are given row by row.
int yemmat(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
           MatrixLabels<OutputText> labels);
int yemmatv(OutputTable table, const MatrixNames& names, const double* data, MatrixSize size,
            MatrixLabels<char> labels);
int yemvec(OutputTable table, const MatrixNames& names, const double* data, int size,
           const OutputText* const* labels);

/// Keeps a reference under a key: to `data` itself, or that of the item to which `data` points.
int yemadvl(OutputSymbols table, const OutputText* key, void* data, bool data_is_item);

/// The address that is kept under a key, or the count of any other value; 0 when there is none.
/// With `climb` the parents of the table are searched too.
std::intptr_t yemscvl(Task*, OutputSymbols table, const OutputText* key, bool climb);
}

}  // namespace vyx::classlib
