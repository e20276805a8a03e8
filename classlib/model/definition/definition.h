// The instance record of REP2.DEFINITION and its methods, by the file that holds them.
#pragma once

#include <array>

#include "hostif/class_builder.h"
#include "hostif/colour_name.h"
#include "hostif/font.h"
#include "hostif/model/definition.h"
#include "hostif/model/statistic_names.h"

namespace vyx::classlib::definition {

/// The values that a merge takes over as they are.
struct Options {
  ValueType type = ValueType::unknown;
  int length = 0;
  int decimals = 0;
  std::int64_t format_reference = kFormatUnresolved;
  int variable_number = -1;
  int formatted_length = 0;
  std::int64_t value_count = 0;
  int width = 0;
  int spacing = -1;
  Justify justify = Justify::not_given;
  Order order = Order::formatted;
  Colour colour = Colour::none;
  Flag32 noprint;
  Flag32 nozero;
  Flag32 descending;
  Flag32 id;
  Flag32 flow;
  Flag32 page;
  Flag32 preloadfmt;
  Flag32 exclusive;
  Flag32 missing;
  Flag32 mlf;
  Flag32 weight_given;
  Flag32 contents_given;
};

/// Everything that a copy takes over as it is. The column owns nothing that these point to, except
/// a variable descriptor that `own_variable` holds too, of which a copy makes its own.
struct Values : Options {
  Usage usage = Usage::unset;
  Statistic statistic = Statistic::none;
  int id_number = -1;
  int node_number = 0;
  std::int64_t class_index = 0;
  const Variable* variable = nullptr;
  void* compute_symbol = nullptr;
  std::int16_t compiled = -1;
  std::int16_t checked_usage = 0;  // the value of a Usage
  Flag32 alias_literal;
  Flag32 error;
  Flag32 contracted;
  Flag16 width_from_variable;
  std::int64_t font_flags = 0;  // bit n: fonts[n] is set
  std::array<Font, 2> fonts;
  std::array<ColourName, 4> extended_colours;
};

struct DefinitionData : Values {
  ManagedString name;
  Flag32 name_literal;
  Mark mark = Mark::none;
  ManagedString alias;
  ManagedString format;
  ManagedString weight;
  ManagedString item_help;
  ManagedString contents;
  Style column_style;
  Style header_style;
  HeaderList headers;
  SourceList source;
  StatisticNames statistic_names;
  Variable* own_variable = nullptr;  // a descriptor restored from a stream, with its texts
};

struct ClassData {
  std::int64_t alias_counter;
};

using ColumnCall = Call<DefinitionData>;
using ColumnClassCall = ClassCall<DefinitionData>;

inline Definition column_of(const ColumnCall& call) { return call.object.as<Definition>(); }

/// The instance record of the definition in item 0.
inline DefinitionData& other_of(const ColumnCall& call) {
  return call.data_of(call.at<0>(Definition::kOther));
}

// lifecycle.cpp
Status make(ColumnClassCall);
Status new_bracket(ColumnClassCall);
Status copy(ColumnCall);
Status repro(ColumnCall);
Status merge(ColumnCall);
Status destroy(ColumnCall);

// names.cpp
Status name(ColumnCall);
Status alias(ColumnCall);
Status set_alias_from_name(ColumnCall);
Status add_alias_start(ColumnCall);
Status add_alias(ColumnCall);
Status remove_alias(ColumnCall);
Status set_nodenum(ColumnCall);
Status set_statnum_from_name(ColumnCall);
Status set_color_from_name(ColumnCall);
Status change_color(ColumnCall);

// predicates.cpp
bool is_aliased(ColumnCall);
bool has_colnum_alias(ColumnCall);
bool has_alias(ColumnCall);
bool matches_alias(ColumnCall);
bool is_printable(ColumnCall);
bool is_visible(ColumnCall);
bool is_a_match(ColumnCall);
bool is_order_or_group(ColumnCall);
bool is_bracket(ColumnCall);
bool is_left_bracket(ColumnCall);
bool is_right_bracket(ColumnCall);
bool is_class_definition(ColumnCall);
bool is_in_error(ColumnCall);
bool has_code(ColumnCall);
bool has_compiled_code(ColumnCall);
bool is_classlike(ColumnCall);
bool is_not_classlike(ColumnCall);
bool is_contracted(ColumnCall);
bool is_not_contracted(ColumnCall);
bool matches_idnum(ColumnCall);
bool matches_nodenum(ColumnCall);
bool matches_use(ColumnCall);
bool has_namestr(ColumnCall);
bool has_headers(ColumnCall);
bool is_matching_group(ColumnCall);

// headers.cpp
Status add_text(ColumnCall);
Status replace_headers(ColumnCall);
Status delete_headers(ColumnCall);
Status export_headers(ColumnCall);
Status trim_headers(ColumnCall);
Status enumerate_headers(ColumnCall);
Status reset_text_anchor(ColumnCall);
Status reset_box_owner(ColumnCall);
Status resolve_cwidth_for_headers(ColumnCall);
Status extract_style_overrides(ColumnCall);

// code.cpp
Status add_code(ColumnCall);
Status delete_code(ColumnCall);
Status display_code(ColumnCall);
Status define_symbol(ColumnCall);
Status compile(ColumnCall);

// listing.cpp
Status list(ColumnCall);
Status list_compute(ColumnCall);
Status list_headers(ColumnCall);

// stored_records.cpp
Status store(ColumnCall);
/// Serves both `load_701` and `load_606b`.
Status load(ColumnClassCall);

// resolution.cpp
Status set_format_attrs(ColumnCall);
Status import_namestr(ColumnCall);
Status resolve_format_from_namestr(ColumnCall);
Status set_default_just(ColumnCall);
Status resolve_use(ColumnCall);
Status resolve_format(ColumnCall);
Status change_group_to_order(ColumnCall);
Status change_use(ColumnCall);
Status change_use_to_ordered(ColumnCall);
Status mark_stacks(ColumnCall);
Status export_to_class_var(ColumnCall);

// persistence.cpp
Status persist(ColumnCall);
Status restore(ColumnCall);
Status store_format(ColumnCall);
Status load_format(ColumnCall);
/// A descriptor of the column's own: one pool block that holds a copy of the model and its texts.
Result<Variable*> own_descriptor(Pool& pool, const Variable& model);
void free_descriptor(Pool& pool, Variable*& variable);

// checks.cpp
/// After a message about its format: fails the run, or in the windows drops the format.
void format_error(DefinitionData& column);
Status check_char_analysis_var(ColumnCall);
Status check_invalid_descending_var(ColumnCall);
Status check_format_type(ColumnCall);
Status check_stat_attr(ColumnCall);
Status check_box(ColumnCall);
Status check_multilabel(ColumnCall);
Status check_preloadfmt(ColumnCall);
Status check_weight(ColumnCall);
Status check_column_width(ColumnCall);
Status resolve_cwidth(ColumnCall);
Status check_usage_conflict(ColumnCall);
Status check_computed_conflict(ColumnCall);
Status reset_error(ColumnCall);
Status use_to_string(ColumnCall);

}  // namespace vyx::classlib::definition
