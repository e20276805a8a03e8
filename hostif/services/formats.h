// Formats, which turn values into text, and informats, which read them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hostif/codes.h"
#include "hostif/services/libraries.h"
#include "hostif/services/supervisor.h"

namespace vyx {

/// A format as it is written: NAMEw.d
struct FormatParts {
  static constexpr int kNotGiven = -1;

  std::string name;  // in upper case, with its "$"; empty for a plain w.d
  int width = kNotGiven;
  int decimals = kNotGiven;
};

/// Splits a format text. The period may be left out, and blanks around the text are ignored.
inline constexpr Service<Vector::tokenizer, 120, FormatParts(std::string_view)> zspltfm;

enum class FormatKind : char { format = 'F', informat = 'I' };

/// The positive reference of a format, plus the decimals that it is to show.
using FormatCode = std::int64_t;

struct FormatInfo {
  FormatCode reference = 0;
  int default_width = 0;  // 0 for a format that is as wide as its value
  int default_decimals = 0;
  ValueType type = ValueType::unknown;
  bool user_defined = false;
};

/// Looks a name up, in any case and with any padding: among the host's own formats, then among the
/// user formats of WORK and of the other libraries. Fails with `no_such_format`.
inline constexpr SupervisorService<160, Result<FormatInfo>(std::string_view name, FormatKind)>
    xfrname;

inline constexpr MemberType kNumberFormatType = "FORMAT";
inline constexpr MemberType kTextFormatType = "FORMATC";

/// One range of a user format. An empty bound is open.
struct FormatRange {
  using Bound = std::variant<std::monostate, double, std::string_view>;

  Bound start;
  Bound end;
  std::string_view label;
};

/// The ranges of a user format of one library; their texts last as long as the host. Fails with
/// `no_such_format`.
inline constexpr SupervisorService<169, Result<std::vector<FormatRange>>(
                                            LibraryName, std::string_view name, MemberType)>
    xfrdefn;

/// A number in exactly `width` columns: right-aligned, or left-aligned when it becomes words or a
/// label. Code 0 is BEST. A number that is too wide loses decimals, then takes an exponent, then
/// becomes asterisks. Width 0 takes the format's default.
inline constexpr SupervisorService<161, std::string(double, int width, FormatCode)> xpfs;

/// The same text without the blanks at either end, for a caller that places it itself.
inline constexpr SupervisorService<165, std::string(double, int width, FormatCode)> xpfsu;

/// A text in exactly `width` columns, left-aligned and fit for a terminal. Code 0 is $F. Width 0
/// takes the format's default.
inline constexpr SupervisorService<162, std::string(std::string_view, int width, FormatCode)> xpfc;

/// Reads a plain number with any blanks around it. Fails with `not_a_number`.
inline constexpr SupervisorService<163, Result<double>(std::string_view)> xfxin;

/// Reads the first `width` characters (0: all) with a numeric informat. Blanks or a period give
/// the missing number. Fails with `not_a_number`.
inline constexpr SupervisorService<164, Result<double>(std::string_view, int width, FormatCode)>
    xfinput;

}  // namespace vyx
