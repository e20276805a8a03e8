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

/// What the statements of a report tell at a glance of how it uses its variables: enough to guess
/// that it is a report of groups alone, whose statistics the tallies of its groups' values give.
/// A wrong guess costs only time, as a report that needs more reads the values after all.
class GroupsInText {
 public:
  /// Nothing is known of an empty text.
  explicit GroupsInText(std::string_view text);

  /// Whether no word of the text asks for observations one by one, or for what their tallies
  /// cannot tell: a usage that shows observations, a frequency, a weight, BY groups, a filter, a
  /// format of multiple labels, or a statistic that needs the values in order.
  bool could_need_only_tallies() const { return could_need_only_tallies_; }

  /// Whether a DEFINE statement makes the variable a GROUP or an ACROSS column.
  bool groups(std::string_view name) const;

 private:
  bool could_need_only_tallies_ = false;
  std::unordered_set<std::string> grouped_;
};

/// The statements, or an empty text when they could well take every variable: without a COLUMN
/// statement, by a list of all the variables or of a range or type of them, or in the windows,
/// which show them all. Reading them all at once then spares a second pass.
std::string_view statements_naming_variables(std::string_view statements);

}  // namespace vyx::host
