// A column's header texts, which its list holds last first, and its styles.
#include <algorithm>
#include <string>

#include "classlib/model/definition/definition.h"
#include "hostif/display_text.h"
#include "hostif/report_box.h"
#include "hostif/services/kernel.h"

namespace vyx::classlib::definition {
namespace {

constexpr std::string_view kEllipsis = "...";

// Both add_text and replace_headers make their headers here. The column becomes the owner of the
// header, and its list adopts it at the given position.
Status add_header(ColumnCall call, int position) {
  const Header header = TRY(call.object.manager().make<Header>(
      named(Attr::text, call.at<0>(Definition::kHeaderText)), named(Attr::owner, call.object)));
  return call.self.headers.adopt(header, position);
}

// Walks from the highest position down to 1 to undo the reversed storage. A list that holds "C",
// "B", "A" gives "A*B*C" with the separator '*'; no separator follows the last text, and an empty
// list gives an empty string.
Result<std::string> joined_texts(HeaderList headers, char separator) {
  std::string joined;
  for (int position = TRY(headers.num_items()); position >= 1; --position) {
    joined += TRY(TRY(headers.item_at(position)).text());
    if (position > 1) joined += separator;
  }
  return joined;
}

/// The width of the widest piece that ends with the separator.
int widest_piece(std::string_view text, char separator) {
  int widest = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // In a double-byte session a byte that equals the separator ends a piece only if wzsxoff
    // accepts its offset.
    if (text[at] != separator || (double_byte_session() && !wzsxoff(text, at))) continue;
    widest = std::max(widest, display_width(text.substr(start, at - start)));
    start = at + 1;
  }
  // Text after the last separator is not measured, so a text without a separator gives 0.
  // wanted_width relies on that 0 to try its next measure.
  return widest;
}

/// The width that a header asks for: that of its lines but the last, or else of its words.
int wanted_width(std::string_view text, char split) {
  if (const int line = widest_piece(text, split)) return line;
  // The added blank closes the last word, which would otherwise not count. With the split
  // character '*', "Net sales*Total" has already returned 9 for its first line, while "Total
  // sales" gets here and gives 5. A text of blanks alone has no word and falls through to its full
  // width.
  if (const int word = widest_piece(std::string{text} + ' ', ' ')) return word;
  return display_width(text);
}

}  // namespace

Status add_text(ColumnCall call) {
  const Args options = call.from(1);
  if (options.named<bool>(Attr::only_if_none) && has_headers(call)) return Status::ok;
  // Position 1 makes the new text the last one in reading order; append puts it at the far end of
  // the list, where it is read first.
  return add_header(call, options.named<bool>(Attr::append) ? kAtEnd : 1);
}

/// The first header stays, so that the boxes that show it keep their owner.
Status replace_headers(ColumnCall call) {
  if (!has_headers(call)) return add_header(call, kAtEnd);
  const HeaderList headers = call.self.headers;
  TRY(TRY(headers.item_at(1)).set_text(call.at<0>(Definition::kHeaderText)));
  // Going downwards keeps the positions still to be visited unchanged by each removal: of three
  // headers, 3 goes and then 2. Each header leaves the list before it is destroyed, so the list
  // does not hold a destroyed one.
  for (int position = TRY(headers.num_items()); position > 1; --position) {
    const Header dropped = TRY(headers.item_at(position));
    TRY(headers.remove_at(position));
    TRY(dropped.destroy());
  }
  return Status::ok;
}

Status delete_headers(ColumnCall call) { return call.self.headers.delete_items(); }

Status export_headers(ColumnCall call) {
  const auto [buffer, given_capacity, separator] = call.positional(Definition::kExportHeaders);
  // A negative capacity counts as 0, since it would turn into a huge number as std::size_t.
  const std::size_t capacity = std::max(given_capacity, 0);
  std::string text = TRY(joined_texts(call.self.headers, separator));
  if (text.size() > capacity) {
    // A text that is cut leaves the last position free.
    const std::size_t room = capacity > 0 ? capacity - 1 : 0;
    const std::string_view dots = kEllipsis.substr(0, room);
    // With a capacity of 10 and a text of 14 bytes, room is 9, the dots take 3 and the text is cut
    // to 6 bytes. With a capacity of 3, room is 2 and only two dots are left.
    text.resize(cut_to_bytes(text, room - dots.size()).size());
    text += dots;
  }
  // The copy adds no terminator, and a text that fits exactly fills the buffer, so the caller has
  // to go by the length answered in item 1.
  return call.answer(1, static_cast<int>(text.copy(buffer, capacity)));
}

/// Serves `dummy_trim_headers` too.
Status trim_headers(ColumnCall call) { return call.self.headers.forward(call.selector, call); }

Status enumerate_headers(ColumnCall call) {
  int counter = call.at<0>(Definition::kEnumerateHeaders);
  // The counter is raised before use: starting from 4, three headers get 5, 6 and 7. The answer is
  // 7, from which the next column can go on.
  TRY(for_each(call.self.headers, [&](Header header) { return header.set_sequence(++counter); }));
  return call.answer(0, counter);
}

Status reset_text_anchor(ColumnCall call) {
  return call.self.headers.apply(Method::set, named(Attr::anchor, 0));
}

Status reset_box_owner(ColumnCall call) {
  auto* box = call.at<0>(Definition::kResetBoxOwner);
  return for_each(call.self.headers, [&](Header header) {
    if (!box->owner || box->owner->object != header) return Status::ok;
    TRY(header.rem_dep_box(box));
    // Clears both directions of the link, the box's pointer and the object in the record it
    // pointed to. The remaining headers then find no owner and skip the box.
    std::exchange(box->owner, nullptr)->object = {};
    return Status::ok;
  });
}

Status resolve_cwidth_for_headers(ColumnCall call) {
  const auto [split, by_display_width] = call.positional(Definition::kResolveCwidthForHeaders);
  // A reference to the column's own width, which the headers can only widen.
  int& width = call.self.width;
  return for_each(call.self.headers, [&](Header header) {
    const std::string_view text = TRY(header.text());
    if (!by_display_width) {
      width = std::max(width, wanted_width(text, split));
    } else if (double_byte_session() && call.self.width_from_variable) {
      width = std::max(width, wzsxmcl(text));
    }
    return Status::ok;
  });
}

Status extract_style_overrides(ColumnCall call) {
  for (const Style style : {call.self.column_style, call.self.header_style}) {
    if (style) TRY(style.extract_overrides(call.at<0>(Definition::kExtractStyleOverrides)));
  }
  return Status::ok;
}

}  // namespace vyx::classlib::definition
