// Reading and writing text entries.
#include "host/screen/text_entries.h"

namespace vyx::host {
namespace {

// Reads catalog entries into lists of lines, writes such lists back, and splits setting lines into
// name and value. Reading by name opens the catalog and then uses the other overload. One limit on
// length serves both directions.
constexpr std::size_t kLongestLine = 32767;

std::string_view stripped(std::string_view text) {
  // A text of nothing but blanks finds no start, and the minimum turns that into an empty rest
  // instead of an exception.
  return trimmed(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

}  // namespace

Result<TextLines> read_text_entry(const MemberReference& entry) {
  const OpenMember member{TRY(xlmopen(entry, MemberMode::read, {}))};
  TextLines lines;
  std::string buffer(kLongestLine, ' ');
  for (;;) {
    const Result<int> length = xlmread(member.get(), buffer);
    // This is the normal way out, so it must be checked before TRY treats the status as a failure.
    if (length.status == Status::end_of_member) return lines;
    lines.emplace_back(trimmed(std::string_view{buffer}.substr(0, TRY(length))));
  }
}

Result<TextLines> read_text_entry(const EntryName& name, MemberType type) {
  const OpenCatalog catalog{TRY(xlopen({name.library, name.catalog}, CatalogMode::read))};
  return read_text_entry({catalog.get(), name.entry, type});
}

Status write_text_entry(const MemberReference& entry, const TextLines& lines) {
  OpenMember member{TRY(xlmopen(entry, MemberMode::write, {}))};
  for (const std::string& line : lines) {
    if (line.size() > kLongestLine) return Status::text_too_long;
    // An empty line is stored as one blank, which reading trims away again.
    TRY(xlmwrit(member.get(), line.empty() ? " " : line, RecordKind::text));
  }
  // The member is released so that it is closed once, and kept only after the last line is
  // written.
  return xlmclos(member.release(), Closing::keep);
}

std::pair<std::string_view, std::string_view> split_setting(std::string_view line) {
  const std::size_t sign = line.find('=');
  // The first sign counts, so "A = B=C" gives "A" and "B=C"; without one the value is empty.
  if (sign == line.npos) return {stripped(line), {}};
  return {stripped(line.substr(0, sign)), stripped(line.substr(sign + 1))};
}

}  // namespace vyx::host
