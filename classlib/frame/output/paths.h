// Document paths, such as \Report#1\'West coast'n#2. The class library exports these routines.
// Nodes that are no longer needed wait in a free list, whose address may be null where it is only
// taken from.
#pragma once

#include <string_view>

#include "hostif/services/output_delivery.h"

namespace vyx::classlib {
extern "C" {

/// Appends an element, whose name may be written as a name literal.
Status docaddp(Pool* pool, std::string_view name, int sequence, std::uint32_t flags,
               PathNode** path, PathNode** free_list);

/// Takes the last element off.
Status docremp(PathNode** path, PathNode** free_list);

/// Joins `second` after `first`, so that `second` names the whole.
void doccatp(PathNode* first, PathNode* second);

/// Gives up a whole path.
void docfrep(PathNode* path, PathNode** free_list);

/// Appends the elements of a text; a leading backslash is a root without a name. A failure leaves
/// the path as it was.
Status docparp(Pool* pool, std::string_view text, std::uint32_t flags, PathNode** path,
               PathNode** free_list);

/// Copies a path into a pool, or into its own when that is null.
Status docdupp(Pool* pool, const PathNode* path, PathNode** copy, PathNode** free_list);

/// Whether two paths have the same elements, and whether `whole` begins with those of `start`.
int doceqp(const PathNode* a, const PathNode* b);
int docpref(const PathNode* start, const PathNode* whole);

/// Writes a path into a new block of the pool, ended with NUL, after a prefix that may be empty.
Status docforp(Pool* pool, const PathNode* path, char separator, std::string_view prefix,
               char** text, int* length);

/// The same for showing: an element that has only a number takes the name of that entry.
Status docforl(EntryNames names, Pool* pool, const PathNode* path, char separator,
               std::string_view prefix, char** text, int* length);
}
}  // namespace vyx::classlib
