// Filling, marking and reading a colour list.
#include "winmod/env/colour_lists.h"

#include <algorithm>

#include "classlib/frame/colours.h"
#include "hostif/services/supervisor.h"
#include "winmod/env/marks.h"

namespace vyx::winmod {
namespace {

// Writes the names in colorn into a pane, one line for each colour, and later turns a marked line
// back into a colour by its position. setcolor and marked_colour skip one line for the heading, so
// they do not fit the COLORS list, whose colours begin on the first line.
Colour visible_on(Colour background, Colour colour) {
  if (colour != background) return colour;
  return background == Colour::black ? Colour::white : Colour::black;
}

}  // namespace

void colorlst(WindowId id, Pane& list, Colour background, Colour heading) {
  auto line = list.fields.begin();
  if (id != WindowId::colours) {
    line->kind = FieldKind::label;
    line->set_centred(message_text(Msg::title_colour_list));
    line->set_colour(heading);
    ++line;
  }
  list.cursor = line->place;
  for (const Colour colour : colorn) {
    line->fill(' ');
    line->put(kItemColumn, classlib::clrname(colour));
    // On a blue background the blue line is written in black, and on a black one the black line in
    // white.
    line->set_colour(visible_on(background, colour));
    ++line;
  }
}

void setcolor(Pane& list, Colour colour) {
  const auto found = std::ranges::find(colorn, colour);
  if (found == colorn.end()) return;
  // Red has index 1 in colorn, so its line is field 2, below the heading and blue.
  Field& line = list.fields[1 + (found - colorn.begin())];
  set_marked(line, true);
  list.cursor = line.place;
}

Colour marked_colour(const Pane& list) {
  for (std::size_t i = 0; i < colorn.size(); ++i) {
    if (is_marked(list.fields[1 + i])) return colorn[i];
  }
  return Colour::none;
}

}  // namespace vyx::winmod
