// Keeping and showing compute-block source.
#include "classlib/frame/source_lines.h"

#include <string>

#include "classlib/frame/listing_line.h"

namespace vyx::classlib {

Status addsrc(SourceList source, std::string_view text) {
  return source.add(std::string{text} + '\0');
}

Status add_stored_line(SourceList source, std::string_view line) {
  return addsrc(source, line.ends_with('\0') ? source_text(line) : line);
}

Status add_source_line(Object owner, SourceList& source, std::string_view text) {
  if (!source) source = TRY(owner.manager().make<SourceList>());
  return addsrc(source, text);
}

Status delete_source(SourceList& source) {
  TRY(source.destroy());
  source = {};
  return Status::ok;
}

Status display_source(SourceList source, Editor* editor) {
  if (!source) return Status::ok;
  TRY(xneseek(editor, EditorPosition::end));
  return for_each(source,
                  [&](std::string_view line) { return xnewrit(editor, source_text(line)); });
}

Status listsrc(SourceList source, ListingLine& line) {
  return for_each(source, [&](std::string_view text) {
    writeln(line, source_text(text));
    writeln(line);
    return Status::ok;
  });
}

}  // namespace vyx::classlib
