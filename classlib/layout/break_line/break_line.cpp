// REP2.SUBTOTAL: the class table of the break line, and the predicates by which lists pick it.
#include "classlib/builders.h"
#include "classlib/frame/text.h"
#include "classlib/layout/break_line/break_line_data.h"

namespace vyx::classlib {
namespace break_line {
namespace {

// Report level is judged here by a blank name, through at_report_level, whereas is_rbreak_at
// further down compares id_number with kReportLevel. Code that changes one of the two fields has
// to keep the other in step, or is_rbreak and is_this_rbreak will disagree about the same line.
bool is_rbreak(BreakCall call) { return call.self.at_report_level(); }
bool is_break(BreakCall call) { return !call.self.at_report_level(); }
bool is_box(BreakCall call) { return call.self.box; }
// True for a borrowed row as well as an owned one. Ownership shows in row_size, which is 0 when
// the row belongs to someone else.
bool has_data(BreakCall call) { return call.self.row != nullptr; }
// compile stores the compiler's answer in this field and treats 0 as failure, so a block that
// failed to compile does not count as compiled.
bool has_compiled_code(BreakCall call) { return call.self.compiled >= 1; }
bool linecnt_exceeds(BreakCall call) {
  // The comparison is strict: a line_count of 4 exceeds 3 but not 4. The count is the one
  // count_lines last stored, so it does not follow later changes to the LINE statements or the
  // skip option by itself.
  return call.self.line_count > call.at<0>(BreakLine::kLinecntExceeds);
}
bool matches_idnum(BreakCall call) {
  // id_number can also hold the markers kReportLevel and kUnusableName, so an argument equal to
  // one of these selects the lines that carry it.
  return call.self.id_number == call.at<0>(BreakLine::kMatchesIdnum);
}
bool matches_subnum(BreakCall call) {
  // Compares two doubles for exact equality, so the caller has to pass the very value that was
  // stored, not one recomputed with rounding.
  return call.self.subnumber == call.at<0>(BreakLine::kMatchesSubnum);
}
bool matches_locn(BreakCall call) { return call.self.location == call.at<0>(BreakLine::kLocation); }

// Shared test of the three rbreak predicates and of is_pct_only. Both parts must hold: a
// report-level line at another location fails, and so does a line of a named column at the right
// location.
bool is_rbreak_at(const Data& line, Location location) {
  return line.id_number == kReportLevel && line.location == location;
}
bool is_this_rbreak(BreakCall call) {
  return is_rbreak_at(call.self, call.at<0>(BreakLine::kLocation));
}
bool is_rbreak_before(BreakCall call) { return is_rbreak_at(call.self, Location::before); }
bool is_rbreak_after(BreakCall call) { return is_rbreak_at(call.self, Location::after); }

/// Answers `no` for a line that only serves percentages, so that a list selects all others.
Status is_pct_only(BreakCall call) {
  const Data& line = call.self;
  // A line shows something if it summarizes, has a compute block or has at least one nonzero
  // option. Colour, CONTENTS= and SUPPRESS are not considered.
  const bool shows =
      line.summarize || line.has_compute || std::ranges::any_of(line.options, std::identity{});
  // The answer is the reverse of what the method name suggests: ok means keep the line. A
  // report-level line placed before, with no summary, compute block or option, gets no; the same
  // line with SKIP set gets ok, as does a bare line placed after.
  return is_rbreak_at(line, Location::before) && !shows ? Status::no : Status::ok;
}

// Two lines match by name, compiled value and location. Owner, id number and options are left out,
// so lines that differ in those alone still match. The argument must be a break line too, since
// its record is read as Data.
bool is_a_match(BreakCall call) {
  const Data& line = call.self;
  const Data& other = call.data_of(call.at<0>(BreakLine::kIsAMatch));
  return same_name(line.name.view(), other.name.view()) && line.compiled == other.compiled &&
         line.location == other.location;
}

bool is_unsummarized(BreakCall call) {
  const Data& line = call.self;
  // Each kind of work counts only if the line asks for it, and one unfinished kind is enough. With
  // summarize and has_compute both set and just summary_done set, the answer is true until
  // compute_done is set as well. A line that asks for neither is false whatever its done flags
  // say.
  return (line.summarize && !line.summary_done) || (line.has_compute && !line.compute_done);
}

bool is_owned_by(BreakCall call) {
  const Data& line = call.self;
  // The location is an optional named argument after the owner. Its default is the line's own
  // location, which makes this comparison true, so a caller that names none gets the owner's lines
  // at every location.
  return line.owner == call.at<0>(BreakLine::kIsOwnedBy) &&
         line.location == call.from(1).named(Attr::location, line.location);
}

bool has_code(BreakCall call) {
  // A line without source is refused in either case. One whose id_number is kUnusableName is
  // passed over unless the caller sets even_unusable.
  return call.self.source &&
         (call.named<bool>(Attr::even_unusable) || call.self.id_number != kUnusableName);
}

/// An attribute among the settings, by its place in the whole instance record.
template <class Field>
constexpr Member setting(Attr number, Field Settings::*member) {
  // Data is spelled out because a pointer such as &Data::box has the type of a member of Settings,
  // the base that declares it. Deduction would therefore take Settings as the record; the pointer
  // converts to a member of Data instead. Members declared in Data itself, such as row, go through
  // plain field.
  return field<Data, Field>(number, member);
}

// clang-format off
constexpr auto kBreakLine = describe<Data>(
    "SUBTOTAL", "BASE.OBJECT",
    class_methods(
        method<make>(Method::new_),
        method<load>(Method::load_701),
        method<load>(Method::load_606b)),
    methods(
        method<copy>(Method::copy),
        method<store>(Method::store),
        method<allocate_data>(Method::allocate_data),
        method<free_data>(Method::free_data),
        method<set_data>(Method::set_data),
        method<has_data>(Method::has_data),
        method<new_line>(Method::new_line),
        method<add_code>(Method::add_code),
        method<display_code>(Method::display_code),
        method<filter_code>(Method::filter_code),
        method<new_sublelt>(Method::new_sublelt),
        method<set_color_from_name>(Method::set_color_from_name),
        method<set_colors>(Method::set_colors),
        method<change_color>(Method::change_color),
        method<set_font>(Method::set_font),
        method<set_option>(Method::set_option),
        method<set_subnum>(Method::set_subnum),
        method<get_option>(Method::get_option),
        method<is_pct_only>(Method::is_pct_only),
        method<is_a_match>(Method::is_a_match),
        method<is_rbreak_before>(Method::is_rbreak_before),
        method<is_rbreak_after>(Method::is_rbreak_after),
        method<is_this_rbreak>(Method::is_this_rbreak),
        method<is_unsummarized>(Method::is_unsummarized),
        method<is_owned_by>(Method::is_owned_by),
        method<reset_done>(Method::reset_done),
        method<has_code>(Method::has_code),
        method<linecnt_exceeds>(Method::linecnt_exceeds),
        method<compile>(Method::compile),
        method<list>(Method::list),
        method<list_compute>(Method::list_compute),
        method<validate_name>(Method::validate_name),
        method<count_lines>(Method::count_lines),
        method<set_num_levels>(Method::set_num_levels),
        method<store_owner_as_index>(Method::store_owner_as_index),
        method<restore_owner_from_index>(Method::restore_owner_from_index),
        method<matches_idnum>(Method::matches_idnum),
        method<has_compiled_code>(Method::has_compiled_code),
        method<matches_subnum>(Method::matches_subnum),
        method<matches_locn>(Method::matches_locn),
        method<is_break>(Method::is_break),
        method<is_box>(Method::is_box),
        method<is_rbreak>(Method::is_rbreak),
        method<reset_name>(Method::reset_name),
        method<extract_style_overrides>(Method::extract_style_overrides),
        method<export_to_row>(Method::export_to_row),
        method<check_contents_option>(Method::check_contents_option),
        method<delete_xlist>(Method::delete_xlist),
        method<delete_lines>(Method::delete_lines),
        method<delete_code>(Method::delete_code),
        method<persist_yourself>(Method::persist_yourself),
        method<restore_yourself>(Method::restore_yourself),
        method<destroy>(Method::delete_)),
    handlers(
        handler<data>(Attr::data),
        handler<name>(Attr::name)),
    attributes(
        setting(Attr::compiled, &Data::compiled),
        setting(Attr::box, &Data::box),
        setting(Attr::page_location, &Data::page_location),
        setting(Attr::colour, &Data::colour),
        setting(Attr::line_statements, &Data::line_statements),
        setting(Attr::colour_names, &Data::colour_names),
        setting(Attr::has_compute, &Data::has_compute),
        managed(Attr::contents, &Data::contents),
        setting(Attr::contents_given, &Data::contents_given),
        field(Attr::data, &Data::row),
        setting(Attr::compute_done, &Data::compute_done),
        field(Attr::cells, &Data::cells),
        setting(Attr::break_flags, &Data::flags),
        setting(Attr::id_number, &Data::id_number),
        setting(Attr::line_count, &Data::line_count),
        field(Attr::lines, &Data::lines),
        field(Attr::lines_style, &Data::lines_style),
        setting(Attr::location, &Data::location),
        managed(Attr::name, &Data::name),
        setting(Attr::name_literal, &Data::name_literal),
        setting(Attr::levels, &Data::levels),
        setting(Attr::owner, &Data::owner),
        setting(Attr::summary_done, &Data::summary_done),
        field(Attr::source, &Data::source),
        setting(Attr::subnumber, &Data::subnumber),
        setting(Attr::summarize, &Data::summarize),
        field(Attr::summary_style, &Data::summary_style),
        setting(Attr::suppress, &Data::suppress),
        managed(Attr::text, &Data::text)));
// clang-format on

}  // namespace
}  // namespace break_line

// The one name here with external linkage. The predicates and the table sit in an unnamed
// namespace, so a new method is reached through its entry in kBreakLine.
Status repsubt(ClassRequest* request) { return build_class(request, break_line::kBreakLine); }

}  // namespace vyx::classlib
