// The source of a compute block.
#pragma once

#include <string_view>

#include "hostif/collections.h"

namespace vyx {

/// One text for each line. Every text ends with a NUL, which its length counts.
using SourceList = Collection<std::string_view>;

/// A line of a source list without its NUL.
inline std::string_view source_text(std::string_view line) {
  return line.substr(0, line.size() - 1);
}

}  // namespace vyx
