// Making, copying and deleting a break line.
#include "classlib/frame/text.h"
#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/model/definition_list.h"

namespace vyx::classlib::break_line {
namespace {

constexpr LibraryName kReportLevelName;

Status copy_xlist(Pool& pool, const AttachedCell* cell, AttachedCell*& copies) {
  // link always points at the place where the next cell belongs, which keeps the order without a
  // special case for the first. Each cell is attached as soon as it is made, so after a failure
  // the caller still holds those made so far.
  for (AttachedCell** link = &copies; cell; cell = cell->next) {
    *link = TRY(pool.make<AttachedCell>());
    (*link)->record = cell->record;
    link = &(*link)->next;
  }
  return Status::ok;
}

Result<Font> copy_font(Pool& pool, Font font) {
  if (const char* name = font.name) {
    font.name = TRY(pool.make<char>(wzstlen(name) + 1));
    std::copy_n(name, wzstlen(name), font.name);
  }
  return font;
}

Status copy_row(const Data& source, BreakLine copy) {
  // A row size of 0 marks a borrowed row, so the copy borrows the same pointer. An owned row gets
  // a block of its own, since each line frees what it owns.
  if (source.row_size == 0) return copy.set_data(source.row);
  TRY(copy.allocate_data(source.row_size));
  std::copy_n(source.row, source.row_size, TRY(copy.data()));
  return Status::ok;
}

/// The column with the break line's id number, or else the copy of its owner among the columns.
/// A line whose owner was contracted has no id number, but its copy must not keep the owner of the
/// lines it was copied from, which may go before it.
Result<Definition> owner_among(DefinitionList columns, const Data& line) {
  if (!columns) return line.owner;
  // A negative id number is not searched for. A search without a result falls through to the match
  // by owner.
  if (line.id_number >= 0) {
    const Definition found =
        TRY(columns.search_args(Method::matches_idnum, Definition::kMatchesIdnum, line.id_number));
    if (found) return found;
  }
  if (!line.owner) return line.owner;
  const Result<Definition> match = columns.find_matching(line.owner);
  // Finding no match is no error and keeps the present owner; other failures go on to the caller.
  return match.status == Status::not_found ? line.owner : match;
}

}  // namespace

Status make(ClassCall<Data> call) {
  auto line = TRY(call.construct());
  ManagedString& name = call.data_of(line).name;
  TRY(name.reserve(line.pool(), kNameLength));
  TRY(name.assign(line.pool(), kReportLevelName.whole()));
  return call.hand_over(line);
}

Status copy(BreakCall call) {
  const Data& source = call.self;
  Owned copied{TRY(call.object.class_of().make<BreakLine>())};
  Pool& pool = copied.pool();
  Data& target = call.data_of(copied);

  // Assigns the Settings part alone. Copying the whole of Data would leave both lines with the
  // same row, source and records, to be freed twice.
  static_cast<Settings&>(target) = source;
  // Has to follow the assignment above, which has just put the source's owner into the copy.
  target.owner = TRY(owner_among(call.at<0>(BreakLine::kCopy).as<DefinitionList>(), source));
  TRY(target.name.assign(pool, source.name.view()));
  TRY(target.text.assign(pool, source.text.view()));
  TRY(target.contents.assign(pool, source.contents.view()));
  target.font = TRY(copy_font(pool, source.font));
  if (source.source) target.source = TRY(source.source.copy());
  TRY(copy_row(source, copied));
  TRY(copy_xlist(pool, source.cells, target.cells));
  // The new records name the copy as their break line. Their number, line_statements, has already
  // come over with the settings.
  TRY(copy_sublines(source.lines, copied, target.lines));
  target.lines_style = TRY(dup_if_set(source.lines_style));
  target.summary_style = TRY(dup_if_set(source.summary_style));
  return call.answer(1, copied.release());
}

void release_font(Pool& pool, Font& font) {
  pool.free(font.name, wzstlen(font.name) + 1);
  font = {};
}

Status destroy(BreakCall call) {
  const BreakLine line = receiver(call);
  release_font(call.pool(), call.self.font);
  TRY(line.free_data());
  TRY(line.delete_xlist());
  TRY(line.delete_lines());
  TRY(line.delete_code());
  ignore(call.self.lines_style.destroy());
  ignore(call.self.summary_style.destroy());
  // Comes last because the steps before it still use the record and the pool of this object.
  return call.call_parent();
}

}  // namespace vyx::classlib::break_line
