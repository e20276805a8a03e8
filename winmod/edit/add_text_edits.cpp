// The edit handler of ADD TEXT: a header over columns or a text of a LINE statement, which it
// changes in place or hands to REPORT LAYOUT as a new item.
#include <string>

#include "winmod/env/dialog.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

/// The header texts of the selected bracket, joined as the header lines are.
Status fill_from_headers(Window& window, const LayoutView& view) {
  const Definition item = view.selected_column();
  if (!item || !item.has_headers()) return Status::ok;
  Field& field = entry(window, Label::ask_text);
  std::string text(static_cast<std::size_t>(field.width()), ' ');
  const int length = TRY(item.export_headers(text, report_block().split));
  field.set_text(std::string_view{text}.substr(0, static_cast<std::size_t>(std::max(length, 0))));
  return Status::ok;
}

/// The boxes of the REPORT window that show the bracket's headers no longer depend on them.
Status release_report_boxes(Definition item) {
  for (ReportBox* box = report_window().boxes; box; box = box->next) {
    const Header header = box->owner ? box->owner->object.as<Header>() : Header{};
    if (!header || TRY(header.owner()) != item) continue;
    ignore(header.rem_dep_box(box));
    box->owner->object = {};
  }
  return Status::ok;
}

Status give_text(LineElement& element, std::string_view text) {
  Pool& pool = *report_data().state_pool;
  if (element.length != static_cast<int>(text.size())) {
    pool.free(element.text, static_cast<std::size_t>(element.length));
    element.text = TRY(pool.make<char>(text.size()));
    element.length = static_cast<int>(text.size());
  }
  text.copy(element.text, text.size());
  element.width = element.length;
  return Status::ok;
}

Status change_selected(const LayoutView& view, std::string_view text) {
  if (view.targets_columns()) {
    const Definition item = view.selected_column();
    if (!item) return Status::ok;
    TRY(release_report_boxes(item));
    TRY(item.delete_headers());
    return item.add_text(text);
  }
  LineElement* element = view.selected_element();
  return element ? give_text(*element, text) : Status::ok;
}

/// A bracket that carries the text as its header, or a text element of a LINE statement.
Result<void*> new_item(const LayoutView& view, std::string_view text) {
  ReportWindowData& report = report_data();
  if (view.targets_columns()) {
    const Definition item = TRY(report.columns.add_new("(", named(Attr::usage, Usage::bracket),
                                                       named(Attr::placement, Placement::after),
                                                       named(Attr::new_spacing, report.spacing)));
    TRY(item.add_text(text));
    return item.raw();
  }
  LineElement* element = TRY(report.state_pool->make<LineElement>());
  element->kind = ElementKind::string;
  TRY(give_text(*element, text));
  return element;
}

NextWindow end(Window& window, HandlerContext context) {
  Window* layout = repwpk(WindowId::layout);
  if (!layout) return &window;
  LayoutView& view = data_of<LayoutView>(*layout);
  const std::string text = entry_text(window, Label::ask_text);
  if (text.find_first_not_of(" _") == std::string::npos)
    return with_code(layout, Command::none), &window;

  if (layout->code == Command::define) {
    TRY(change_selected(view, text));
    layout->code = Command::redraw;
  } else {
    AddedItem* node = TRY(report_data().state_pool->make<AddedItem>());
    node->item = TRY(new_item(view, text));
    view.chain = node;
    layout->code = Command::add;
    layout = go_on_with(TRY(layout->edit_handler(*layout, nullptr)));
  }
  TRY(poke_command(*layout, layout->code, context));
  return &window;
}

}  // namespace

/// The edit handler of ADD TEXT.
NextWindow edtdtxt(Window& window, HandlerContext context) {
  if (window.code == Command::define) {
    if (const LayoutView* view = layout_view()) TRY(fill_from_headers(window, *view));
    return &window;
  }
  return window.code == Command::end ? end(window, context) : &window;
}

}  // namespace vyx::winmod
