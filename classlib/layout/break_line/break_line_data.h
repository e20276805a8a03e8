// The instance record of REP2.SUBTOTAL, and its methods by the file that holds them.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/model/break_line.h"
#include "hostif/model/definition.h"

namespace vyx::classlib::break_line {

/// What a copy of a break line takes over as it stands.
struct Settings {
  Flag32 contents_given;
  Definition owner;
  Location location = Location::unset;
  Location page_location = {};
  int id_number = kReportLevel;
  int line_count = 0;
  std::int64_t levels = 0;
  int line_statements = 0;
  Colour colour = Colour::none;
  Flag32 summarize;
  Flag32 has_compute;
  Flag32 suppress;
  Flag32 box;
  Flag32 summary_done;
  Flag32 compute_done;
  Flag32 name_literal;
  int options[kLineOptions] = {};
  std::int64_t flags = 0;
  double subnumber = 0;
  int owner_position = 0;
  ColourName colour_names[2];
  std::int16_t compiled = 0;

  bool has(LineOption option) const { return options[static_cast<int>(option)] != 0; }
};

/// The settings, and what each break line has a copy of its own of.
struct Data : Settings {
  ManagedString name;
  ManagedString text;
  ManagedString contents;
  SourceList source;
  char* row = nullptr;
  int row_size = 0;  // 0 when the row is someone else's
  AttachedCell* cells = nullptr;
  LineRecord* lines = nullptr;
  Font font;
  Style lines_style;
  Style summary_style;

  bool at_report_level() const { return trimmed(name.view()).empty(); }
};

using BreakCall = Call<Data>;

inline BreakLine receiver(const BreakCall& call) { return call.object.as<BreakLine>(); }

// lifetime.cpp
Status make(ClassCall<Data> call);
Status copy(BreakCall call);
Status destroy(BreakCall call);
void release_font(Pool& pool, Font& font);

// place.cpp
Status name(BreakCall call);
Status reset_name(BreakCall call);
Status validate_name(BreakCall call);
Status store_owner_as_index(BreakCall call);
Status restore_owner_from_index(BreakCall call);

// options.cpp
Status set_option(BreakCall call);
Status get_option(BreakCall call);
Status set_color_from_name(BreakCall call);
Status set_colors(BreakCall call);
Status change_color(BreakCall call);
Status set_font(BreakCall call);
Status check_contents_option(BreakCall call);
Status extract_style_overrides(BreakCall call);

// run_state.cpp
Status data(BreakCall call);
Status allocate_data(BreakCall call);
Status free_data(BreakCall call);
Status set_data(BreakCall call);
Status set_subnum(BreakCall call);
Status set_num_levels(BreakCall call);
Status export_to_row(BreakCall call);
Status reset_done(BreakCall call);
Status delete_xlist(BreakCall call);

// compute_block.cpp
Status add_code(BreakCall call);
Status display_code(BreakCall call);
Status filter_code(BreakCall call);
Status delete_code(BreakCall call);
Status compile(BreakCall call);

// line_records.cpp
Status new_line(BreakCall call);
Status new_sublelt(BreakCall call);
Status count_lines(BreakCall call);
Status delete_lines(BreakCall call);
/// Gives `owner` copies of the lines in `copies`. After a failure they are fit to be deleted.
Status copy_sublines(const LineRecord* lines, Object owner, LineRecord*& copies);
void reverse_lines(LineRecord*& lines);

// listing.cpp
Status list(BreakCall call);
Status list_compute(BreakCall call);
/// BEFORE or AFTER.
std::string_view side_of(const Data& line);
/// What stands after the side in a COMPUTE statement; empty at report level.
std::string target_of(const Data& line);

// stored_records.cpp
Status store(BreakCall call);
/// Serves both `load_701` and `load_606b`.
Status load(ClassCall<Data> call);

// stream_record.cpp
Status persist_yourself(BreakCall call);
Status restore_yourself(BreakCall call);

}  // namespace vyx::classlib::break_line
