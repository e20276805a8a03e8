// Data sets and their variables (vector 212).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "hostif/codes.h"
#include "hostif/fields.h"
#include "hostif/service.h"
#include "hostif/services/closing.h"
#include "hostif/status.h"

namespace vyx {

struct DataSet;

template <int kSlot, class Signature>
using DataSetService = Service<Vector::data_sets, kSlot, Signature>;

// Opening and closing.

enum class OpenMode : std::int32_t { output = 2, input = 0x1000001 };

struct OpenRequest {
  std::string_view library;  // empty for WORK
  std::string_view member;
  std::string_view path;  // of a file, in place of library and member
  OpenMode mode = OpenMode::input;
  std::string_view used_by;  // statements that use an input; empty when they are not known
};

/// Opens a data set. An input is read whole, so that every fault in it is found here, though only
/// the variables that `used_by` names are kept at once; the others are read when they are first
/// asked for. An output
/// that would replace an open input, or the user formats of a library, is refused.
inline constexpr DataSetService<1, Result<DataSet*>(const OpenRequest&)> xoopen;

/// Ends the handle, which may be null. An output that has variables and is kept takes the place of
/// the earlier file only now, and only when all of it could be written.
inline constexpr DataSetService<2, Status(DataSet*, Closing)> xoclose;

/// Checks that an open data set can be used in a mode.
inline constexpr DataSetService<3, Status(DataSet*, OpenMode)> xoreopn;

/// Checks that the observations can be read again in any order.
inline constexpr DataSetService<4, Status(DataSet*)> xffile;

/// The texts last as long as the data set is open.
struct DataSetInfo {
  std::string_view library;  // in upper case; empty for a file
  std::string_view member;   // in upper case; the path of a file
  std::string_view name;     // as messages call it
  int variables = 0;
  std::int64_t observations = 0;  // of an input, those that pass the filter and the limit
  bool random_access = false;
};
inline constexpr DataSetService<5, DataSetInfo(const DataSet*)> xoinfo;

// Variables. They are numbered from 1, and their names ignore case.

/// A variable descriptor. One that is read back from a document has its texts right behind it.
struct Variable {
  static constexpr std::uint8_t kNumeric = 1;
  static constexpr std::uint8_t kCharacter = 2;

  ValueType type() const { return static_cast<ValueType>(type_code); }
  bool is_numeric() const { return type_code == kNumeric; }
  std::string_view name() const { return text(name_text, name_length); }
  std::string_view label() const { return text(label_text, label_length); }
  std::string_view format() const { return text(format_text, format_length); }
  std::string_view informat() const { return text(informat_text, informat_length); }

  const Variable* next = nullptr;  // in a chain of descriptors
  void* spare_1[2] = {};
  std::int16_t format_width = 0;  // of a character variable: the columns of its widest value
  std::int16_t format_decimals = 0;
  std::int16_t informat_width = 0;
  std::int16_t informat_decimals = 0;
  void* spare_2[3] = {};
  std::int32_t length = 0;  // in bytes: 8, or those of the longest value
  std::int32_t number = 0;
  std::int16_t name_length = 0;
  std::int16_t label_length = 0;
  std::uint8_t type_code = 0;
  std::uint8_t spare_3[2] = {};
  std::int8_t justification = 0;  // the value of a Justify
  void* spare_4[4] = {};
  const char* name_text = nullptr;
  const char* label_text = nullptr;
  void* spare_5[5] = {};
  const char* format_text = nullptr;  // the name alone: YYMMDD for dates, otherwise empty
  const char* informat_text = nullptr;
  std::int16_t format_length = 0;
  std::int16_t informat_length = 0;
  void* spare_6[6] = {};

 private:
  static std::string_view text(const char* start, std::int16_t size) {
    return {start, static_cast<std::size_t>(size)};
  }
};
static_assert(offsetof(Variable, format_width) == 24 && offsetof(Variable, informat_width) == 28);
static_assert(offsetof(Variable, length) == 56 && offsetof(Variable, number) == 60);
static_assert(offsetof(Variable, name_length) == 64 && offsetof(Variable, label_length) == 66);
static_assert(offsetof(Variable, type_code) == 68 && offsetof(Variable, justification) == 71);
static_assert(offsetof(Variable, name_text) == 104 && offsetof(Variable, label_text) == 112);
static_assert(offsetof(Variable, format_text) == 160 && offsetof(Variable, informat_text) == 168);
static_assert(offsetof(Variable, format_length) == 176 && sizeof(Variable) == 232);

/// The number of the variable of that name. Fails with `no_such_variable`, also without a data set.
inline constexpr DataSetService<10, Result<int>(const DataSet*, std::string_view name)> xvfind;

/// The descriptor of a variable; it is the same one every time, until the data set is closed.
inline constexpr DataSetService<11, Result<const Variable*>(const DataSet*, int number)> xvname;

/// Prepares a descriptor that belongs to no data set.
inline constexpr DataSetService<12, void(Variable&)> xvnamei;

/// `xvfind` and `xvname` in one; null when there is no such variable.
inline const Variable* find_variable(const DataSet* data_set, std::string_view name) {
  const Result<int> number = xvfind(data_set, name);
  return failed(number) ? nullptr : xvname(data_set, *number).ignore_failure();
}

// Reading.

/// The position of an observation in its file, from 0. A filter does not renumber them.
using Observation = std::uint32_t;

/// The values of one variable, in place. Each distinct text is kept once.
struct VariableValues {
  double number(Observation observation) const { return numbers[observation]; }
  std::string_view text(Observation observation) const { return texts[codes[observation]]; }

  std::span<const double> numbers;
  std::span<const std::uint32_t> codes;
  std::span<const std::string_view> texts;
};
inline constexpr DataSetService<20, VariableValues(const DataSet*, int variable)> xvvalue;

/// Asks the filter about every observation of the file, once and at once, and from then on shows
/// only those that it passed. An empty filter passes all; a failure leaves the earlier choice.
using RowFilter = std::function<Result<bool>(Observation)>;
inline constexpr DataSetService<21, Status(DataSet*, const RowFilter&)> xofiltr;

/// Filters by a WHERE expression, as `xofiltr` does; a blank one passes all. An expression with
/// errors, which are logged, fails with `bad_where`.
inline constexpr DataSetService<25, Status(DataSet*, std::string_view expression)> xowhere;

/// Carries out the WHERE command that is current. Its expression narrows what `xowhere` chose, in
/// place of the last command's; none, or CLEAR, takes that back. Fails as `xowhere` does.
inline constexpr DataSetService<26, Status(DataSet*)> xowhcmd;

/// Shows only the first so many of the observations that pass the filter; 0 shows them all.
inline constexpr DataSetService<22, void(DataSet*, std::int64_t)> xolimit;

// Writing.

struct OutputVariable {
  std::string name;
  bool is_date = false;  // its numbers are written as YYYY-MM-DD
};

/// Names the variables of an output, before its first observation.
inline constexpr DataSetService<30, Status(DataSet*, std::span<const OutputVariable>)> xvdefine;

/// Adds an observation to an output: one value for each variable.
using OutputValue = std::variant<double, std::string_view>;
inline constexpr DataSetService<31, Status(DataSet*, std::span<const OutputValue>)> xoadd;

/// Logs a note on how many observations and variables an output has.
inline constexpr DataSetService<32, void(const DataSet*)> xomsg;

}  // namespace vyx
