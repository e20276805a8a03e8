// Writing statement text piece by piece. Pieces carry their own blanks.
#pragma once

#include <string>
#include <string_view>

#include "hostif/listing.h"
#include "hostif/model/header.h"

namespace vyx::classlib {

/// Starts an empty line for a target. A width too small to hold a quoted character is raised.
Status initline(Pool& pool, ListingLine& line, ListingTarget target);

/// Appends a piece, on a new line when it does not fit. Only one longer than a line is split, and
/// only within a quoted text, where the line ends do not change it; a piece that cannot be split so
/// stays whole on a line longer than the others.
void writeln(ListingLine& line, std::string_view piece);

/// As `writeln`, for a piece that lies within a text quoted with `quote`, its quotes doubled.
void write_quoted_text(ListingLine& line, std::string_view text, char quote);

/// Ends the line, even an empty one, and answers what the writer did.
int writeln(ListingLine& line);

/// Appends a blank, unless the line is full.
void write_blank(ListingLine& line);

/// Writes header texts in statement order, each in double quotes and followed by a blank.
Status listhdrs(ListingLine& line, HeaderList headers);

/// The text with every quote character in it doubled.
std::string doubled(std::string_view text, char quote);

/// A name as a statement has it: as it is when it is a plain name, else as a name literal, whatever
/// the rule for variable names.
std::string statement_name(std::string_view name);

}  // namespace vyx::classlib
