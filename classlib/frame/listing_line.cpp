// The listing line.
#include "classlib/frame/listing_line.h"

#include <algorithm>

#include "hostif/display_text.h"

namespace vyx::classlib {
namespace {

constexpr int kNarrowestLine = 3;
constexpr int kSmallestBuffer = 256;

std::size_t room(const ListingLine& line) { return line.target.width - line.buffer.length; }

void append(ListingLine& line, std::string_view text) {
  line.buffer.length += text.copy(&line.buffer.text[line.buffer.length], text.size());
}

/// A line ends with a whole character, and not with a quote: that would part it from its double or
/// from its suffix, and the text would not parse back.
std::string_view first_line_of(std::string_view piece, int width) {
  const std::string_view whole_characters = cut_to_bytes(piece, width);
  const std::size_t end = whole_characters.find_last_not_of("'\"") + 1;
  return piece.substr(0, end > 0 ? end : width);
}

}  // namespace

Status initline(Pool& pool, ListingLine& line, ListingTarget target) {
  target.width = std::max(target.width, kNarrowestLine);
  line.pool = &pool;
  line.target = target;
  TRY(line.buffer.reserve(pool, std::max(kSmallestBuffer, target.width) + 1));
  std::fill_n(line.buffer.text, line.buffer.capacity, ' ');
  line.buffer.length = 0;
  return Status::ok;
}

int writeln(ListingLine& line) {
  const ListingTarget& target = line.target;
  const auto length = static_cast<int>(std::exchange(line.buffer.length, 0));
  return target.writer(target.first, line.buffer.text, target.width, length, target.last);
}

void writeln(ListingLine& line, std::string_view piece) {
  if (piece.size() > room(line)) writeln(line);
  while (std::ssize(piece) > line.target.width) {
    const std::string_view start = first_line_of(piece, line.target.width);
    append(line, start);
    writeln(line);
    piece.remove_prefix(start.size());
  }
  append(line, piece);
}

void write_blank(ListingLine& line) {
  if (room(line) > 0) append(line, " ");
}

Status listhdrs(ListingLine& line, HeaderList headers) {
  for (int position = TRY(headers.num_items()); position >= 1; --position) {
    const std::string_view text = TRY(TRY(headers.item_at(position)).text());
    writeln(line, '"' + doubled(text, '"') + "\" ");
  }
  return Status::ok;
}

std::string doubled(std::string_view text, char quote) {
  std::string result;
  for (const char c : text) result.append(c == quote ? 2 : 1, c);
  return result;
}

std::string statement_name(std::string_view name, bool literal) {
  return literal ? '\'' + doubled(name, '\'') + "'n" : std::string{name};
}

}  // namespace vyx::classlib
