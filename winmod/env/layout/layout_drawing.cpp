// Paints REPORT LAYOUT: bevelled boxes with their texts, the selection, the target, the column
// area and one framed area with an option badge for each break line.
#include <string>

#include "winmod/env/layout/layout.h"
#include "winmod/env/tables.h"

namespace vyx::winmod {
namespace {

constexpr int kLabelBuffer = 80;
constexpr int kLongestBadge = 200;
/// Stands for the end of a text that its box has no room for.
constexpr std::string_view kMore = "…";

const LayoutColour* colour(Shade shade) {
  return &report_block().layout_colours[static_cast<int>(shade)];
}

class Painter {
 public:
  Painter(LayoutView& view, Control* area) : view_(view), area_(area) {}

  /// Light falls from the top left; a display of two colours gets a black outline instead.
  void bevel(int left, int top, int right, int bottom) const {
    const GraphicsState state = yugstat(area_);
    yugstyl(area_, 0);
    if (xugtcbp().depth == 2) {
      yugsclr(area_, colour(Shade::black));
      yugrect(area_, left, top, right - left, bottom - top, false);
      yugsclr(area_, colour(Shade::white));
      yugstyl(area_, 2);
      yugline(area_, left, bottom, right, bottom);
      yugline(area_, right, top, right, bottom);
      yugstyl(area_, 0);
      yugline(area_, left, top, right, top);
      yugline(area_, left, top, left, bottom);
    } else {
      yugsclr(area_, colour(Shade::dark_grey));
      yugline(area_, left, bottom, right, bottom);
      yugline(area_, right, top, right, bottom);
      yugsclr(area_, colour(Shade::highlight));
      yugline(area_, left, top, right, top);
      yugline(area_, left, top, left, bottom);
    }
    yugsclr(area_, state.colour);
  }

  void bevel(const ReportBox& box) const {
    bevel(box.column, box.row, box.end_column, box.end_row);
  }

  /// Text only shows in a box that is at least partly in view, and only in that part. It ends
  /// before the box's right edge, cut with a mark if it must be; the one box selected shows its
  /// text whole, over what lies beside it.
  void clipped_text(const ReportBox& box, int x, int y, std::string_view text) const {
    const GraphicsState state = yugstat(area_);
    const int page_right = state.origin_x + static_cast<int>(view_.horizontal.page) - 1;
    const int page_bottom = state.origin_y + static_cast<int>(view_.vertical.page) - 1;
    const bool meets = box.end_column >= state.origin_x && box.column <= page_right &&
                       box.end_row >= state.origin_y && box.row <= page_bottom;
    if (!meets) return;
    const bool whole = view_.selection_count == 1 && view_.selection[0] == &box;
    const int right = whole ? page_right : std::min(box.end_column, page_right);
    const GraphicsRect clip{narrow(std::max(box.column, state.origin_x)),
                            narrow(std::max(box.row, state.origin_y)), narrow(right),
                            narrow(std::min(box.end_row, page_bottom))};
    yugclip(area_, &clip);
    yugtext(area_, x, y, whole ? std::string{text} : fitted(text, room(state, x, box.end_column)));
    yugclip(area_, nullptr);
  }

  /// The width left for a text from x up to the character place of a right edge. Characters stand
  /// on a grid of the font's width from the origin.
  int room(const GraphicsState& state, int x, int right) const {
    const int width = std::max(wugqfta(area_).average_width, 1);
    const auto place = [&](int at) {
      const int offset = at - state.origin_x;
      return offset >= 0 ? offset / width : -((-offset + width - 1) / width);
    };
    return (place(right) - place(x)) * width;
  }

  /// The text, or as much of it as leaves room for the mark that says it goes on.
  std::string fitted(std::string_view text, int room) const {
    if (wugtxsz(area_, text).width <= room) return std::string{text};
    std::string kept{text};
    while (!kept.empty() && wugtxsz(area_, kept + std::string{kMore}).width > room) {
      // The last character goes, with every byte of it.
      while (kept.size() > 1 && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) {
        kept.pop_back();
      }
      kept.pop_back();
    }
    return kept + std::string{kMore};
  }

  /// The base line that centres a line of text in a box.
  int text_line(const ReportBox& box) const {
    const TextSize size = wugtxsz(area_, "");
    return box.end_row - ((box.end_row - box.row - 4) - (size.ascent + size.descent)) / 2;
  }

  void background(int x, int y, int width, int height) const {
    const GraphicsState state = yugstat(area_);
    yugsclr(area_, state.background);
    yugrect(area_, x, y, width, height, true);
    yugsclr(area_, state.colour);
  }

  void fill(int x, int y, int width, int height) const {
    const GraphicsState state = yugstat(area_);
    yugsclr(area_, colour(Shade::black));
    yugrect(area_, x, y, width, height, true);
    yugsclr(area_, state.colour);
  }

  static std::int16_t narrow(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  }

  LayoutView& view_;
  Control* area_;
};

/// A column's header texts joined by the split character, or else its name.
Result<std::string> column_label(Definition column) {
  if (column.has_headers()) {
    char text[kLabelBuffer];
    const int length = TRY(column.export_headers(text, report_block().split));
    return std::string{text, static_cast<std::size_t>(std::max(length, 0))};
  }
  return std::string{TRY(column.name())};
}

std::string element_label(const LineElement& element) {
  if (element.kind == ElementKind::string) return std::string{element.string()};
  return std::string{element.name.view()};
}

Status draw_column_box(const Painter& painter, const ReportBox& box) {
  painter.bevel(box);
  const std::string label = TRY(column_label(box.owner->object.as<Definition>()));
  const TextSize size = wugtxsz(painter.area_, label);
  const int characters = static_cast<int>(label.size());
  const int room = box.end_column - characters - box.column;
  const int x = size.width < room ? box.column + (room - size.width) / 2 : box.column + 4;
  painter.clipped_text(box, x, painter.text_line(box), label);
  return Status::ok;
}

void draw_line_box(const Painter& painter, const ReportBox& box) {
  painter.bevel(box);
  if (!box.owner->element) return;
  painter.clipped_text(box, box.column + 4, painter.text_line(box),
                       element_label(*box.owner->element));
}

void draw_selection(const Painter& painter) {
  const LayoutView& view = painter.view_;
  if (view.selection_count == 0) return;
  const ReportBox& first = *view.selection[0];
  const int middle = (first.end_row - first.row + 1) / 2 - 2;
  for (const ReportBox* box : view.selected()) {
    painter.fill(box->column, box->row + middle, 4, 4);
    painter.fill(box->end_column - 4, box->row + middle, 4, 4);
  }
}

void draw_target(const Painter& painter) {
  const ReportBox* target = painter.view_.target;
  if (!target) return;
  painter.fill(target->column, target->row, 6, 6);
  painter.fill(target->end_column - 6, target->row, 6, 6);
  painter.fill(target->column, target->end_row - 6, 6, 6);
  painter.fill(target->end_column - 6, target->end_row - 6, 6, 6);
}

void draw_frame(const Painter& painter, int right) {
  LayoutView& view = painter.view_;
  view.frame.end_column = right;
  painter.bevel(view.frame);
  const int x = view.frame.column + 8;
  painter.background(x, view.frame.row - view.title_height / 2, view.title_width,
                     view.title_height);
  yugtext(painter.area_, x, view.frame.row + view.title_height / 2,
          label_text(Label::layout_columns));
}

Result<std::string> summary_title(BreakLine line) {
  const bool before = TRY(line.location()) == Location::before;
  const Definition owner = TRY(line.owner()).as<Definition>();
  if (!owner) return std::string{label_text(before ? Label::before_report : Label::after_report)};
  std::string title{label_text(before ? Label::break_before : Label::break_after)};
  return title + ' ' + TRY(column_label(owner));
}

/// The options of a break line, as "Options: Summarize/Overline".
Result<std::string> badge_text(BreakLine line) {
  std::string text = std::string{label_text(Label::break_options)} + ": ";
  const auto add = [&](Label label) {
    const std::string_view word = label_text(label);
    if (text.size() + word.size() + 1 < kLongestBadge) (text += word) += '/';
  };
  if (TRY(line.summarize())) add(Label::summarize);
  if (TRY(line.suppress())) add(Label::suppress);
  constexpr Label kOptions[] = {Label::overline,         Label::double_overline, Label::underline,
                                Label::double_underline, Label::skip_line,       Label::new_page};
  for (int i = 0; i < 6; ++i) {
    if (TRY(line.get_option(static_cast<LineOption>(i)))) add(kOptions[i]);
  }
  text.pop_back();
  return text;
}

Status draw_summary_box(const Painter& painter, ReportBox& box, int right) {
  const LayoutView& view = painter.view_;
  const int gap = view.column_gap;
  const int title_height = view.title_height;
  box.end_column = right;
  painter.bevel(box);
  const BreakLine line = box.owner->object.as<BreakLine>();
  const std::string title = TRY(summary_title(line));
  const TextSize title_size = wugtxsz(painter.area_, title);
  box.end_column = std::max(box.end_column, box.column + title_size.width + 2 * gap);
  painter.background(box.column + gap, box.row - title_height / 2, title_size.width, title_height);
  yugtext(painter.area_, box.column + gap, box.row + title_height / 2, title);

  const std::string badge = TRY(badge_text(line));
  const TextSize badge_size = wugtxsz(painter.area_, badge);
  int badge_width = (box.end_column - box.column) - 4 * gap;
  if (badge_size.width > badge_width) {
    badge_width = badge_size.width + 2 * gap;
    box.end_column = box.column + badge_size.width + 4 * gap;
  } else {
    badge_width += 2 * gap;
  }
  const int top = box.row + title_height;
  painter.bevel(box.column + gap, top, box.column + gap + badge_width - 1,
                top + view.box_height - 1);
  const int text_height = badge_size.ascent + badge_size.descent;
  yugtext(painter.area_, box.column + 2 * gap,
          box.row + view.box_height + title_height - (view.box_height - text_height) / 2, badge);
  return Status::ok;
}

Status draw(LayoutView& view, Control* area) {
  const Painter painter{view, area};
  int right = yuginfo(area).width - 4;
  for (const ReportBox* box = view.column_boxes; box; box = box->next) {
    TRY(draw_column_box(painter, *box));
    right = std::max(right, box->end_column);
  }
  for (const ReportBox* box = view.line_boxes; box; box = box->next) {
    draw_line_box(painter, *box);
    right = std::max(right, box->end_column);
  }
  right += view.column_gap;
  draw_selection(painter);
  draw_target(painter);
  draw_frame(painter, right);

  int lowest = view.frame.end_row;
  for (ReportBox* box = view.summary_boxes; box; box = box->next) {
    TRY(draw_summary_box(painter, *box, right));
    lowest = std::max(lowest, box->end_row);
  }
  view.vertical.maximum = lowest + view.row_gap;
  view.horizontal.maximum = right + view.column_gap;
  return Status::ok;
}

/// A word and numbers after it, as the trace writes them.
std::string numbered(std::string text, std::initializer_list<int> numbers) {
  for (const int number : numbers) (text += ' ') += std::to_string(number);
  return text;
}

/// The picture as lines of text, for a display context that traces the window.
class Trace {
 public:
  Trace(LayoutView& view, TraceWriter* write) : view_(view), write_(write) {}

  Status run() {
    write_("LAYOUT START");
    write_("TOP BOXES:");
    int right = view_.area ? yuginfo(view_.area).width - 4 : 0;
    for (const ReportBox* box = view_.column_boxes; box; box = box->next) {
      describe(*box, TRY(column_label(box->owner->object.as<Definition>())));
      right = std::max(right, box->end_column);
    }
    write_("SUM BOXES:");
    int line_right = view_.area ? yuginfo(view_.area).width - 4 : 0;
    for (const ReportBox* box = view_.line_boxes; box; box = box->next) {
      describe(*box, box->owner->element ? element_label(*box->owner->element) : std::string{});
      right = std::max(right, box->end_column);
      line_right = std::max(line_right, box->end_column);
    }
    write_("SUMMARY BOXES:");
    int lowest = view_.frame.end_row;
    for (const ReportBox* box = view_.summary_boxes; box; box = box->next) {
      ReportBox shown = *box;
      shown.end_column = line_right + view_.column_gap;
      write_(numbered("DRAWBEVEL:", {shown.column, shown.row, shown.end_column - shown.column + 1,
                                     shown.end_row - shown.row + 1}));
      write_("STRING: " + TRY(badge_text(box->owner->object.as<BreakLine>())));
      lowest = std::max(lowest, box->end_row);
    }
    view_.vertical.maximum = lowest + view_.row_gap;
    view_.horizontal.maximum = right + 2 * view_.column_gap;
    write_("LAYOUT END");
    return Status::ok;
  }

 private:
  void describe(const ReportBox& box, std::string_view label) const {
    const GraphicsState state = view_.area ? yugstat(view_.area) : GraphicsState{};
    const int right = state.origin_x + static_cast<int>(view_.horizontal.page) - 1;
    const int bottom = state.origin_y + static_cast<int>(view_.vertical.page) - 1;
    write_(numbered("CLIPPED: " + std::to_string(state.origin_x) + ' ',
                    {state.origin_y, right, bottom}));
    write_(numbered("DRAWBEVEL:", {box.column, box.row, box.end_column - box.column + 1,
                                   box.end_row - box.row + 1}));
    write_("STRING: " + std::string{label});
  }

  LayoutView& view_;
  TraceWriter* write_;
};

}  // namespace

void layout_bd_exit(HostWindow*, TraceWriter* write, Window* window) {
  if (!window || !window->data) return;
  // A break line whose options cannot be read ends the trace where it stands.
  ignore(Trace{data_of<LayoutView>(*window), write}.run());
}

void repdraw(Control* area, Window* window) {
  if (!window || !window->data || !area) return;
  // A break line whose options cannot be read leaves the rest of the picture undrawn.
  ignore(draw(data_of<LayoutView>(*window), area));
  yugclip(area, nullptr);
}

/// The bevel of a rectangle given by its corner and size; nothing here draws with it.
void drawBevel(Control* area, int x, int y, int width, int height) {
  LayoutView view;
  Painter{view, area}.bevel(x, y, x + width - 1, y + height - 1);
}

/// The length of what an entry holds between its leading and its trailing blanks and underscores.
int getlength(const Field& field, int& first, int& last) {
  const std::string& text = field.text();
  const int length = static_cast<int>(text.size());
  const auto is_padding = [&](int i) { return text[i] == ' ' || text[i] == '_'; };
  first = 0;
  while (first < length && is_padding(first)) ++first;
  last = length - 1;
  while (last > 0 && is_padding(last)) --last;
  return first > last ? 0 : last - first + 1;
}

}  // namespace vyx::winmod
