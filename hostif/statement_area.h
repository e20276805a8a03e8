// Statement areas, in which the standard semantic routines leave the options of a statement.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "hostif/services/data_sets.h"

namespace vyx {

/// The value slots of the procedure statement's area.
enum class ProcedureValue : std::int16_t {
  by = 0,    // list<ByItem>
  data = 1,  // record<DataSetOption>
  line_size = 3,
  page_size = 4,
  freq = 5,    // variable
  weight = 6,  // variable
  report = 7,  // record<StoredReportName>
  split = 8,   // text
  panels = 9,
  panel_space = 10,
  line_format = 11,      // record<FormatValue>, of the LINE item being parsed
  help_library = 12,     // text
  help_catalog = 13,     // text
  outrept = 14,          // record<StoredReportName>
  profile_library = 15,  // text
  profile_catalog = 16,  // text
  column_width = 17,
  glue = 18,
  out = 19,                 // record<DataSetOption>
  vardef = 20,              // 1 DF, 2 WEIGHT, 3 N, 4 WDF
  formchar_positions = 21,  // list<double>
  formchar = 22,            // text
  contents = 23,            // text
  quantile_markers = 24,
  pctldef = 25,
  quantile_method = 26,  // 1 OS, 2 HIST or P2
  by_page_number = 27,
  caption = 28,  // text
};
inline constexpr int kProcedureValues = 29;

/// The value slots of the other statements' area.
enum class StatementValue : std::int16_t {
  variables = 0,       // list<std::int32_t>: what a range or a list of variables stands for
  format = 1,          // DEFINE: record<FormatValue>
  break_contents = 1,  // BREAK: text
  font_size = 1,       // FONT: number
  weight = 3,          // DEFINE: variable
  contents = 4,        // DEFINE: text
};
inline constexpr int kStatementValues = 12;

enum class ProcedureFlag : std::int16_t {
  windows = 4,
  prompt,
  no_windows,
  show_all,
  list,
  wrap,
  no_header,
  named,
  command,
  no_keys_window,
  headline,
  headskip,
  missing,
  center,
  no_center,
  no_fixed_column,
  border,
  box,
  no_exec,
  frame,
  use_form,
  no_alias,
  exclnpwgt,
  complete_rows = 28,
  no_complete_columns,
  no_complete_rows,
  complete_columns,
  threads,
  no_threads,
  span_rows,
  not_sorted,  // of the BY statement
  keeps_order = 37,
};

struct ByItem {
  std::int32_t number;
  bool descending;
};

/// DATA= or OUT=.
struct DataSetOption {
  std::string_view name;   // member or library.member, or a path
  bool is_path;            // it was written in quotes
  std::string_view where;  // the expression of WHERE=, or empty
  std::string_view library, member;

  OpenRequest request(OpenMode mode) const { return {library, member, is_path ? name : "", mode}; }
};

/// A width or a number of decimals that was not written is 0.
struct FormatValue {
  std::int16_t width;
  std::int16_t decimals;
  std::int64_t reference;
};

/// The name of a stored report. A name without a dot stands in `catalog`.
struct StoredReportName {
  MemberName library, catalog, entry, type;
  MemberName read, protect;
};
static_assert(sizeof(StoredReportName) == 204);

/// A number as an int: truncated, and held within the range of that type.
inline int to_int(double number) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

struct ValueSlot {
  std::int64_t given = 0;
  union {
    std::int64_t count = 0;  // of a list or a text
    double number;
    DataSet* data_set;
  };
  void* address = nullptr;

  explicit operator bool() const { return given != 0; }

  std::optional<int> integer() const {
    return given ? std::optional{to_int(number)} : std::nullopt;
  }

  template <class T>
  std::span<T> list() const {
    return {static_cast<T*>(address), static_cast<std::size_t>(count)};
  }
  std::string_view text() const { return {list<char>().data(), list<char>().size()}; }

  /// The number of a variable in the data set.
  std::optional<int> variable() const {
    return count > 0 ? std::optional{list<std::int32_t>().front()} : std::nullopt;
  }

  /// Null when the option was not given.
  template <class T>
  T* record() const {
    return static_cast<T*>(address);
  }
};
static_assert(sizeof(ValueSlot) == 24);

/// `area.has(ProcedureFlag::box)`, `area[ProcedureValue::panels].integer().value_or(1)`.
struct StatementArea {
  StatementArea* link = nullptr;
  Padded<8> name;
  void* reserved_1[3] = {};
  std::uint64_t flags = 0;
  void* reserved_2[3] = {};
  std::int32_t slot_count = kStatementValues;
  ValueSlot* slots = nullptr;

  ValueSlot& operator[](ProcedureValue slot) const { return slots[static_cast<int>(slot)]; }
  ValueSlot& operator[](StatementValue slot) const { return slots[static_cast<int>(slot)]; }

  bool has(ProcedureFlag flag) const { return flags >> static_cast<int>(flag) & 1; }
  void set(ProcedureFlag flag) { flags |= std::uint64_t{1} << static_cast<int>(flag); }

  /// The data set of DATA=, which is open; null without one. WHERE= has not been applied to it.
  DataSet* data_set() const { return (*this)[ProcedureValue::data].data_set; }

  /// As `data_set`, but closing it is now up to the caller and not to `xsclose`.
  DataSet* take_data_set() {
    return std::exchange((*this)[ProcedureValue::data].data_set, nullptr);
  }
};
static_assert(offsetof(StatementArea, slot_count) == 72 && sizeof(StatementArea) == 88);

}  // namespace vyx
