// How objects write and read the values of a document stream, in the modules and in the host.
// After a failure a writer or reader does nothing more, so its status is checked once, at the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "hostif/first_failure.h"
#include "hostif/services/documents.h"

namespace vyx {

/// The integer calls take any number of integers, enums and flags.
class FieldWriter : public FirstFailure {
 public:
  explicit FieldWriter(DocumentStream* stream) : stream_(stream) {}

  DocumentStream* stream() const { return stream_; }

  void int64(const auto&... values) { (put("l", static_cast<std::int64_t>(values)), ...); }
  void int32(const auto&... values) { (put("i", static_cast<std::int64_t>(values)), ...); }
  void int16(const auto&... values) { (put("s", static_cast<std::int64_t>(values)), ...); }
  void int8(const auto&... values) { (put("c", static_cast<std::int64_t>(values)), ...); }
  void real(double value) { put("d", value); }

  /// A length and that many bytes.
  void bytes(std::string_view text) { put("*c", text); }

 private:
  void put(std::string_view letter, Insert value) {
    if (good()) check(xyswrit(stream_, letter, {&value, 1}));
  }

  DocumentStream* stream_;
};

/// The field at which a record runs short becomes 0, and those after it keep their values.
class FieldReader : public FirstFailure {
 public:
  explicit FieldReader(StreamRecord* record) : record_(record) {}

  StreamRecord* record() const { return record_; }

  void int64(auto&... fields) { (get<std::int64_t>(fields), ...); }
  void int32(auto&... fields) { (get<std::int32_t>(fields), ...); }
  void int16(auto&... fields) { (get<std::int16_t>(fields), ...); }
  void int8(auto&... fields) { (get<std::int8_t>(fields), ...); }
  void real(double& field) { get<double>(field); }

  // Without a field these answer the value, or 0 after a failure.
  std::int64_t int64() { return next<std::int64_t>(); }
  std::int32_t int32() { return next<std::int32_t>(); }
  std::int16_t int16() { return next<std::int16_t>(); }

  /// A length and that many bytes, which stay the record's.
  std::string_view bytes() { return take(int32(), 1); }

  /// The next `count` bytes from a multiple of `alignment`; none after a failure.
  std::string_view take(std::int64_t count, std::int64_t alignment) {
    const std::int64_t start = (record_->position + alignment - 1) / alignment * alignment;
    const bool within = start >= 0 && count >= 0 && count <= record_->length - start;
    if (!check(within ? Status::ok : Status::record_too_short)) return {};
    record_->position = static_cast<std::int32_t>(start + count);
    return {&record_->data[start], static_cast<std::size_t>(count)};
  }

 private:
  template <class Stored>
  Stored next() {
    Stored value = 0;
    const std::string_view stored = take(sizeof value, sizeof value);
    if (good()) std::memcpy(&value, stored.data(), sizeof value);
    return value;
  }

  template <class Stored, class Field>
  void get(Field& field) {
    if (good()) field = static_cast<Field>(next<Stored>());
  }

  StreamRecord* record_;
};

/// The items of a `persist_yourself`: the stream, the document, and a task that some need.
inline constexpr Arguments<DocumentStream*, Document*, Task*> kPersistItems{};
/// The items of a `restore_yourself`: the record, then the context.
inline constexpr Arguments<StreamRecord*, Document*, Object, void*> kRestoreItems{};

/// Items 1 to 3 of a `restore_yourself`.
inline RestoreContext restore_context(Args items) {
  return {items.at<1>(kRestoreItems), items.at<2>(kRestoreItems), items.at<3>(kRestoreItems)};
}

/// Has an object write its own record, without the header that names its class.
inline Status persist_yourself(Object object, DocumentStream* stream, Document* document,
                               Task* extra = nullptr) {
  return object.send_args(Method::persist_yourself, kPersistItems, stream, document, extra);
}

/// Has an object read its own record.
inline Status restore_yourself(Object object, StreamRecord* record, const RestoreContext& context) {
  return object.send_args(Method::restore_yourself, kRestoreItems, record, context.document,
                          context.extra, context.more);
}

/// Writes the header that names an object's class, or the end marker for a null object.
Status write_object_header(DocumentStream* stream, Object object);

/// Reads a header, makes the object and has it restore itself. A failure leaves no object.
Result<Object> read_object(StreamRecord* record, Pool* pool, const RestoreContext& context);

}  // namespace vyx
