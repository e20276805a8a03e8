// Texts, objects and source lines as values of a document stream.
#include "classlib/frame/stream_records.h"

#include <array>

#include "classlib/frame/document_store.h"
#include "classlib/frame/source_lines.h"
#include "classlib/frame/text.h"

namespace vyx::classlib {
namespace {

// Stores texts, objects and source lists as values of a document stream and restores them. A text
// is kept in the document, and the stream holds its index. A source list is a count followed by
// its lines. The reader puts a restored value into the caller's field after the restore has
// succeeded, and destroys the object or list it replaces.
bool is_of_class(Object object, ClassName expected) {
  const ClassObject& actual = object.class_of().details();
  return same_name(actual.library, expected.library) && same_name(actual.name, expected.name);
}

}  // namespace

Result<std::int32_t> str2ndx(DocumentStream* stream, std::string_view text) {
  // Tested first, because the next line reads the document out of the stream.
  if (!stream) return Status::cannot_persist;
  return yemsstr(stream, yemstxt(stream->document, text));
}

Status ndx2str(Pool& pool, Document* document, std::int32_t index, ManagedString& field) {
  return field.assign(pool, yemgstr(document, TRY(yemrstr(document, index))));
}

Status persist_src(SourceList source, DocumentStream* stream) {
  FieldWriter out{stream};
  // The count comes first, since `restore_src` reads it to know how many lines follow. A missing
  // list and an empty one both store 0, and both come back as an empty handle.
  out.int32(source ? TRY(source.num_items()) : 0);
  if (!source) return out.status();
  TRY(for_each(source, [&](std::string_view line) {
    out.bytes(line);
    return out.status();
  }));
  return out.status();
}

Result<SourceList> restore_src(Object owner, StreamRecord* record, Pool& pool) {
  FieldReader in{record};
  const std::int32_t count = in.int32();
  TRY(in.status());
  if (count < 0) return Status::cannot_restore;
  if (count == 0) return SourceList{};

  Owned source{
      TRY(owner.manager().new_instance<SourceList>(SourceList::kClass, named(Attr::pool, &pool)))};
  for (int i = 0; i < count; ++i) {
    const std::string_view line = in.bytes();
    // Checked before the line is added, so a failed read does not put an empty line into the list.
    TRY(in.status());
    TRY(add_stored_line(source, line));
  }
  return source.release();
}

void StreamWriter::text(std::string_view text) {
  if (!good()) return;
  const Result<std::int32_t> index = str2ndx(stream(), text);
  // The index is written just when the text was stored; otherwise the failure is kept and nothing
  // goes out.
  if (check(index.status)) int32(*index);
}

void StreamWriter::object(Object object) {
  if (good()) check(docstob(stream(), object, document_, nullptr));
}

void StreamWriter::source(SourceList lines) {
  if (good()) check(persist_src(lines, stream()));
}

void StreamReader::text(ManagedString& field) {
  const std::int32_t at = index();
  if (good()) check(ndx2str(owner_.pool(), context_.document, at, field));
}

// Works in three passes: read the indices, which lie together in the stream, then find the texts,
// then assign. An index that cannot be resolved therefore leaves the fields untouched. More than 8
// fields fail before anything is read.
void StreamReader::texts(std::span<ManagedString* const> fields) {
  constexpr std::size_t kMostTexts = 8;
  std::array<std::int32_t, kMostTexts> indices{};
  std::array<std::string_view, kMostTexts> found;
  if (!check(fields.size() <= kMostTexts ? Status::ok : Status::bad_argument)) return;
  for (std::size_t i = 0; i < fields.size(); ++i) indices[i] = index();
  for (std::size_t i = 0; i < fields.size() && good(); ++i) {
    const Result<const OutputText*> text = yemrstr(context_.document, indices[i]);
    if (check(text.status)) found[i] = yemgstr(context_.document, *text);
  }
  for (std::size_t i = 0; i < fields.size() && good(); ++i) {
    check(fields[i]->assign(owner_.pool(), found[i]));
  }
}

void StreamReader::replace(Object& field, const ClassName* expected) {
  if (!good()) return;
  Result<Object> restored = yemrsob(record(), &owner_.pool(), context_);
  if (restored.value && expected && !is_of_class(*restored, *expected)) {
    // This failure is remembered, so the `check` below answers false even if the restore itself
    // went well, and the swap is skipped.
    check(Status::cannot_restore);
  }
  if (check(restored.status)) std::swap(field, restored.value);
  // After a swap this destroys the old object; without one it destroys the rejected new object,
  // and `field` keeps what it had.
  ignore(restored.value.destroy(named(Attr::delete_items, true)));
}

void StreamReader::source(SourceList& field) {
  if (!good()) return;
  const Result<SourceList> restored = restore_src(owner_, record(), owner_.pool());
  // The new list is in the field before the old one is destroyed. A stored count of 0 empties the
  // field.
  if (check(restored.status)) ignore(std::exchange(field, *restored).destroy());
}

}  // namespace vyx::classlib
