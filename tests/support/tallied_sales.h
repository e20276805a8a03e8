// Invented sales for the tests that compare what a report of groups makes from the tallies of the
// first pass over its file with what it makes from the observations.
#pragma once

#include <fmt/format.h>

#include <string>

namespace vyx::test {

/// The row at which `late` turns from numbers to text: after the first look at the data.
inline constexpr int kLateText = 4500;

/// More rows than the first look at the data takes in. Some regions are blank (missing), the
/// products share a first letter that a short format keeps alone, `late` turns to text at
/// kLateText, and `kind` has a value with a blank after it, which prints as the other.
inline std::string tallied_sales_file() {
  std::string csv = "region,product,units,price,late,kind\n";
  for (int row = 0; row < 5000; ++row) {
    const std::string region = row % 41 == 3 ? "" : fmt::format("R{}", row * 7 % 4);
    const std::string units = row % 19 == 2 ? "" : fmt::format("{}", row * 17 % 301 - 9);
    csv += fmt::format("{},P{},{},{}.{:02},{},K{}{}\n", region, row * 11 % 5, units, row * 31 % 499,
                       row % 100, row == kLateText ? "x" : "2", row % 2, row == 4999 ? " " : "");
  }
  return csv;
}

}  // namespace vyx::test
