// The compute-block source that columns and break lines keep in the same way.
#pragma once

#include <string_view>

#include "hostif/listing.h"
#include "hostif/model/source_list.h"
#include "hostif/services/editor.h"

namespace vyx::classlib {

/// Adds a copy of a line, ended with NUL.
Status addsrc(SourceList source, std::string_view text);

/// Adds a line as it was stored, where its length counts a NUL that need not be there.
Status add_stored_line(SourceList source, std::string_view line);

/// As `addsrc`, making the list first when the owner has none.
Status add_source_line(Object owner, SourceList& source, std::string_view text);

/// Deletes the list, if there is one, and clears the handle.
Status delete_source(SourceList& source);

/// Writes the lines, if there are any, into an editor.
Status display_source(SourceList source, Editor* editor);

/// Writes the source as statement text, spaced anew token by token, a statement to a line.
Status listsrc(SourceList source, ListingLine& line);

}  // namespace vyx::classlib
