// The records in which the report model travels through a document stream.
//
//   Status persist(Call<HeaderData> call) {      Status restore(Call<HeaderData> call) {
//     StreamWriter out{call};                      StreamReader in{call.object, call};
//     out.int64(kVersion);                         in.narrow_indices(in.version(kVersion) <
//     kVersion); out.text(call.self.text);                    in.text(call.self.text); return
//     out.status();                         return in.status();
//   }                                            }
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/model/source_list.h"
#include "hostif/stream_fields.h"

namespace vyx::classlib {

/// Enters a text into the document's string table and answers the index to be written for it.
Result<std::int32_t> str2ndx(DocumentStream* stream, std::string_view text);

/// Sets a field to the text of an index that was read.
Status ndx2str(Pool& pool, Document* document, std::int32_t index, ManagedString& field);

/// Writes the lines of a source list, which may be null.
Status persist_src(SourceList source, DocumentStream* stream);

/// Reads them into a new list in the pool; null when there are none.
Result<SourceList> restore_src(Object owner, StreamRecord* record, Pool& pool);

/// Writes for a `persist_yourself`, given its items.
class StreamWriter : public FieldWriter {
 public:
  explicit StreamWriter(Args items)
      : FieldWriter(items.at<0>(kPersistItems)), document_(items.at<1>(kPersistItems)) {}

  /// The index of a text in the document's string table.
  void text(std::string_view text);
  void text(const ManagedString& field) { text(field.view()); }

  /// An object, or the end marker for a null one.
  void object(Object object);

  void source(SourceList lines);

 private:
  Document* document_;
};

/// Reads for a `restore_yourself`, given its receiver and items. What it makes is in the receiver's
/// pool. A text, object or source that cannot be read leaves its field as it was.
class StreamReader : public FieldReader {
 public:
  StreamReader(Object owner, Args items)
      : FieldReader(items.at<0>(kRestoreItems)), owner_(owner), context_(restore_context(items)) {}

  /// The record's version, from 1 to the newest this reader knows; any other fails the reading,
  /// since a record of a version not yet made cannot be told from a damaged one.
  std::int64_t version(std::int64_t newest) {
    const std::int64_t found = int64();
    if (good() && (found < 1 || found > newest)) check(Status::cannot_restore);
    return found;
  }

  /// Says that the record is of an old version, whose string indices have 16 bits.
  void narrow_indices(bool narrow) { narrow_ = narrow; }

  void text(ManagedString& field);

  /// Texts whose indices come one after another. Unless every index is read and found, no field
  /// changes.
  void texts(std::span<ManagedString* const> fields);

  /// Replaces an object, and deletes the old one with its items. The new one is null or of the
  /// field's class, if the field's handle names one.
  template <Handle T>
  void object(T& field) {
    Object any = field;
    if constexpr (requires { T::kClass; })
      replace(any, &T::kClass);
    else
      replace(any, nullptr);
    field = any.as<T>();
  }

  /// Replaces a source list, and deletes the old one.
  void source(SourceList& field);

 private:
  void replace(Object& field, const ClassName* expected);
  std::int32_t index() { return narrow_ ? static_cast<std::uint16_t>(int16()) : int32(); }

  Object owner_;
  RestoreContext context_;
  bool narrow_ = false;
};

}  // namespace vyx::classlib
