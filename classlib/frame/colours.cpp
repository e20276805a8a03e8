// The colour map.
#include "classlib/frame/colours.h"

#include "classlib/frame/text.h"
#include "hostif/services/display_values.h"

namespace vyx::classlib {
namespace {

// Looks colours up in one small table, by name or by number, and replaces a colour that could not
// be seen on the current display. Both lookups scan from the top and fall through to an empty
// answer.
struct ColourRow {
  std::string_view name;
  Colour colour;
};

constexpr ColourRow COLOR_MAP[] = {
    {"BLUE", Colour::blue},       {"RED", Colour::red},       {"PINK", Colour::pink},
    {"GREEN", Colour::green},     {"CYAN", Colour::cyan},     {"YELLOW", Colour::yellow},
    {"WHITE", Colour::white},     {"ORANGE", Colour::orange}, {"BLACK", Colour::black},
    {"MAGENTA", Colour::magenta}, {"GRAY", Colour::gray},     {"BROWN", Colour::brown}};

}  // namespace

Colour clrindex(std::string_view name) {
  for (const ColourRow& row : COLOR_MAP) {
    if (same_name(row.name, name)) return row.colour;
  }
  return Colour::none;
}

std::string_view clrname(Colour colour) {
  for (const ColourRow& row : COLOR_MAP) {
    if (row.colour == colour) return row.name;
  }
  return {};
}

Colour rescolor(Colour colour) {
  const DisplayValues& display = *xucpp();
  const auto number = static_cast<int>(colour);
  // An unknown background counts as hiding every colour, so the text colour is then used
  // throughout. Otherwise only a match with one of the two backgrounds is replaced.
  const bool hidden = number == display.background || number == display.second_background ||
                      display.background == kUnknownBackground;
  return hidden ? static_cast<Colour>(display.text) : colour;
}

}  // namespace vyx::classlib
