// The keys of the line editor.
#include "host/screen/line_editor.h"

#include "hostif/display_text.h"

namespace vyx::host {

// Text is edited at at_, a byte offset that moves by whole glyphs, while widths are counted in
// screen columns. take turns a key into an insertion, an erasure or a move, and refuses an arrow
// at the edge before anything changes. The selection ends only after the switch, because insert
// and erase still look at it.
bool LineEditor::take(const Input& input) {
  if (input.key == Key::left && at_ == 0) return false;
  if (input.key == Key::right && at_ == text_.size()) return false;
  switch (input.key) {
    case Key::character: insert(input.text); break;
    case Key::backspace: erase(previous(), at_); break;
    case Key::delete_: erase(at_, next()); break;
    case Key::erase_line: erase(0, text_.size()); break;
    case Key::left: at_ = previous(); break;
    case Key::right: at_ = next(); break;
    case Key::home: at_ = 0; break;
    case Key::end: at_ = text_.size(); break;
    default: return false;
  }
  selected_ = false;
  return true;
}

void LineEditor::move_to(int column) {
  at_ = cut_to_width(text_, std::max(column - 1, 0)).size();
  selected_ = false;
}

void LineEditor::draw(const Surface& surface, Look look, std::string_view filler) const {
  const int column = 1 + display_width(std::string_view{text_}.substr(0, at_));
  // After a full text the cursor would stand a column too far: with 8 of 8 columns filled it would
  // be on 9, so it stays on 8.
  const int cursor = std::min(column, most_columns_);
  const int first = revealing(cursor, 1, surface.columns());
  surface.fill({1, 1, 1, surface.columns()}, look, filler);
  look.bold = selected_;
  surface.write({1, 2 - first}, text_, look);
  surface.set_cursor({1, cursor - first + 1});
}

std::size_t LineEditor::previous() const {
  std::size_t start = 0;
  // Glyphs differ in their number of bytes, so the one before the cursor is found by walking from
  // the start.
  for (std::size_t end = 0; end < at_; end += first_glyph(text_.substr(end)).bytes) start = end;
  return start;
}

std::size_t LineEditor::next() const {
  return at_ < text_.size() ? at_ + first_glyph(text_.substr(at_)).bytes : at_;
}

void LineEditor::insert(std::string_view character) {
  if (selected_) erase(0, text_.size());
  const auto fits = [&] { return display_width(text_ + std::string{character}) <= most_columns_; };
  if (!fits() && text_.starts_with(' ')) {  // a number that stands at the right grows to the left
    text_.erase(0, 1);
    at_ -= at_ > 0;
  }
  if (!fits()) return;
  text_.insert(at_, character);
  at_ += character.size();
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  // While the text is selected the range is ignored and the whole text goes.
  at_ = selected_ ? 0 : from;
  text_.erase(at_, selected_ ? text_.size() : to - from);
}

}  // namespace vyx::host
