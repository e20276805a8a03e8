// A LINE statement, with its variables bound to their value cells.
#pragma once

#include <algorithm>

#include "host/report/engine/row.h"
#include "hostif/symbol.h"

namespace vyx::report {

class LineStatement {
 public:
  /// The LINE statements of a compiled block, in the order in which they were written.
  static Result<std::vector<LineStatement>> bind(BreakLine block, Compiler compiler);

  /// The line with the variables' present values. Pointer controls reach no further than `width`.
  TextLine write(int width) const;

  /// Whether the line shows the variable or takes an amount from it.
  bool reads(const Symbol* symbol) const {
    return std::ranges::any_of(
        parts_, [&](const Part& part) { return part.symbol == symbol || part.length == symbol; });
  }

 private:
  struct Part {
    ElementKind kind;
    std::string text;                // a string, or the "name=" before a value
    const Symbol* symbol = nullptr;  // a value, or a pointer control's amount
    const Symbol* length = nullptr;  // of a value in $VARYING
    int amount = 0;
    FormatCode format = 0;
    int width = 0;  // 0 for a value that takes the room it needs
  };

  Status add(const LineElement& element, Compiler compiler);
  static std::string value_of(const Part& part);

  std::vector<Part> parts_;
};

}  // namespace vyx::report
