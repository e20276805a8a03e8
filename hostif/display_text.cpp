// Decoding UTF-8, and the columns that its characters take.
#include "hostif/display_text.h"

#include <algorithm>
#include <span>

#include "hostif/fields.h"

namespace vyx {
namespace {

// One past the highest Unicode code point, so no decoded character can equal it; `decode` also
// uses it as its upper bound.
constexpr char32_t kStrayByte = 0x110000;

struct Character {
  char32_t code;
  std::size_t bytes;
};

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Combining marks, joiners and variation selectors.
constexpr CodeRange kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},  {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0900, 0x0902}, {0x093C, 0x093C}, {0x0941, 0x0948},  {0x094D, 0x094D}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1160, 0x11FF},  {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2060, 0x2064}, {0x20D0, 0x20FF},  {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF}};

// East Asian scripts and pictographs.
constexpr CodeRange kDoubleWidth[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2614, 0x2615},   {0x26A1, 0x26A1},
    {0x2705, 0x2705},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x2B50, 0x2B50},
    {0x2E80, 0x303E},   {0x3041, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE6F},   {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1FAFF}, {0x20000, 0x3FFFD}};

// Besides the C0 and C1 controls: line separators, and what turns the direction of a line.
constexpr CodeRange kControls[] = {{0x00, 0x1F}, {0x7F, 0x9F}, {0x2028, 0x202E}, {0x2066, 0x2069}};

// The ranges must be sorted and must not overlap: the search finds the first range that ends at or
// after the code, and only that one can hold it.
bool among(std::span<const CodeRange> ranges, char32_t code) {
  const auto range = std::ranges::lower_bound(ranges, code, {}, &CodeRange::last);
  return range != ranges.end() && range->first <= code;
}

bool continues_character(char byte) { return (byte & 0xC0) == 0x80; }

// Where this holds, bytes and columns are the same number, which the shortcuts of the callers rely
// on. Bytes of 0x80 and above fail whether `char` is signed or not.
bool is_plain(std::string_view text) {
  bool plain = true;
  for (const char byte : text) plain &= byte >= ' ' && byte <= '~';
  return plain;
}

// Needs a text that is not empty. Any malformed sequence gives up just its first byte, so callers
// always move on and try again at the next one.
Character decode(std::string_view text) {
  constexpr char32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  constexpr Character kStray{kStrayByte, 1};
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return {lead, 1};

  const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC0 || lead > 0xF4 || text.size() < bytes) return kStray;
  // The shift leaves the payload bits of the lead byte: E2 82 AC has three bytes, so the mask is
  // 0x0F and the code grows from 0x2 to 0x82 to 0x20AC.
  char32_t code = lead & (0x7F >> bytes);
  for (const char byte : text.substr(1, bytes - 1)) {
    if (!continues_character(byte)) return kStray;
    code = code << 6 | (byte & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Refuses a code written with more bytes than it needs, such as C0 80 for zero, as well as
  // surrogates and codes beyond Unicode.
  if (code < kLowestOfLength[bytes] || code >= kStrayByte || surrogate) return kStray;
  return {code, bytes};
}

// Stray bytes and control characters are in neither table and so take one column, the width of
// what `printable` puts in their place.
int columns_of(char32_t code) {
  if (code < kZeroWidth[0].first) return 1;
  return among(kZeroWidth, code) ? 0 : among(kDoubleWidth, code) ? 2 : 1;
}

}  // namespace

Glyph first_glyph(std::string_view text) {
  const Character base = decode(text);
  Glyph glyph{base.bytes, columns_of(base.code)};
  while (glyph.bytes < text.size()) {
    const Character next = decode(text.substr(glyph.bytes));
    // A stray byte has one column, so it ends the glyph too.
    if (columns_of(next.code) != 0) break;
    glyph.bytes += next.bytes;
  }
  return glyph;
}

int display_width(std::string_view text) {
  if (is_plain(text)) return static_cast<int>(text.size());
  int columns = 0;
  while (!text.empty()) {
    const Glyph glyph = first_glyph(text);
    columns += glyph.columns;
    text.remove_prefix(glyph.bytes);
  }
  return columns;
}

std::string_view cut_to_width(std::string_view text, int columns) {
  // Only the part that is kept and the byte after it matter: a long text is cut line by line.
  const std::size_t kept = std::max(columns, 0);
  // The extra byte shows whether a combining mark follows the last kept character. For "e" and
  // U+0301 cut to one column it is not plain, and the loop below keeps all three bytes.
  if (is_plain(text.substr(0, kept + 1))) return text.substr(0, kept);
  std::size_t end = 0;
  while (end < text.size()) {
    const Glyph glyph = first_glyph(text.substr(end));
    columns -= glyph.columns;
    // A wide glyph that would straddle the edge is left out whole: two of them cut to three
    // columns leave one, two columns wide.
    if (columns < 0) break;
    end += glyph.bytes;
  }
  return text.substr(0, end);
}

std::string_view cut_to_bytes(std::string_view text, std::size_t bytes) {
  // Past this line `text[bytes]` exists, and the cut can move back until that byte begins a
  // character.
  if (text.size() <= bytes) return text;
  while (bytes > 0 && continues_character(text[bytes])) --bytes;
  return text.substr(0, bytes);
}

std::string printable(std::string_view text) {
  if (is_plain(text)) return std::string{text};
  std::string result;
  while (!text.empty()) {
    const auto [code, bytes] = decode(text);
    result += code == kStrayByte ? "?" : among(kControls, code) ? " " : text.substr(0, bytes);
    text.remove_prefix(bytes);
  }
  return result;
}

std::string fitted(std::string_view text, int columns) {
  std::string result = printable(cut_to_width(text, columns));
  // Blanks also fill the column that a wide glyph left free at the cut.
  result.append(std::max(columns - display_width(result), 0), ' ');
  return result;
}

std::string columns_of(std::string_view text, int skipped, int columns) {
  if (columns <= 0) return {};
  while (skipped > 0 && !text.empty()) {
    const Glyph glyph = first_glyph(text);
    text.remove_prefix(glyph.bytes);
    skipped -= glyph.columns;
  }
  // Skipping one column of a wide glyph removes it whole and leaves `skipped` at -1; a blank then
  // stands for its second half, so later columns keep their places.
  const int half = skipped < 0 ? 1 : 0;
  const std::string_view kept = cut_to_width(text, columns - half);
  return std::string(half, ' ').append(kept).append(columns - half - display_width(kept), ' ');
}

std::string centred(std::string_view text, int columns) {
  text = trimmed(text);
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // An odd remainder goes to the right: two columns centred in five get a margin of one before and
  // two after. A text that is too wide gets none and is cut.
  const int margin = std::max((columns - display_width(text)) / 2, 0);
  return columns_of(std::string(margin, ' ').append(text), 0, columns);
}

// The lines are views into the given text, which must outlive them. An empty text still gives one
// empty line.
std::vector<std::string_view> wrapped(std::string_view text, int columns) {
  std::vector<std::string_view> lines;
  text = trimmed(text);
  do {
    std::size_t end = cut_to_width(text, columns).size();
    if (end < text.size()) {
      // The search includes the byte at `end`, so a word that just fits stays: "ab cd ef" in five
      // columns gives "ab cd" and "ef".
      const std::size_t blank = text.rfind(' ', end);
      // A blank before the first word is no place to break, as the line would be empty.
      if (blank != text.npos && blank > text.find_first_not_of(' ')) end = blank;
      // Takes at least one glyph, even one wider than the line, or the loop would never end.
      end = std::max(end, first_glyph(text).bytes);
    }
    lines.push_back(trimmed(text.substr(0, end)));
    text.remove_prefix(std::min(text.find_first_not_of(' ', end), text.size()));
  } while (!text.empty());
  return lines;
}

}  // namespace vyx
