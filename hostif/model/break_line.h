// The handle of REP2.SUBTOTAL: one place where lines are written between groups of rows.
#pragma once

#include <string_view>

#include "hostif/font.h"
#include "hostif/listing.h"
#include "hostif/model/break_records.h"
#include "hostif/model/compiler.h"
#include "hostif/model/source_list.h"
#include "hostif/model/style.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/editor.h"

namespace vyx {

class Definition;
struct DataSet;
struct Token;

/// How much harm a compute block with errors does: more when it is the one being edited.
inline constexpr int kBlockFailed = 1;
inline constexpr int kEditedBlockFailed = 2;

class BreakLine : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Subtotal"};

  /// A new break line, at report level until it is given a name.
  static Result<BreakLine> make(ClassManager manager, Location location, Object owner = {}) {
    return manager.make<BreakLine>(named(Attr::location, location), named(Attr::owner, owner));
  }
  /// Sent to the class with `load_701` or `load_606b`: the first character of the version tag,
  /// the columns among which the owner is found, and the member.
  static constexpr Arguments<int, Collection<Definition>, CatalogMember*> kLoad{};
  /// The colour to replace and the one to take its place; sent through a list of break lines.
  static constexpr Arguments<Colour, Colour> kChangeColor{};
  /// The summary and the request whose levels are counted.
  static constexpr Arguments<Object, std::int64_t> kSetNumLevels{};

  // Where it stands.

  /// The break variable; blank at report level. More than 32 characters are refused.
  VYX_ATTRIBUTE(std::string_view, name)
  VYX_READS(bool, name_literal)
  /// The break variable's column definition.
  VYX_ATTRIBUTE(Object, owner)
  VYX_ATTRIBUTE(Location, location)
  /// The side of a compute block whose location is the page.
  VYX_ATTRIBUTE(Location, page_location)
  /// The break variable's place in the chain that validated it, `kReportLevel` or `kUnusableName`.
  VYX_ATTRIBUTE(int, id_number)

  Status reset_name() const { return send(Method::reset_name); }

  /// Finds the name among the `variables`. True when it was reported as no break variable.
  static constexpr Arguments<DataSet*, const ColumnCell*, const ColumnCell*> kValidateName{};
  Result<bool> validate_name(DataSet* data_set, const ColumnCell* variables,
                             const ColumnCell* others) const {
    return ask_args<bool>(Method::validate_name, kValidateName, data_set, variables, others,
                          answer);
  }

  /// Around a document stream, the owner is known by its position in a list.
  /// The columns among which the owner is found; the same for both.
  static constexpr Arguments<Collection<Definition>> kOwnerIndex{};
  Status store_owner_as_index(Object columns) const {
    return send_args(Method::store_owner_as_index, kOwnerIndex,
                     columns.as<Collection<Definition>>());
  }
  Status restore_owner_from_index(Object columns) const {
    return send_args(Method::restore_owner_from_index, kOwnerIndex,
                     columns.as<Collection<Definition>>());
  }

  // Its options.

  VYX_ATTRIBUTE(bool, summarize)
  VYX_ATTRIBUTE(bool, suppress)
  VYX_ATTRIBUTE(bool, box)
  VYX_ATTRIBUTE(std::string_view, text)
  VYX_ATTRIBUTE(std::string_view, contents)
  VYX_ATTRIBUTE(bool, contents_given)
  VYX_ATTRIBUTE(Colour, colour)
  VYX_ATTRIBUTE(std::int64_t, break_flags)
  VYX_ATTRIBUTE(Style, lines_style)
  VYX_ATTRIBUTE(Style, summary_style)

  Result<bool> get_option(LineOption option) const {
    return ask<bool>(Method::get_option, option, answer);
  }
  Status set_option(LineOption option, bool on) const {
    return send(Method::set_option, option, on);
  }

  static constexpr Arguments<std::string_view> kSetColorFromName{};
  Status set_color_from_name(std::string_view name) const {
    return send_args(Method::set_color_from_name, kSetColorFromName, name);
  }

  /// The first foreground name stays; the last background name does.
  static constexpr Arguments<ColourRole, std::string_view> kSetColors{};
  Status set_colors(ColourRole role, std::string_view name) const {
    return send_args(Method::set_colors, kSetColors, role, name);
  }
  Result<ColourName> colour_name(ColourRole role) const {
    return TRY(get<const ColourName*>(Attr::colour_names))[static_cast<int>(role)];
  }

  /// The font's name, a block of the break line's pool, becomes the break line's. The caller adds
  /// `kBreakFontSet` to the flags.
  static constexpr Arguments<const Font*> kSetFont{};
  Status set_font(const Font& font) const { return send_args(Method::set_font, kSetFont, &font); }

  /// The style into which the overrides go.
  static constexpr Arguments<Object> kExtractStyleOverrides{};

  /// Drops CONTENTS=, with a warning, unless PAGE is set.
  Status check_contents_option() const { return send(Method::check_contents_option); }

  // Its compute block.

  VYX_ATTRIBUTE(bool, has_compute)
  /// The source lines, each with its terminating NUL; null before the first.
  VYX_ATTRIBUTE(SourceList, source)
  /// The block's number in the compiler; 0 when it is not compiled.
  VYX_ATTRIBUTE(std::int16_t, compiled)
  /// The LINE statements. After `compile` the last one comes first.
  VYX_ATTRIBUTE(LineRecord*, lines)
  VYX_ATTRIBUTE(int, line_statements)
  /// The LINE statements and SKIP together, as `count_lines` found them.
  VYX_ATTRIBUTE(int, line_count)

  static constexpr Arguments<std::string_view> kAddCode{};
  Status add_code(std::string_view line) const {
    return send_args(Method::add_code, kAddCode, line);
  }
  static constexpr Arguments<Editor*> kDisplayCode{};
  Status display_code(Editor* editor) const {
    return send_args(Method::display_code, kDisplayCode, editor);
  }
  /// Takes the LINE statements out of the source.
  Status filter_code() const { return send(Method::filter_code); }
  Status delete_code() const { return send(Method::delete_code); }

  /// Answers 0, `kBlockFailed`, or `kEditedBlockFailed` when this break line is `edited`.
  static constexpr Arguments<Task*, Compiler> kCompile{};
  Result<int> compile(Task* log, Compiler compiler, BreakLine edited = {}) const {
    return ask_args<int>(Method::compile, kCompile, log, compiler,
                         named(Attr::edited_break, edited), named(Attr::error, answer));
  }

  /// The caller links what these two make.
  Result<LineRecord*> new_line() const { return ask<LineRecord*>(Method::new_line, answer); }
  static constexpr Arguments<const Token*, LineItem> kNewSublelt{};
  Result<LineElement*> new_sublelt(const Token* token, LineItem item) const {
    return ask_args<LineElement*>(Method::new_sublelt, kNewSublelt, token, item, answer);
  }
  Status delete_lines() const { return send(Method::delete_lines); }
  Status count_lines() const { return send(Method::count_lines); }

  // Kept for the main module while the report runs.

  /// A row that is set stays the caller's; one from `allocate_data` is the break line's.
  VYX_ATTRIBUTE(char*, data)
  VYX_ATTRIBUTE(AttachedCell*, cells)
  VYX_READS(std::int64_t, levels)
  VYX_READS(double, subnumber)
  VYX_ATTRIBUTE(bool, summary_done)
  VYX_ATTRIBUTE(bool, compute_done)

  static constexpr Arguments<int> kAllocateData{};
  Status allocate_data(int size) const {
    return send_args(Method::allocate_data, kAllocateData, size);
  }
  Status free_data() const { return send(Method::free_data); }
  /// Takes `row` when the break line writes lines, and makes a row of its own otherwise.
  /// The size of a row, and the row to take.
  static constexpr Arguments<int, char*> kSetData{};
  Status set_data(int size, char* row) const {
    return send_args(Method::set_data, kSetData, size, row);
  }
  Status delete_xlist() const { return send(Method::delete_xlist); }
  static constexpr Arguments<BreakRow*> kExportToRow{};
  Status export_to_row(BreakRow& row) const {
    return send_args(Method::export_to_row, kExportToRow, &row);
  }

  /// Takes the number and answers the next.
  static constexpr Arguments<double> kSetSubnum{};
  Result<double> set_subnum(double number) const {
    TRY(send_args(Method::set_subnum, kSetSubnum, out(number)));
    return number;
  }

  // Predicates.

  bool is_break() const { return test(Method::is_break); }
  bool is_rbreak() const { return test(Method::is_rbreak); }
  bool is_rbreak_before() const { return test(Method::is_rbreak_before); }
  /// The location that the predicates `is_this_rbreak` and `matches_locn` look for.
  static constexpr Arguments<Location> kLocation{};
  bool is_this_rbreak(Location location) const {
    return test_args(Method::is_this_rbreak, kLocation, location);
  }
  bool is_box() const { return test(Method::is_box); }
  static constexpr Arguments<Object> kIsAMatch{};
  bool is_a_match(BreakLine other) const { return test_args(Method::is_a_match, kIsAMatch, other); }
  /// The column; a location may follow, by name.
  static constexpr Arguments<Object> kIsOwnedBy{};
  bool is_owned_by(Object column) const {
    return test_args(Method::is_owned_by, kIsOwnedBy, column);
  }
  bool is_owned_by(Object column, Location location) const {
    return test_args(Method::is_owned_by, kIsOwnedBy, column, named(Attr::location, location));
  }
  bool has_data() const { return test(Method::has_data); }
  bool has_code(bool even_unusable = false) const {
    return test(Method::has_code, named(Attr::even_unusable, even_unusable));
  }
  bool has_compiled_code() const { return test(Method::has_compiled_code); }
  static constexpr Arguments<int> kMatchesIdnum{};
  bool matches_idnum(int id) const { return test_args(Method::matches_idnum, kMatchesIdnum, id); }
  bool matches_locn(Location location) const {
    return test_args(Method::matches_locn, kLocation, location);
  }
  static constexpr Arguments<double> kMatchesSubnum{};
  bool matches_subnum(double number) const {
    return test_args(Method::matches_subnum, kMatchesSubnum, number);
  }
  /// The number of lines to exceed.
  static constexpr Arguments<int> kLinecntExceeds{};

  /// An RBREAK BEFORE that writes nothing and only serves percentages. The method itself answers
  /// the other way round from every other predicate, so that a list selects the lines that show.
  bool is_pct_only() const { return send(Method::is_pct_only) == Status::no; }

  // Copying, listing and storing.

  /// Writes the BREAK or RBREAK statement.
  Status list(ListingTarget target) const { return target.receive(*this, Method::list); }
  /// Writes the compute block, if there is one.
  Status list_compute(ListingTarget target) const {
    return target.receive(*this, Method::list_compute);
  }

  /// The copy finds its owner in `columns` by its id number.
  static constexpr Arguments<Collection<Definition>> kCopy{};
  Result<BreakLine> copy(Object columns) const {
    return ask_args<BreakLine>(Method::copy, kCopy, columns.as<Collection<Definition>>(), answer);
  }

  static constexpr Arguments<int, bool, CatalogMember*> kStore{};
  Status store(int owner_position, bool more, CatalogMember* member) const {
    return send_args(Method::store, kStore, owner_position, more, member);
  }
};

}  // namespace vyx
