// A host with an empty output document, and the ways to put objects through it.
#pragma once

#include <optional>

#include "host/kernel/images.h"
#include "hostif/services/documents.h"
#include "tests/support/column_fixture.h"

/// A routine that the class library exports, taken from the loaded image.
#define EXPORTED(name) exported<decltype(::vyx::classlib::name)>(#name)

namespace vyx::test {

class DocumentTest : public ColumnTest {
 protected:
  template <class Signature>
  Signature* exported(const char* name) {
    void* address = must(session.part<host::Images>().load("VYXREPCM"))->symbol(name);
    if (!address) throw std::runtime_error(std::string{name} + " is not exported");
    return reinterpret_cast<Signature*>(address);
  }

  /// What the stream holds.
  std::string_view written() const {
    const StreamRecord record = xysdata(stream);
    return {record.data, static_cast<std::size_t>(record.length)};
  }

  /// The first object of the stream, as if the stream ended after `length` bytes.
  template <Handle T>
  Result<T> restored(std::optional<std::size_t> length = {}) {
    StreamRecord record = xysdata(stream);
    if (length) record.length = static_cast<std::int32_t>(*length);
    return TRY(yemrsob(&record, &session.pool(), {document})).template as<T>();
  }

  /// Wherever the stream is cut, restoring its object fails and leaves nothing behind.
  void expect_every_cut_to_fail() {
    const std::size_t before = live_blocks();
    for (std::size_t length = 0; length < written().size(); ++length) {
      ASSERT_EQ(restored<Object>(length).status, Status::record_too_short) << length;
      ASSERT_EQ(live_blocks(), before) << length;
    }
  }

  Document* document = must(yemodoc());
  DocumentStream* stream = document->root;
};

}  // namespace vyx::test
