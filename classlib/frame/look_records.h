// Fonts and colour names, which columns and break lines put into a stored report in the same way.
#pragma once

#include "classlib/frame/records.h"
#include "hostif/colour_name.h"

namespace vyx::classlib {

void write_colour_names(RecordWriter& record, std::span<const ColourName> names);
void read_colour_names(RecordReader& record, std::span<ColourName> names);

/// Writes a font record. Its first field is the caller's.
Status write_font(Object owner, CatalogMember* member, int first_field, const Font& font);

/// Takes the font out of a font record, with its name in `pool`. Answers false, and leaves the font
/// alone, when it is given by a number above `highest_number`.
Result<bool> read_font(RecordReader& record, int highest_number, Font& font, Pool& pool);

}  // namespace vyx::classlib
