// Which variables a text may speak of, so that the others need not be read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace vyx::host {

class NamedInText {
 public:
  /// Every variable counts as named in an empty text.
  explicit NamedInText(std::string_view text);

  /// Whether the text has the name as a word, in any case. A name that is more than letters,
  /// digits and underscores could be written in other ways, and so always counts as named.
  bool names(std::string_view name) const;

 private:
  bool all_ = false;
  std::unordered_set<std::string> words_;
};

}  // namespace vyx::host
