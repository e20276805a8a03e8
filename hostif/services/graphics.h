// Graphics areas (vector 52): a part of a pane in which a window draws lines, rectangles and text
// in units of its own, and in which the user presses, drags and double-clicks. The terminal shows
// them as character cells; the metrics of the one font say how many units a cell has.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostif/report_blocks.h"
#include "hostif/services/windows.h"

namespace vyx {

/// A point of a graphics area, in units; y grows downwards.
struct GraphicsPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;

  constexpr bool operator==(const GraphicsPoint&) const = default;
};

/// A rectangle whose right and bottom edges belong to it.
struct GraphicsRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int average_width = 0;
};

struct TextSize {
  int ascent = 0;
  int descent = 0;
  int width = 0;
};

/// What an area draws with. The colours are those that `wuglclr` made, or the area's background.
struct GraphicsState {
  const LayoutColour* colour = nullptr;
  const LayoutColour* background = nullptr;
  int origin_x = 0;  // the point that shows in the area's corner
  int origin_y = 0;
};

/// The part of an area that can be seen, in units.
struct AreaInfo {
  int width = 0;
  int height = 0;
};

/// What an area is made with. The redraw routine paints it whenever the screen is painted, onto an
/// empty area. The scroll routine, when there is one, moves the picture as the area's scroll bars
/// would, when the keyboard's pointer is moved over an edge or the mouse's wheel is turned.
struct GraphicsAreaRequest {
  int extent_x = 0;
  int extent_y = 0;
  void (*redraw)(Control* area, Window*) = nullptr;
  Window* context = nullptr;
  void (*scroll)(ScrollAction, std::int64_t position, ScrollAxis, Window*) = nullptr;
};

/// How a move of a rectangle ended.
struct DropResult {
  Status status = Status::ok;
  GraphicsPoint point;
};

template <int kSlot, class Signature>
using GraphicsService = Service<Vector::windows, kSlot, Signature>;

/// Makes a colour ready for use, once per environment.
inline constexpr GraphicsService<100, void(LayoutColour&)> wuglclr;

/// An area that fills a pane.
inline constexpr GraphicsService<101, Result<Control*>(Pane*, const GraphicsAreaRequest&)> yuggesl;

inline constexpr GraphicsService<102, AreaInfo(Control*)> yuginfo;
inline constexpr GraphicsService<103, GraphicsState(Control*)> yugstat;
inline constexpr GraphicsService<104, FontMetrics(Control*)> wugqfta;
inline constexpr GraphicsService<105, TextSize(Control*, std::string_view)> wugtxsz;

inline constexpr GraphicsService<106, void(Control*, const LayoutColour*)> yugsclr;
inline constexpr GraphicsService<107, void(Control*, int line_width)> yugstyl;
inline constexpr GraphicsService<108, void(Control*, int x1, int y1, int x2, int y2)> yugline;
inline constexpr GraphicsService<109,
                                 void(Control*, int x, int y, int width, int height, bool filled)>
    yugrect;
/// Text whose base line is at y.
inline constexpr GraphicsService<110, void(Control*, int x, int y, std::string_view)> yugtext;
/// Text is drawn only inside the rectangle; null lets it go anywhere again.
inline constexpr GraphicsService<111, void(Control*, const GraphicsRect*)> yugclip;
inline constexpr GraphicsService<112, void(Control*, int x, int y)> yugorgn;

// The pointer. A press, a drag or a double click reaches the window as its event; the drag comes
// when it is over, so that these answer at once where it went.

/// Where the pointer was pressed last, or where the keyboard's pointer stands.
inline constexpr GraphicsService<113, GraphicsPoint(Control*)> yuggcps;
/// Keeps the pointer inside a rectangle; null lets it go.
inline constexpr GraphicsService<114, void(Control*, const GraphicsRect*)> yugsmsm;
/// The end point of a band drawn from a start point; anchored, the band keeps the anchor's corner.
inline constexpr GraphicsService<115, Result<GraphicsPoint>(Control*, GraphicsPoint anchor,
                                                            GraphicsPoint start, bool anchored)>
    yugrbrc;
/// Where a rectangle, given around the start point, was dropped.
inline constexpr GraphicsService<116,
                                 DropResult(Control*, const GraphicsRect&, GraphicsPoint start)>
    yugmvrc;

}  // namespace vyx
