// Comparing, trimming, justifying and translating blank-padded texts.
#include "classlib/frame/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "hostif/services/kernel.h"

namespace vyx {
namespace {

// Works on texts byte by byte, answering positions and lengths as int, with -1 for a search that
// finds nothing. The comparisons share one template that takes its byte mapping as a parameter,
// and justifying builds on the trimmed length and the blank-padding move. In a double-byte session
// the case-insensitive comparisons, and the translations other than `printable`, go to separate
// routines, so a change to the single-byte path does not reach them. Nothing is remembered between
// calls; the comparison and translation tables come from the control block.
constexpr auto npos = std::string_view::npos;

/// The longest 64-bit number: its digits and a sign.
constexpr std::size_t kLongestNumber = std::numeric_limits<std::int64_t>::digits10 + 2;

int index_or_none(std::size_t index) { return index == npos ? -1 : static_cast<int>(index); }

unsigned char unchanged(unsigned char byte) { return byte; }
unsigned char folded(unsigned char byte) { return (*control_block().comparison)[byte]; }

// Past its end the shorter text reads as blanks, so "AB" and "AB  " give 0. Mapped bytes compare
// as unsigned, so 0x80 sorts above 0x7F. With `unchanged`, "ABC" against "ABD" answers -3.
template <unsigned char (*kMap)(unsigned char)>
int compare_padded(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const unsigned char left = kMap(i < a.size() ? a[i] : ' ');
    const unsigned char right = kMap(i < b.size() ? b[i] : ' ');
    const auto position = static_cast<int>(i + 1);
    if (left != right) return left > right ? position : -position;
  }
  return 0;
}

void translate_double_byte(Translation mode, std::string_view source, std::span<char> destination) {
  if (mode == Translation::to_host) return wzsxcch(source, destination);
  if (mode == Translation::from_host) return wzsxrch(source, destination);
  // The case routines change a text in place, so it has to be in the destination first.
  vzmp(source, destination);
  mode == Translation::upper ? wzstrup(destination) : wzstrlo(destination);
}

}  // namespace

int wzstcmn(std::string_view a, std::string_view b) {
  return double_byte_session() ? wzsxcmn(a, b) : compare_padded<folded>(a, b);
}

int wzstcom(std::string_view a, std::string_view b) { return compare_padded<unchanged>(a, b); }

bool wzsteqn(std::string_view a, std::string_view b) {
  // "AB" and "AB " are unequal here, though `wzstcmn` answers 0 for them. With equal lengths the
  // padding below never comes into play.
  if (a.size() != b.size()) return false;
  if (DoubleByteState* state = double_byte_session()) return wzsxeqn(a, b, state);
  return compare_padded<folded>(a, b) == 0;
}

int wzstrip(std::string_view text) {
  constexpr std::size_t kWord = 8;
  while (text.size() >= kWord && !std::memcmp(&text[text.size() - kWord], _B_ten, kWord)) {
    text.remove_suffix(kWord);
  }
  // The loop took blanks off eight at a time; this drops the rest. For an empty or all-blank text
  // the search gives npos, and npos + 1 wraps to 0.
  return static_cast<int>(text.find_last_not_of(' ') + 1);
}

int wzstlen(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

int wzstpos(std::string_view text, char byte) { return index_or_none(text.find(byte)); }

int wzstcsp(std::string_view text, std::string_view set) {
  return index_or_none(text.find_first_of(set));
}

bool vzabl(char byte, std::string_view buffer) { return buffer.find_first_not_of(byte) == npos; }

bool vzatl(std::int32_t value, std::string_view buffer) {
  // Bytes are widened as unsigned, so a value outside 0 to 255 matches none. An empty buffer
  // answers true.
  return std::ranges::all_of(buffer, [&](unsigned char byte) { return byte == value; });
}

void vzmp(std::string_view source, std::span<char> destination) {
  const std::size_t moved = std::min(source.size(), destination.size());
  if (moved) std::memmove(destination.data(), source.data(), moved);
  // Padding comes after the move, since it may overwrite bytes of an overlapping source.
  std::ranges::fill(destination.subspan(moved), ' ');
}

Status wzclchr(std::int64_t value, std::span<char> field) {
  char digits[kLongestNumber];
  const std::string_view text{digits, std::to_chars(digits, std::end(digits), value).ptr};
  // 42 in five bytes becomes three blanks and "42"; 12345 in three bytes becomes "***". An empty
  // field is too narrow for any number.
  const bool fits = text.size() <= field.size();
  std::ranges::fill(field, fits ? ' ' : '*');
  if (!fits) return Status::number_too_wide;
  std::ranges::copy(text, field.last(text.size()).begin());
  return Status::ok;
}

Extent wzstjls(std::span<char> field, char mode) {
  const std::string_view whole{field.data(), field.size()};
  const std::size_t first = whole.find_first_not_of(' ');
  if (first == npos) return {};
  const std::string_view text = whole.substr(first, wzstrip(whole) - first);
  const std::size_t spare = whole.size() - text.size();

  // For " ab    " the text has 2 bytes and `spare` is 5: 'L' gives offset 0, 'C' 2, 'R' 5, and
  // another mode keeps 1.
  std::size_t offset = first;
  if (mode == 'L' || mode == 'l') offset = 0;
  if (mode == 'R' || mode == 'r') offset = spare;
  if (mode == 'C' || mode == 'c') offset = spare / 2;
  vzmp(text, field.subspan(offset));
  // Blanked only after the move, because `text` is a view into this same field.
  std::ranges::fill(field.first(offset), ' ');
  return {static_cast<int>(offset), static_cast<int>(text.size())};
}

void wzstrnc(std::span<char> text, char new_byte, char old_byte) {
  std::ranges::replace(text, old_byte, new_byte);
}

int wzstrpq(std::span<char> quoted) {
  if (quoted.empty()) return 0;
  const char quote = std::exchange(quoted.front(), '\0');
  if (quoted.size() == 1) return -1;

  // With the closing quote gone, a quote just before it cannot pair with it in the loop.
  quoted.back() = '\0';
  int length = 0;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    // Writing stays at least one byte behind reading, so no unread byte is lost. The seven bytes
    // 'it''s' become it's, and the answer is 4.
    quoted[length++] = quoted[i];
    if (quoted[i] == quote && quoted[i + 1] == quote) ++i;
  }
  quoted[length] = '\0';
  return length;
}

Status wztxxlt(Translation mode, std::string_view source, std::span<char> destination) {
  // The mode indexes `by_mode` below, so one out of range is turned away before the destination is
  // touched.
  if (mode < Translation::to_host || mode > Translation::printable) return Status::bad_translation;
  if (double_byte_session() && mode != Translation::printable) {
    translate_double_byte(mode, source, destination.first(source.size()));
  } else {
    const ByteTable& table = *control_block().translation->by_mode[static_cast<int>(mode)];
    std::ranges::transform(source, destination.begin(),
                           [&](unsigned char byte) { return static_cast<char>(table[byte]); });
  }
  return Status::ok;
}

}  // namespace vyx
