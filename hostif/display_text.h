// UTF-8 text as a terminal shows it: its width in columns, and cutting and cleaning it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

/// The first character of a text, with the combining marks that belong to it.
struct Glyph {
  std::size_t bytes;
  int columns;
};

/// The text must not be empty. A control character or a stray byte takes one column.
Glyph first_glyph(std::string_view text);

int display_width(std::string_view text);

/// The longest start of the text that fits into so many columns.
std::string_view cut_to_width(std::string_view text, int columns);

/// The longest start of the text that fits into so many bytes and ends with a whole character.
std::string_view cut_to_bytes(std::string_view text, std::size_t bytes);

/// The text with a blank for each control character and "?" for each byte that is not UTF-8. Its
/// width stays the same.
std::string printable(std::string_view text);

/// The printable text, cut or padded with blanks to exactly so many columns.
std::string fitted(std::string_view text, int columns);

/// Exactly so many columns of the text, after skipping some. Blanks stand for what lies beyond its
/// end, and for half of a wide character.
std::string columns_of(std::string_view text, int skipped, int columns);

/// The text without the blanks around it, in the middle of so many columns.
std::string centred(std::string_view text, int columns);

/// The text in lines of at most so many columns, broken at blanks where it has them.
std::vector<std::string_view> wrapped(std::string_view text, int columns);

}  // namespace vyx
