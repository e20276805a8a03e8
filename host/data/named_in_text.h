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

/// The statements, or an empty text when they could well take every variable: without a COLUMN
/// statement, by a list of all the variables or of a range or type of them, or in the windows,
/// which show them all. Reading them all at once then spares a second pass.
std::string_view statements_naming_variables(std::string_view statements);

}  // namespace vyx::host
