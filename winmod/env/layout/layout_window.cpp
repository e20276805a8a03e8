// Builds REPORT LAYOUT in its small or its whole-screen arrangement, and scrolls its picture.
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

constexpr int kRowGap = 6;
constexpr int kColumnGap = 4;
constexpr int kBoxWidthInCharacters = 10;
constexpr int kDialogRows = 13;  // the area, its bars and the buttons

/// The level of each shade, in the order of `Shade`.
constexpr std::uint16_t kGreys[kLayoutShades] = {0, 0x5DFF, 0xAAAA, 0xDFFF, 0xFFFF};
constexpr int kFewestShades = 16;  // a display of no more colours lights its bevels in white

void make_colours() {
  LayoutColour* colours = report_block().layout_colours;
  constexpr int kWhite = static_cast<int>(Shade::white);
  if (colours[kWhite].red != 0) return;  // made already
  for (int i = 0; i < kLayoutShades; ++i) {
    LayoutColour& colour = colours[i];
    const bool plain =
        static_cast<Shade>(i) == Shade::highlight && xugtcbp().depth <= kFewestShades;
    colour.red = colour.green = colour.blue = plain ? kGreys[kWhite] : kGreys[i];
    wuglclr(colour);
  }
}

struct Arrangement {
  Area area;
  Area vertical_bar;
  Area horizontal_bar;
  Position buttons;
  Area window;  // in the frame's work area
};

/// The small window takes its places from the tables; the whole-screen one fills the work area.
Arrangement arrangement(const Window& window, DisplayMode mode) {
  const Pane& bar = pane(window, PaneName::vertical_bar);
  const Pane& buttons = pane(window, PaneName::buttons);
  if (mode == DisplayMode::dialog) {
    return {pane(window, PaneName::area).place,
            bar.place,
            pane(window, PaneName::horizontal_bar).place,
            buttons.place.corner(),
            {report_block().dialog_row, 1, kDialogRows, window.row->columns}};
  }
  const Area work = wuxwaws(report_block().frame);
  const int rows = std::max(work.rows - 2, 8);
  const int columns = std::max(work.columns - 2, 40);
  const int area_rows = rows - 4;
  const int area_columns = columns - bar.place.columns;
  return {{1, 1, area_rows, area_columns},
          {1, area_columns + 1, area_rows, bar.place.columns},
          {area_rows + 1, 1, 1, area_columns},
          {area_rows + 2, buttons.place.column},
          {1, 1, rows, columns}};
}

Status set_up(Window& window, LayoutView& view) {
  const Arrangement place = arrangement(window, view.mode);
  Pane& area_pane = pane(window, PaneName::area);
  Pane& vertical = pane(window, PaneName::vertical_bar);
  Pane& horizontal = pane(window, PaneName::horizontal_bar);
  Pane& buttons = pane(window, PaneName::buttons);
  wuxspan(&area_pane, place.area);
  wuxspan(&vertical, place.vertical_bar);
  wuxspan(&horizontal, place.horizontal_bar);
  wuxspan(&buttons,
          {place.buttons.row, place.buttons.column, buttons.place.rows, buttons.place.columns});

  const int extent = view.mode == DisplayMode::dialog ? 100 : 200;
  view.area = TRY(yuggesl(&area_pane, {extent, extent, repdraw, &window, dsgnscl}));
  TRY(wuxgbar(
      &vertical,
      {ScrollAxis::vertical, {1, 1}, place.vertical_bar.rows, &view.vertical, dsgnscl, &window}));
  TRY(wuxgbar(&horizontal, {ScrollAxis::horizontal,
                            {1, 1},
                            place.horizontal_bar.columns,
                            &view.horizontal,
                            dsgnscl,
                            &window}));
  focus_control(view.area);
  attach_menu(window, Menu::layout);
  wuxmsub(report_block().frame, window.host, place.window);
  xuiwnd(window.host);
  yugorgn(view.area, 0, 0);
  view.built_mode = view.mode;
  return Status::ok;
}

/// The distance between rows of boxes, or between characters.
int pitch(const LayoutView& view, ScrollAxis axis) {
  return std::max(
      axis == ScrollAxis::vertical ? row_pitch(view) : view.box_width / kBoxWidthInCharacters, 1);
}

/// The geometry of the boxes follows the font; the frame starts below the column area's title.
void measure(LayoutView& view) {
  const FontMetrics font = wugqfta(view.area);
  const TextSize title = wugtxsz(view.area, label_text(Label::layout_columns));
  const int line_height = font.ascent + font.descent;
  view.title_height = title.ascent + title.descent;
  view.title_width = title.width;
  view.box_height = line_height + 4;
  view.box_width = kBoxWidthInCharacters * font.average_width;
  view.row_gap = kRowGap;
  view.column_gap = kColumnGap;
  view.frame.row = view.title_height;
  view.frame.column = 2;
  view.frame.end_row = 2 * view.title_height + 3 * line_height + 30;
  view.frame.end_column = yuginfo(view.area).width - 4;
  view.vertical = {view.frame.end_row + 4, 0, 0};
  view.horizontal = {view.frame.end_column + 4, 0, 0};
  view.target = &view.frame;
}

/// However the window ends, the boxes and the break lines it made go with it. END and CANCEL
/// have dealt with them before.
void release_view(Window& window) {
  auto* view = static_cast<LayoutView*>(window.data);
  if (!view) return;
  free_boxes(view->column_boxes);
  free_boxes(view->line_boxes);
  free_boxes(view->summary_boxes);
  free_boxes(view->deleted_boxes);
  if (view->selection) box_pool().free(view->selection, view->selection_capacity);
  view->selection = nullptr;
  view->selection_capacity = view->selection_count = 0;
  if (view->pending_breaks) ignore(std::exchange(view->pending_breaks, {}).destroy_with_items());
}

}  // namespace

/// The builder of REPORT LAYOUT. Built again for the other arrangement, it takes over the view of
/// the window it replaces, and makes a new host window, whose area calls back to the new record.
NextWindow getdsgn(const Opening&) {
  LayoutView* kept = nullptr;
  if (Window* old = repwpk(WindowId::layout)) {
    kept = static_cast<LayoutView*>(std::exchange(old->data, nullptr));
    old->data_size = 0;
    repwcls(*old);
  }
  Window& window = *TRY(repwget(WindowId::layout));
  window.edit_handler = edtdsgn;
  window.command_handler = cmddsgn;
  window.on_close = release_view;
  LayoutView* view = kept;
  if (view) {
    window.data = view;
    window.data_size = sizeof(LayoutView);
  } else {
    view = TRY(make_data<LayoutView>(window));
  }

  make_colours();
  TRY(set_up(window, *view));
  if (!kept) measure(*view);
  // A page is whole rows and whole characters, so that the picture moves by its own grid.
  const AreaInfo info = yuginfo(view->area);
  const int rows = pitch(*view, ScrollAxis::vertical);
  const int characters = pitch(*view, ScrollAxis::horizontal);
  view->vertical.page = std::max((info.height - view->row_gap) / rows, 1) * rows;
  view->horizontal.page = std::max(info.width / characters, 1) * characters;
  if (has_display_context()) {
    window.trace_exit = layout_bd_exit;
    bdvexit(report_block().log, TraceMode::add, window.host, layout_bd_exit, &window);
  }
  if (kept) return with_code(&window, Command::none);

  window.code = Command::rebuild;
  Window& edited = *go_on_with(TRY(window.edit_handler(window, nullptr)));
  return with_code(go_on_with(TRY(edited.command_handler(edited, nullptr))), Command::none);
}

void dsgnscl(ScrollAction action, std::int64_t value, ScrollAxis axis, Window* window) {
  LayoutView& view = data_of<LayoutView>(*window);
  const GraphicsState state = yugstat(view.area);
  const bool vertical = axis == ScrollAxis::vertical;
  const ScrollValues& values = vertical ? view.vertical : view.horizontal;
  const std::int64_t step = vertical ? view.box_height / 2 : view.box_width / 10;
  const std::int64_t grid = pitch(view, axis);
  std::int64_t at = vertical ? state.origin_y : state.origin_x;
  // The origin stays on the grid of rows or characters: a step moves by one at least.
  const auto down = [&](std::int64_t to) { return to >= 0 ? to / grid * grid : 0; };
  const auto up = [&](std::int64_t to) { return down(to + grid - 1); };
  switch (action) {
    case ScrollAction::line_back: at = down(at - step); break;
    case ScrollAction::line_forward: at = up(at + step); break;
    case ScrollAction::page_back: at = down(at - values.page); break;
    case ScrollAction::page_forward: at = up(at + values.page); break;
    case ScrollAction::start: at = 0; break;
    case ScrollAction::end: at = values.maximum - values.page; break;
    case ScrollAction::track:
    case ScrollAction::set: at = down(value + grid / 2); break;
  }
  // The last page ends at the maximum, or just beyond it on the grid.
  at = std::clamp<std::int64_t>(at, 0, up(std::max<std::int64_t>(values.maximum - values.page, 0)));
  (vertical ? view.vertical : view.horizontal).position = at;
  const int x = vertical ? state.origin_x : static_cast<int>(at);
  const int y = vertical ? static_cast<int>(at) : state.origin_y;
  yugorgn(view.area, x, y);
  xuupwnd(window->host);
}

}  // namespace vyx::winmod
