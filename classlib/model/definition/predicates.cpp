// The questions that a column definition answers, most often for a search of its list.
#include <algorithm>

#include "classlib/frame/text.h"
#include "classlib/model/definition/definition.h"
#include "hostif/ascii.h"

namespace vyx::classlib::definition {

// Answers yes-or-no questions about one column from its fields, sometimes against an argument or
// another column. Names and aliases are compared with `same_name`. The bracket questions build on
// `is_bracket` and the class-like ones on `is_order_or_group`, so a change to either reaches all
// that depend on it.
bool is_aliased(ColumnCall call) {
  return !same_name(call.self.alias.view(), call.self.name.view());
}

bool has_colnum_alias(ColumnCall call) {
  // For "_C12_" the middle part is 5 - 3 = 2 characters, "12". The minimum of 4 demands at least
  // one digit, so "_C_" fails, and keeps the subtraction from wrapping around.
  const std::string_view text = call.self.alias.view();
  return text.size() >= 4 && equal_ignoring_case(text.substr(0, 2), "_C") && text.back() == '_' &&
         std::ranges::all_of(text.substr(2, text.size() - 3), is_digit);
}

// An alias with a leading underscore, such as "_C2_", does not count here, though `is_aliased`
// accepts it.
bool has_alias(ColumnCall call) {
  return is_aliased(call) && !call.self.alias.view().starts_with('_');
}

/// Serves `has_this_alias` too.
bool matches_alias(ColumnCall call) {
  return same_name(call.self.alias.view(), call.at<0>(Definition::kAlias));
}

bool is_printable(ColumnCall call) { return !is_bracket(call) && !call.self.noprint; }

// NOPRINT is not consulted, so a column can be visible here without being printable. A statistic
// column is the reverse: never visible, yet possibly printable.
bool is_visible(ColumnCall call) {
  const Usage usage = call.self.usage;
  return usage != Usage::unset && usage != Usage::statistic && usage != Usage::bracket;
}

bool is_a_match(ColumnCall call) {
  const DefinitionData& column = call.self;
  const DefinitionData& other = other_of(call);
  return same_name(column.name.view(), other.name.view()) &&
         same_name(column.alias.view(), other.alias.view()) && column.type == other.type &&
         column.usage == other.usage;
}

bool is_order_or_group(ColumnCall call) {
  return call.self.usage == Usage::order || call.self.usage == Usage::group;
}

bool is_bracket(ColumnCall call) { return call.self.usage == Usage::bracket; }
bool is_left_bracket(ColumnCall call) { return is_bracket(call) && call.self.name.view() == "("; }
bool is_right_bracket(ColumnCall call) { return is_bracket(call) && call.self.name.view() == ")"; }

bool is_class_definition(ColumnCall call) {
  return !call.self.contracted && (is_order_or_group(call) || call.self.usage == Usage::across);
}

bool is_in_error(ColumnCall call) { return call.self.error; }
bool has_code(ColumnCall call) { return static_cast<bool>(call.self.source); }
bool has_compiled_code(ColumnCall call) { return call.self.compiled >= 1; }
bool is_classlike(ColumnCall call) { return !call.self.error && is_order_or_group(call); }
// Not the opposite of `is_classlike`: for a column in error both are false, so a search by either
// passes it over.
bool is_not_classlike(ColumnCall call) { return !call.self.error && !is_order_or_group(call); }
bool is_contracted(ColumnCall call) { return call.self.contracted; }
bool is_not_contracted(ColumnCall call) { return !call.self.contracted; }
bool matches_idnum(ColumnCall call) {
  return call.self.id_number == call.at<0>(Definition::kMatchesIdnum);
}
bool matches_nodenum(ColumnCall call) {
  return call.self.node_number == call.at<0>(Definition::kMatchesNodenum);
}
bool matches_use(ColumnCall call) { return call.self.usage == call.at<0>(Definition::kMatchesUse); }
bool has_namestr(ColumnCall call) { return call.self.variable != nullptr; }
bool has_headers(ColumnCall call) { return *call.self.headers.num_items() > 0; }

// A column does not match itself. Only this column's usage is tested; the other need only share
// the id number.
bool is_matching_group(ColumnCall call) {
  return call.at<0>(Definition::kOther) != call.object &&
         other_of(call).id_number == call.self.id_number && is_order_or_group(call);
}

}  // namespace vyx::classlib::definition
