// The routines behind the host's own formats and informats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyx::host {

/// Writes a finite number in at most `width` characters, or answers an empty text.
using Writer = std::string(double value, int width, int decimals);

Writer write_best, write_fixed, write_comma, write_dollar, write_percent, write_zero_filled;
Writer write_scientific, write_fraction, write_ssn;
Writer write_roman, write_words, write_words_and_fraction;

// Dates are days from 1970-01-01, date-times are seconds from then, and times are seconds.
Writer write_date, write_ddmmyy, write_mmddyy, write_yymmdd, write_datetime, write_hhmm, write_hour;

/// Reads a text that has no blanks around it.
using Reader = std::optional<double>(std::string_view text, int decimals);

Reader read_plain, read_amount, read_percent, read_ddmmyy, read_mmddyy, read_yymmdd;

/// The text if it fits, otherwise an empty one.
inline std::string if_fits(std::string text, int width) {
  if (std::ssize(text) > width) text.clear();
  return text;
}

}  // namespace vyx::host
