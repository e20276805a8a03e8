// The headers above the columns.
#pragma once

#include "host/report/pages/layout.h"

namespace vyx::report {

/// Sets the headers of a segment's columns, and answers the number of their lines. A header spans
/// the neighbouring columns that have it in common, and rests on the highest of theirs. A line of
/// a header that trimming left stretching fills its width with its own characters, if it fits.
int set_headers(Segment& segment, const Table& table);

/// All that stands above a column, on one line.
std::string label_of(const Column& column, const Table& table, char split);

/// How many tiers, from the top, two columns stand under together.
std::size_t shared_tiers(const Column& one, const Column& other);

}  // namespace vyx::report
