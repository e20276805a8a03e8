// The values of date, time and datetime constants. A text that names no such moment has none.
#pragma once

#include <optional>
#include <string_view>

namespace vyx::host {

/// 31JAN2024 or 2024-01-31, in days from 1970-01-01.
std::optional<double> date_value(std::string_view text);

/// 13:05 or 13:05:30.5, in seconds.
std::optional<double> time_value(std::string_view text);

/// A date, then a colon, a blank or T, then a time; in seconds from 1970-01-01.
std::optional<double> datetime_value(std::string_view text);

}  // namespace vyx::host
