// The record of a break line in a document stream.
#include "classlib/frame/stream_records.h"
#include "classlib/layout/break_line/break_line_data.h"

namespace vyx::classlib::break_line {
namespace {

/// Earlier versions have string indices of 16 bits.
constexpr std::int64_t kVersion = 2;

/// The numbers that end the record, for a writer or a reader.
void transfer_numbers(auto& stream, Settings& line) {
  stream.int32(line.contents_given, line.location, line.page_location, line.id_number,
               line.line_count);
  stream.int64(line.levels);
  stream.int32(line.line_statements, line.colour, line.summarize, line.has_compute, line.suppress,
               line.box, line.name_literal);
  for (int& option : line.options) stream.int32(option);
  stream.real(line.subnumber);
  stream.int32(line.owner_position);
}

}  // namespace

Status persist_yourself(BreakCall call) {
  Data& line = call.self;
  StreamWriter out{call};
  out.int64(kVersion);
  for (const ManagedString& text : {line.name, line.text, line.contents}) out.text(text);
  out.source(line.source);
  out.object(line.lines_style);
  out.object(line.summary_style);
  transfer_numbers(out, line);
  return out.status();
}

Status restore_yourself(BreakCall call) {
  Data& line = call.self;
  StreamReader in{call.object, call};
  in.narrow_indices(in.version(kVersion) < kVersion);
  in.texts(std::array{&line.name, &line.text, &line.contents});
  in.source(line.source);
  in.object(line.lines_style);
  in.object(line.summary_style);
  transfer_numbers(in, line);
  return in.status();
}

}  // namespace vyx::classlib::break_line
