// Routines on blank-padded texts, which both modules carry. None of them allocates.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/control_block.h"

namespace vyx {

inline constexpr char _B_ten[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
inline constexpr char _Z_twenty[20] = {};

/// Compares two texts as if both were padded with blanks, ignoring case. Answers 0, or the
/// position (from 1) of the first difference: negative when `a` sorts first.
int wzstcmn(std::string_view a, std::string_view b);

/// As `wzstcmn`, on the bytes themselves.
int wzstcom(std::string_view a, std::string_view b);

/// Whether two texts are equal, ignoring case. Trailing blanks count.
bool wzsteqn(std::string_view a, std::string_view b);

/// Whether two names are the same, ignoring case and trailing blanks.
inline bool same_name(std::string_view a, std::string_view b) { return wzstcmn(a, b) == 0; }

/// Orders names so that those that are the same name stand together.
struct NameOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return wzstcmn(a, b) < 0; }
};

/// The length without trailing blanks.
int wzstrip(std::string_view text);

/// The length of a NUL-terminated text; 0 for null.
int wzstlen(const char* text);

/// The index of the first such byte, or -1.
int wzstpos(std::string_view text, char byte);
inline int vyx_memchr(std::string_view buffer, char byte) { return wzstpos(buffer, byte); }

/// The index of the first byte that is in the set, or -1.
int wzstcsp(std::string_view text, std::string_view set);

/// Whether every byte is the given one.
bool vzabl(char byte, std::string_view buffer);

/// Whether every byte, taken as 0 to 255, equals the value.
bool vzatl(std::int32_t value, std::string_view buffer);

/// Moves a text into a field, cut or padded with blanks. The two may overlap.
void vzmp(std::string_view source, std::span<char> destination);

/// Writes a number right-aligned, or asterisks with `number_too_wide`.
Status wzclchr(std::int64_t value, std::span<char> field);

/// Where the text of a field stands, without the blanks around it.
struct Extent {
  int offset = 0;
  int length = 0;
  bool operator==(const Extent&) const = default;
};

/// Justifies a field in place: 'L', 'R' or 'C' in either case. Any other mode only measures.
Extent wzstjls(std::span<char> field, char mode);

/// Replaces every `old_byte`.
void wzstrnc(std::span<char> text, char new_byte, char old_byte);

/// Takes the quotes off a text in place, undoubling those inside, and ends it with NUL. Answers
/// its length, which is -1 for a lone quote.
int wzstrpq(std::span<char> quoted);

/// Translates `source` into `destination`, which is at least as long and may be the same.
Status wztxxlt(Translation mode, std::string_view source, std::span<char> destination);

}  // namespace vyx
