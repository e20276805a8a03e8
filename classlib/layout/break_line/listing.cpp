// A break line written back as BREAK, RBREAK and COMPUTE statements.
#include "classlib/frame/colours.h"
#include "classlib/frame/listing_line.h"
#include "classlib/frame/source_lines.h"
#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/report_blocks.h"

namespace vyx::classlib::break_line {
namespace {

// Indexed by option number, so the order must match that of the options array. Each word brings
// its own trailing blank because list_options adds no separator.
constexpr std::string_view kOptionWords[kLineOptions] = {"OL ",  "DOL ",  "UL ",
                                                         "DUL ", "SKIP ", "PAGE "};

std::string name_of(const Data& line) {
  return line.at_report_level() ? "" : statement_name(line.name.view());
}

void list_locn(ListingLine& out, const Data& line) {
  writeln(out, std::string{side_of(line)} + ' ');
}

void list_options(ListingLine& out, const Data& line) {
  for (int option = 0; option < kLineOptions; ++option) {
    if (line.options[option]) writeln(out, kOptionWords[option]);
  }
  // Tested by the flag and not by the text, so a CONTENTS= that was given as empty is still
  // written. Quotes inside are doubled: a"b is listed as "a""b".
  if (line.contents_given) {
    writeln(out, "CONTENTS=");
    writeln(out, '"' + doubled(line.contents.view(), '"') + "\" ");
  }
  if (line.summarize) writeln(out, "SUMMARIZE ");
  if (line.suppress) writeln(out, "SUPPRESS ");
}

void list_colors(ListingLine& out, const Data& line) {
  const std::string_view colour = clrname(line.colour);
  // A colour without a name, or one equal to the report's own, is left out.
  if (colour.empty() || line.colour == report_block().colour) return;
  writeln(out, "COLOR=");
  writeln(out, std::string{colour} + ' ');
}

void end_line(ListingLine& out, std::string_view last_piece) {
  writeln(out, last_piece);
  writeln(out);
}

}  // namespace

std::string_view side_of(const Data& line) {
  // A page line keeps its side in page_location. Whatever is not after, an unset location
  // included, is listed as BEFORE.
  const Location side = line.location == Location::page ? line.page_location : line.location;
  return side == Location::after ? "AFTER" : "BEFORE";
}

std::string target_of(const Data& line) {
  return line.location == Location::page ? "_PAGE_" : name_of(line);
}

Status list(BreakCall call) {
  const Data& line = call.self;
  ListingLine out;
  TRY(initline(call.pool(), out, ListingTarget::from(call)));
  if (line.at_report_level()) writeln(out);
  writeln(out, line.at_report_level() ? "RBREAK " : "BREAK ");
  list_locn(out, line);
  // The pieces join up to a statement such as BREAK AFTER region / SKIP ; while a report-level
  // line begins with RBREAK and has no name before the slash.
  writeln(out, name_of(line));
  writeln(out, " / ");
  list_options(out, line);
  list_colors(out, line);
  end_line(out, ";");
  return Status::ok;
}

Status list_compute(BreakCall call) {
  const Data& line = call.self;
  // Without source nothing is written, not even an empty COMPUTE and ENDCOMP pair.
  if (!line.source) return Status::ok;
  ListingLine out;
  TRY(initline(call.pool(), out, ListingTarget::from(call)));
  writeln(out);
  writeln(out, "COMPUTE ");
  list_locn(out, line);
  // Uses target_of where list uses name_of, so a page block reads COMPUTE BEFORE _PAGE_ ; whatever
  // its name.
  writeln(out, target_of(line));
  end_line(out, " ;");
  TRY(listsrc(line.source, out));
  end_line(out, "ENDCOMP;");
  writeln(out);
  return Status::ok;
}

}  // namespace vyx::classlib::break_line
