// What instructions work on: variables, constants, temporaries and lists of them, with their
// values.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/services/formats.h"
#include "hostif/symbol.h"

namespace vyx::host {

inline constexpr int kLongestText = 32767;
inline constexpr std::size_t kMostElements = 100'000;

/// The text of a variable is all of its storage. That of a temporary is part of its own storage, or
/// of another cell's.
struct Cell {
  double number = kMissing;
  std::string_view text;
  std::string storage;

  /// Makes a copy of `value`, cut to the storage, the text of a temporary.
  void hold(std::string_view value);

  /// The characters that the text shows, to be changed where they are.
  std::span<char> area() const { return {const_cast<char*>(text.data()), text.size()}; }
};

/// Fills a field with a text and blanks, without cutting a character in half. They may overlap.
void fill_field(std::span<char> field, std::string_view text);

struct Operand : Symbol {
  enum class Kind { variable, constant, temporary, list };

  Kind kind = Kind::temporary;
  bool sized = false;  // its length does not follow from what is assigned to it
  const Operand* initial = nullptr;
  Cell cell;
};

/// Every symbol of a workspace is an operand.
inline Operand* operand_of(Symbol* symbol) { return static_cast<Operand*>(symbol); }

/// Arguments, subscripts or the values of IN.
struct OperandList : Operand {
  std::vector<Operand*> elements;
};

/// Its type is that of its elements, which stand with the last subscript varying fastest.
struct Array : OperandList {
  struct Bounds {
    double lower = 1;
    double upper = 1;
    double size() const { return upper - lower + 1; }
  };

  std::vector<Bounds> bounds;
  Operand* index = nullptr;  // the subscript that its bare name stands for
};

/// The format of PUT or the informat of INPUT.
struct Conversion : Operand {
  FormatCode code = 0;
  int width = 0;
  Justify justify = Justify::not_given;
  bool quiet = false;  // no note for a text that is no number
};

// Orders: negative, 0 or positive.

/// A missing number is below all others and equal to itself.
inline int compare_numbers(double a, double b) {
  if (is_missing(a) || is_missing(b)) [[unlikely]]
    return is_missing(b) - is_missing(a);
  return (a > b) - (a < b);
}

/// By bytes, as if the shorter text were padded with blanks.
int compare_texts(std::string_view a, std::string_view b);

/// Of two operands of one type.
inline int compare(const Operand& a, const Operand& b) {
  return a.is_character() ? compare_texts(a.cell.text, b.cell.text)
                          : compare_numbers(a.cell.number, b.cell.number);
}

inline bool is_true(double value) { return value < 0 || value > 0; }

}  // namespace vyx::host
