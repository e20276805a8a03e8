// Puts the text of a header together again from the pieces in which the page shows it.
#include "winmod/env/header_texts.h"

#include <algorithm>
#include <string>

#include "hostif/display_text.h"
#include "winmod/env/manager.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

bool are_expanding(char first, char last) {
  if (first == last) return std::string_view{"*+-.=_"}.find(first) != std::string_view::npos;
  return (first == '<' && last == '>') || (first == '>' && last == '<');
}

/// The piece without what stretched it over its columns, or else without the blanks around it.
std::string contracted(const std::string& shown) {
  if (shown.size() > 1 && are_expanding(shown.front(), shown.back())) {
    const std::size_t start = shown.find_first_not_of(shown.front());
    const std::size_t end = shown.find_last_not_of(shown.back()) + 1;
    return shown.front() + (start < end ? shown.substr(start, end - start) : "") + shown.back();
  }
  const std::size_t start = shown.find_first_not_of(' ');
  return start == std::string::npos ? " " : std::string{trimmed(shown).substr(start)};
}

/// The piece without the blanks that justified it. Those in the place of its own text stay.
std::string unjustified(std::string_view shown, const BoxOwner& owner) {
  shown.remove_prefix(
      std::min({shown.find_first_not_of(' '), shown.size(), std::size_t(owner.text_offset)}));
  return std::string{cut_to_width(shown, std::max(display_width(trimmed(shown)), owner.width))};
}

std::string piece_of(const ReportBox& box, const Field& line) {
  const std::string shown = line.text(box.column, box.end_column - box.column + 1);
  return box.owner->text_offset < 0 ? contracted(shown) : unjustified(shown, *box.owner);
}

std::string separator(Join join, char split) {
  if (join == Join::nothing) return {};
  return {join == Join::split_character ? split : ' '};
}

bool is_read_back(const ReportBox& box, const PageState& state) {
  return header_of(&box) && !(state.offset_only && box.owner->text_offset < 0);
}

/// Reads the header whose topmost piece is in `first`. Its further pieces begin in the same column;
/// any others repeat it under another ACROSS value.
Status read_header(const ReportBox& first, Pane& lines, const ReportWindowData& data) {
  const Header header = header_of(&first);
  std::string text;
  Join join = Join::nothing;
  bool modified = false;
  for (const ReportBox* box = &first; box; box = box->next) {
    if (header_of(box) != header || box->column != first.column) continue;
    const Field* line = lines.field_on(box->row);
    if (!line || !is_read_back(*box, *data.page_state)) continue;
    text += separator(std::exchange(join, box->owner->join), data.split) + piece_of(*box, *line);
    modified |= line->modified;
  }
  TRY(header.set_anchor(Header::kComplete));
  return modified ? header.set_text(text) : Status::ok;
}

}  // namespace

Status repwtxt(ReportWindowData& data) {
  Window* window = repwpk(WindowId::report);
  if (!window || !data.columns || !data.page_state->options.headed() || data.named) {
    return Status::ok;
  }
  Pane& lines = header_pane(*window);
  if (std::ranges::none_of(lines.fields, &Field::modified) || has_stack_in_error()) {
    return Status::ok;
  }
  TRY(data.columns.apply(Method::reset_text_anchor));
  for (const ReportBox* box = window->boxes; box; box = box->next) {
    if (!is_read_back(*box, *data.page_state)) continue;
    const Header header = header_of(box);
    if (TRY(header.anchor()) == Header::kComplete || TRY(header.text()).empty()) continue;
    TRY(read_header(*box, lines, data));
  }
  for (Field& line : lines.fields) line.modified = false;
  return Status::ok;
}

}  // namespace vyx::winmod
