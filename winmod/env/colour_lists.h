// Colour lists: panes that show the twelve colours, each in its own, below a heading.
#pragma once

#include <array>

#include "hostif/window.h"

namespace vyx::winmod {

/// The colours in the order of a list's lines; `classlib::clrname` has their names.
inline constexpr std::array colorn = {Colour::blue,  Colour::red,     Colour::pink,  Colour::green,
                                      Colour::cyan,  Colour::yellow,  Colour::white, Colour::orange,
                                      Colour::black, Colour::magenta, Colour::gray,  Colour::brown};

/// Fills a list. That of the COLORS window has no heading.
void colorlst(WindowId id, Pane& list, Colour background, Colour heading);

/// Marks the line of a colour in a list that has a heading.
void setcolor(Pane& list, Colour colour);

/// The colour of the first marked line of such a list; `none` when no line is marked.
Colour marked_colour(const Pane& list);

}  // namespace vyx::winmod
