// Trimming, justifying and wrapping text, by display columns.
#pragma once

#include <string_view>
#include <vector>

#include "hostif/codes.h"
#include "hostif/report_box.h"

namespace vyx::report {

/// The text without blanks at either end.
constexpr std::string_view stripped(std::string_view text) {
  text = trimmed(text);
  return text.substr(text.empty() ? 0 : text.find_first_not_of(' '));
}

/// The blanks before a text that is justified in a wider room.
constexpr int indent_for(Justify justify, int width, int room) {
  const int spare = room > width ? room - width : 0;
  return justify == Justify::left ? 0 : justify == Justify::right ? spare : spare / 2;
}

struct WrappedLine {
  std::string_view text;
  Join join;  // what stood between it and the next
};

/// Breaks a text into lines of at most `width` columns: at blanks where it can, and else within a
/// word. There is always one line.
std::vector<WrappedLine> wrap(std::string_view text, int width);

}  // namespace vyx::report
