// The listing line.
#include "classlib/frame/listing_line.h"

#include <algorithm>

#include "hostif/display_text.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib {
namespace {

constexpr int kNarrowestLine = 3;
constexpr int kSmallestBuffer = 256;

/// What is left of the width; nothing on a line that a piece too long to part has made longer.
std::size_t room(const ListingLine& line) {
  return static_cast<std::size_t>(
      std::max<std::int64_t>(line.target.width - line.buffer.length, 0));
}

void append(ListingLine& line, std::string_view text) {
  line.buffer.length += text.copy(&line.buffer.text[line.buffer.length], text.size());
}

/// Where a piece may be parted between lines. Only a quoted text may be, and only where the ends of
/// its lines, which are no part of it, leave it as it was: after a character of its own or after a
/// quote and its double, never after the opening quote, between a quote and its double, after the
/// closing quote (which would part it from its suffix) or within a character of several bytes.
class Parting {
 public:
  explicit Parting(char quote = 0) : quote_{quote} {}

  /// The longest start of the piece that may end a line and holds no more than `width` bytes; when
  /// there is none, the shortest one that may, and when there is none at all, the whole piece. The
  /// state moves on past what is answered.
  std::size_t first_line(std::string_view piece, std::size_t width) {
    Parting state = *this, best_state = *this;
    std::size_t best = 0;
    for (std::size_t at = 0; at < piece.size(); ++at) {
      state.take(piece[at]);
      if (!state.may_part_before(at + 1 < piece.size() ? piece[at + 1] : '\0')) continue;
      if (best > 0 && at + 1 > width) break;
      best = at + 1;
      best_state = state;
      if (at + 1 >= width) break;
    }
    if (best == 0) return piece.size();
    *this = best_state;
    return best;
  }

 private:
  enum class Place { outside, opened, inside, quote_seen };

  void take(char c) {
    switch (place_) {
      case Place::outside:
        if (c == '\'' || c == '"') quote_ = c, place_ = Place::opened;
        break;
      case Place::opened:
      case Place::inside: place_ = c == quote_ ? Place::quote_seen : Place::inside; break;
      case Place::quote_seen: place_ = c == quote_ ? Place::inside : Place::outside; break;
    }
  }

  bool may_part_before(char next) const {
    constexpr auto continues_character = [](char c) { return (c & 0xC0) == 0x80; };
    return place_ == Place::inside && !continues_character(next);
  }

  char quote_;
  Place place_ = quote_ != 0 ? Place::inside : Place::outside;
};

/// Room for a piece that cannot be parted, on a line longer than the target's.
bool make_room(ListingLine& line, std::size_t more) {
  ManagedString& buffer = line.buffer;
  const auto wanted = static_cast<std::int64_t>(buffer.length + more + 1);
  if (wanted <= buffer.capacity) return true;
  const Result<char*> block = line.pool->make<char>(static_cast<std::size_t>(wanted));
  if (failed(block)) return false;
  std::copy_n(buffer.text, buffer.length, *block);
  std::fill_n(*block + buffer.length, wanted - buffer.length, ' ');
  const std::int64_t length = buffer.length;
  buffer.release(*line.pool);
  buffer = {.capacity = wanted, .length = length, .text = *block};
  return true;
}

/// Appends as much of the text as the buffer can be made to hold, which is all of it unless memory
/// runs out; answers how much.
std::size_t put(ListingLine& line, std::string_view text) {
  if (!make_room(line, text.size())) {
    text = text.substr(0, static_cast<std::size_t>(line.buffer.capacity - line.buffer.length - 1));
  }
  append(line, text);
  return text.size();
}

void write_piece(ListingLine& line, std::string_view piece, Parting parting) {
  if (piece.size() > room(line) && !line.buffer.empty()) writeln(line);
  const auto width = static_cast<std::size_t>(line.target.width);
  for (;;) {
    const std::size_t end = piece.size() > width ? parting.first_line(piece, width) : piece.size();
    piece.remove_prefix(put(line, piece.substr(0, end)));
    if (piece.empty()) return;
    writeln(line);
  }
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

void writeln(ListingLine& line, std::string_view piece) { write_piece(line, piece, Parting{}); }

void write_quoted_text(ListingLine& line, std::string_view text, char quote) {
  write_piece(line, text, Parting{quote});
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

std::string statement_name(std::string_view name) {
  return znamver(name) ? '\'' + doubled(name, '\'') + "'n" : std::string{name};
}

}  // namespace vyx::classlib
