// Libraries (vector 46) and the lists of their members.
#pragma once

#include <vector>

#include "hostif/fields.h"
#include "hostif/service.h"

namespace vyx {

inline constexpr LibraryName kWorkLibrary = "WORK";
inline constexpr LibraryName kUserLibrary = "VYXUSER";
inline constexpr LibraryName kHelpLibrary = "VYXHELP";

/// The type of a library's member or of a catalog's entry.
using MemberType = Padded<8>;

inline constexpr MemberType kDataSetType = "DATA";
inline constexpr MemberType kViewType = "VIEW";
inline constexpr MemberType kCatalogType = "CATALOG";

/// The next assigned library in the order of their names, or `no_more_libraries`. `state` starts
/// at 0.
inline constexpr Service<Vector::libraries, 1, Result<LibraryName>(Task*, int& state)> xhlnxt2;

struct MemberList {
  std::vector<MemberName> names;  // in upper case, sorted
};

/// Lists the members of one type. A library whose directory is not there has none.
inline constexpr Service<Vector::data_sets, 60, Result<MemberList*>(Task*, LibraryName, MemberType)>
    xdname2;

/// Closes a member list.
inline constexpr Service<Vector::data_sets, 61, void(MemberList*)> xdnamcl;

}  // namespace vyx
