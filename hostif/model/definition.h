// The handle of REP2.DEFINITION: one column of a report, or one bracket of the COLUMN statement.
#pragma once

#include <span>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/listing.h"
#include "hostif/model/compiler.h"
#include "hostif/model/header.h"
#include "hostif/model/source_list.h"
#include "hostif/model/style.h"
#include "hostif/services/editor.h"

namespace vyx {

struct CatalogMember;
struct ClassVariable;
struct DataSet;
struct DocumentStream;
struct Variable;

/// The values of `format_reference` that stand for no format.
inline constexpr std::int64_t kFormatUnresolved = -1;
inline constexpr std::int64_t kFormatDropped = 0;

/// How the compute blocks of a list of columns fared, in rising order of trouble.
enum class CompileLevel : std::int32_t { compiled = 0, failed = 1, edited_one_failed = 2 };

/// The name of a usage as messages show it.
using UsageText = Padded<18>;

class Definition : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Definition"};

  // Class methods.

  static Result<Definition> new_left_bracket(Class definitions) {
    return definitions.ask<Definition>(Method::new_left_bracket, answer);
  }
  static Result<Definition> new_right_bracket(Class definitions) {
    return definitions.ask<Definition>(Method::new_right_bracket, answer);
  }

  struct Loaded;
  /// The member, the eight characters of the version tag (an address, as they end in no null),
  /// and the pool for font names.
  static constexpr Arguments<CatalogMember*, const void*, Pool*> kLoad{};
  /// Reads the next column of a stored report with `load_701` or `load_606b`. `tag` points to the
  /// eight characters of the version tag; font names are kept in `pool`.
  static Result<Loaded> load(Class definitions, Method loader, CatalogMember* member,
                             const char* tag, Pool* pool);

  /// The colour to replace and the one to take its place; sent through a list of columns.
  static constexpr Arguments<Colour, Colour> kChangeColor{};

  // Names. The alias follows a new name when it is empty or equal to that name.

  VYX_ATTRIBUTE(std::string_view, name)
  VYX_ATTRIBUTE(std::string_view, alias)
  VYX_READS(bool, name_literal)
  VYX_ATTRIBUTE(bool, alias_literal)

  // The options of the DEFINE statement.

  VYX_ATTRIBUTE(Usage, usage)
  VYX_ATTRIBUTE(Statistic, statistic)
  VYX_ATTRIBUTE(std::string_view, format)
  VYX_ATTRIBUTE(int, width)
  VYX_ATTRIBUTE(int, spacing)
  VYX_ATTRIBUTE(Justify, justify)
  VYX_ATTRIBUTE(Order, order)
  VYX_ATTRIBUTE(Colour, colour)
  VYX_ATTRIBUTE(std::string_view, weight)
  VYX_READS(bool, weight_given)
  VYX_ATTRIBUTE(std::string_view, contents)
  VYX_ATTRIBUTE(bool, contents_given)
  VYX_ATTRIBUTE(std::string_view, item_help)
  VYX_ATTRIBUTE(bool, noprint)
  VYX_ATTRIBUTE(bool, nozero)
  VYX_ATTRIBUTE(bool, descending)
  VYX_ATTRIBUTE(bool, id)
  VYX_ATTRIBUTE(bool, flow)
  VYX_ATTRIBUTE(bool, page)
  VYX_ATTRIBUTE(bool, preloadfmt)
  VYX_ATTRIBUTE(bool, exclusive)
  VYX_ATTRIBUTE(bool, missing)
  VYX_ATTRIBUTE(bool, mlf)
  VYX_READS(std::int64_t, font_flags)

  // What the column owns. Setting one of these does not delete the one it replaces.

  VYX_ATTRIBUTE(Style, column_style)
  VYX_ATTRIBUTE(Style, header_style)
  VYX_READS(HeaderList, headers)
  /// Null without a compute block.
  VYX_ATTRIBUTE(SourceList, source)

  // What is worked out for a run.

  VYX_ATTRIBUTE(Mark, mark)
  VYX_ATTRIBUTE(ValueType, type)
  /// The length of a character value, or the width of the format.
  VYX_ATTRIBUTE(int, length)
  VYX_ATTRIBUTE(int, decimals)
  VYX_ATTRIBUTE(std::int64_t, format_reference)
  VYX_ATTRIBUTE(const Variable*, variable)
  VYX_READS(int, variable_number)
  VYX_READS(int, formatted_length)
  VYX_ATTRIBUTE(int, id_number)
  VYX_READS(int, node_number)
  VYX_ATTRIBUTE(std::int64_t, class_index)
  VYX_ATTRIBUTE(std::int64_t, value_count)
  /// The usage as the last conflict check saw it; ORDER for a GROUP column that acts as one.
  VYX_ATTRIBUTE(Usage, checked_usage)
  VYX_READS(void*, compute_symbol)
  /// The number of the compiled block; 0 when it has errors, -1 before it is compiled.
  VYX_ATTRIBUTE(int, compiled)
  VYX_ATTRIBUTE(bool, error)
  VYX_ATTRIBUTE(bool, contracted)

  // Predicates.

  bool is_aliased() const { return test(Method::is_aliased); }
  /// An alias of its own that was not generated.
  bool has_alias() const { return test(Method::has_alias); }
  /// An alias of the form _C12_.
  bool has_colnum_alias() const { return test(Method::has_colnum_alias); }
  /// The alias that `has_this_alias` and `matches_alias` look for.
  static constexpr Arguments<std::string_view> kAlias{};
  bool has_this_alias(std::string_view alias) const {
    return test_args(Method::has_this_alias, kAlias, alias);
  }
  bool is_printable() const { return test(Method::is_printable); }
  /// The other column, of `is_a_match`, `is_matching_group`, `merge`, `change_use_to_ordered` and
  /// the conflict checks.
  static constexpr Arguments<Definition> kOther{};
  bool is_a_match(Definition other) const { return test_args(Method::is_a_match, kOther, other); }
  bool is_bracket() const { return test(Method::is_bracket); }
  bool is_left_bracket() const { return test(Method::is_left_bracket); }
  bool is_right_bracket() const { return test(Method::is_right_bracket); }
  bool is_class_definition() const { return test(Method::is_class_definition); }
  bool is_in_error() const { return test(Method::is_in_error); }
  bool has_code() const { return test(Method::has_code); }
  bool has_compiled_code() const { return test(Method::has_compiled_code); }
  bool is_classlike() const { return test(Method::is_classlike); }
  bool is_contracted() const { return test(Method::is_contracted); }
  bool is_not_contracted() const { return test(Method::is_not_contracted); }
  static constexpr Arguments<int> kMatchesIdnum{};
  bool matches_idnum(int number) const {
    return test_args(Method::matches_idnum, kMatchesIdnum, number);
  }
  static constexpr Arguments<int> kMatchesNodenum{};
  bool matches_alias(std::string_view alias) const {
    return test_args(Method::matches_alias, kAlias, alias);
  }
  static constexpr Arguments<Usage> kMatchesUse{};
  bool matches_use(Usage usage) const { return test_args(Method::matches_use, kMatchesUse, usage); }
  bool has_namestr() const { return test(Method::has_namestr); }
  bool has_headers() const { return test(Method::has_headers); }

  // Copying and merging.

  Result<Definition> copy() const { return ask<Definition>(Method::copy, answer); }
  /// Gives `target` everything but the name and the mark; headers and source move over to it.
  static constexpr Arguments<Definition> kRepro{};
  Status repro(Definition target) const { return send_args(Method::repro, kRepro, target); }
  Status merge(Definition other) const { return send_args(Method::merge, kOther, other); }

  // Setters and aliases.

  Status set_statnum_from_name() const { return send(Method::set_statnum_from_name); }
  static constexpr Arguments<std::string_view> kSetColorFromName{};
  Status set_color_from_name(std::string_view name) const {
    return send_args(Method::set_color_from_name, kSetColorFromName, name);
  }
  static constexpr Arguments<int> kSetNodenum{};
  Status set_alias_from_name() const { return send(Method::set_alias_from_name); }
  Status add_alias_start() const { return send(Method::add_alias_start); }
  static constexpr Arguments<std::string_view> kAddAlias{};
  Status add_alias(std::string_view name) const {
    return send_args(Method::add_alias, kAddAlias, name);
  }

  // Header texts and styles.

  /// The list is kept last first: a text goes to its head unless `append` is set.
  /// The text of `add_text` and `replace_headers`.
  static constexpr Arguments<std::string_view> kHeaderText{};
  Status add_text(std::string_view text, bool append = false, bool only_if_none = false) const {
    return send_args(Method::add_text, kHeaderText, text, named(Attr::append, append),
                     named(Attr::only_if_none, only_if_none));
  }
  Status replace_headers(std::string_view text) const {
    return send_args(Method::replace_headers, kHeaderText, text);
  }
  Status delete_headers() const { return send(Method::delete_headers); }
  /// Joins the texts in a buffer, ending with "..." when they do not fit, and answers the length.
  /// The buffer, its capacity (rewritten with the length), and the separator.
  static constexpr Arguments<char*, int, char> kExportHeaders{};
  Result<int> export_headers(std::span<char> buffer, char separator) const {
    int length = static_cast<int>(buffer.size());
    TRY(send_args(Method::export_headers, kExportHeaders, buffer.data(), out(length), separator));
    return length;
  }
  /// Every header is sent `trim_header` with the same arguments.
  Status trim_headers(char expanding, char split) const {
    return send_args(Method::trim_headers, Header::kTrimHeader, expanding, split);
  }
  /// The counter, which each header advances.
  static constexpr Arguments<int> kEnumerateHeaders{};
  Status enumerate_headers(int& counter) const {
    return send_args(Method::enumerate_headers, kEnumerateHeaders, out(counter));
  }
  static constexpr Arguments<ReportBox*> kResetBoxOwner{};
  Status reset_box_owner(ReportBox* box) const {
    return send_args(Method::reset_box_owner, kResetBoxOwner, box);
  }
  /// The style into which the overrides go.
  static constexpr Arguments<Object> kExtractStyleOverrides{};

  // The compute block. A `compiler` is a REP2.DATASTEP.

  static constexpr Arguments<std::string_view> kAddCode{};
  Status add_code(std::string_view line) const {
    return send_args(Method::add_code, kAddCode, line);
  }
  Status delete_code() const { return send(Method::delete_code); }
  static constexpr Arguments<Editor*> kDisplayCode{};
  Status display_code(Editor* editor) const {
    return send_args(Method::display_code, kDisplayCode, editor);
  }
  static constexpr Arguments<Compiler> kDefineSymbol{};
  Status define_symbol(Object compiler) const {
    return send_args(Method::define_symbol, kDefineSymbol, compiler.as<Compiler>());
  }
  static constexpr Arguments<Task*, Compiler> kCompile{};
  Result<CompileLevel> compile(Task* log, Compiler compiler, Definition edited = {}) const {
    return ask_args<CompileLevel>(Method::compile, kCompile, log, compiler,
                                  named(Attr::error, answer), named(Attr::edited_column, edited));
  }

  // Tying the column to the data set.

  static constexpr Arguments<const Variable*, int> kSetFormatAttrs{};
  Status set_format_attrs(const Variable* variable, int default_width) const {
    return send_args(Method::set_format_attrs, kSetFormatAttrs, variable, default_width);
  }
  static constexpr Arguments<DataSet*> kImportNamestr{};
  Status import_namestr(DataSet* data_set) const {
    return send_args(Method::import_namestr, kImportNamestr, data_set);
  }
  Status set_default_just() const { return send(Method::set_default_just); }
  Status resolve_use() const { return send(Method::resolve_use); }
  static constexpr Arguments<int> kResolveFormat{};
  Status resolve_format(int default_width) const {
    return send_args(Method::resolve_format, kResolveFormat, default_width);
  }
  /// Replaces a width or spacing that the line cannot hold, and sets `error` unless `quiet`.
  static constexpr Arguments<int, int, int, bool, bool> kResolveCwidth{};
  Status resolve_cwidth(int spacing, int width, int line_size, bool quiet, bool& error) const {
    return send_args(Method::resolve_cwidth, kResolveCwidth, spacing, width, line_size, quiet,
                     out(error));
  }
  static constexpr Arguments<char, bool> kResolveCwidthForHeaders{};
  Status resolve_cwidth_for_headers(char split, bool by_display_width = false) const {
    return send_args(Method::resolve_cwidth_for_headers, kResolveCwidthForHeaders, split,
                     by_display_width);
  }
  /// The usage that an ORDER, GROUP or DISPLAY column takes.
  static constexpr Arguments<Usage> kChangeUse{};
  /// True when the column is in error.
  Result<bool> change_group_to_order() const {
    return ask<bool>(Method::change_group_to_order, answer);
  }
  /// `stacks` is a REP2.STACKLIST.
  /// A list of stacks.
  static constexpr Arguments<Object> kMarkStacks{};
  Status mark_stacks(Object stacks) const {
    return send_args(Method::mark_stacks, kMarkStacks, stacks);
  }
  static constexpr Arguments<ClassVariable*> kExportToClassVar{};
  Status export_to_class_var(ClassVariable* records) const {
    return send_args(Method::export_to_class_var, kExportToClassVar, records);
  }

  // Checks. They log what they find; only `check_column_width` also fails.

  Status check_char_analysis_var() const { return send(Method::check_char_analysis_var); }
  Status check_invalid_descending_var() const { return send(Method::check_invalid_descending_var); }
  Status check_format_type() const { return send(Method::check_format_type); }
  Status check_stat_attr() const { return send(Method::check_stat_attr); }
  Status check_multilabel() const { return send(Method::check_multilabel); }
  Status check_weight() const { return send(Method::check_weight); }
  static constexpr Arguments<bool, bool> kCheckPreloadfmt{};
  Status check_preloadfmt(bool complete_columns, bool complete_rows) const {
    return send_args(Method::check_preloadfmt, kCheckPreloadfmt, complete_columns, complete_rows);
  }
  static constexpr Arguments<int> kCheckColumnWidth{};
  Status check_column_width(int line_size) const {
    return send_args(Method::check_column_width, kCheckColumnWidth, line_size);
  }
  /// FLOW in a report with BOX is switched off when `correct` is set, and otherwise sets `error`.
  static constexpr Arguments<bool, bool, bool> kCheckBox{};
  Status check_box(bool box, bool correct, bool& error) const {
    return send_args(Method::check_box, kCheckBox, box, correct, out(error));
  }
  /// Clears the in-error flag; with `accumulate`, a flag that was set goes into `error`.
  static constexpr Arguments<bool> kResetError{};
  Status reset_error(bool& error, bool accumulate = false) const {
    return send_args(Method::reset_error, kResetError, out(error),
                     named(Attr::accumulate, CountFlag{accumulate}));
  }
  Result<bool> check_usage_conflict(Definition other) const {
    return ask_args<bool>(Method::check_usage_conflict, kOther, other, answer);
  }
  Result<bool> check_computed_conflict(Definition other) const {
    return ask_args<bool>(Method::check_computed_conflict, kOther, other, answer);
  }
  static constexpr Arguments<UsageText*> kUseToString{};
  Result<UsageText> use_to_string() const {
    UsageText text;
    TRY(send_args(Method::use_to_string, kUseToString, &text));
    return text;
  }

  // Statement text.

  /// Writes the DEFINE statement, and the COMPUTE block if there is one.
  Status list(ListingTarget target) const { return target.receive(*this, Method::list); }
  Status list_compute(ListingTarget target) const {
    return target.receive(*this, Method::list_compute);
  }
  /// Adds the header texts to a line that is being written.
  /// The line carries its target.
  static constexpr Arguments<ListingLine*> kListHeaders{};
  Status list_headers(ListingLine& line) const {
    return send_args(Method::list_headers, kListHeaders, &line);
  }

  // Stored reports and document streams.

  /// The member, and whether more records follow the column's.
  static constexpr Arguments<CatalogMember*, bool> kStore{};
  Status store(CatalogMember* member, bool more_follow) const {
    return send_args(Method::store, kStore, member, more_follow);
  }
  Status load_format() const { return send(Method::load_format); }
  /// The stream into which the format goes.
  static constexpr Arguments<DocumentStream*> kStoreFormat{};
};

struct Definition::Loaded {
  Definition column;
  bool bad_format = false;  // its format does not fit its variable
  bool last = false;
};

inline Result<Definition::Loaded> Definition::load(Class definitions, Method loader,
                                                   CatalogMember* member, const char* tag,
                                                   Pool* pool) {
  Loaded loaded;
  TRY(definitions.send_args(loader, kLoad, member, static_cast<const void*>(tag), pool,
                            named(Attr::error, out(loaded.bad_format)),
                            named(Attr::last, out(loaded.last)),
                            named(Attr::result, out(loaded.column))));
  return loaded;
}

}  // namespace vyx
