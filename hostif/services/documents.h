// Output documents: their streams (vector 383), and their texts and objects (vector 329).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostif/messages.h"
#include "hostif/object.h"
#include "hostif/service.h"

namespace vyx {

struct DocumentStream;

/// An output document: a table of texts and a tree of streams.
struct Document {
  Object context;  // the parent of the objects that are restored from the document
  DocumentStream* root;
};

/// A sequence of values, together with named entries that are streams themselves.
struct DocumentStream {
  Document* document;
};

/// The values of a stream as they are handed to a reader, which advances the position.
struct StreamRecord {
  std::int32_t position = 0;
  void* reserved[5] = {};
  const char* data = nullptr;
  std::int32_t length = 0;
};
static_assert(offsetof(StreamRecord, data) == 48 && offsetof(StreamRecord, length) == 56);

template <>
inline constexpr bool kIsHostHandle<Document> = true;
template <>
inline constexpr bool kIsHostHandle<DocumentStream> = true;
template <>
inline constexpr bool kIsHostHandle<StreamRecord> = true;

template <int kSlot, class Signature>
using StreamService = Service<Vector::streams, kSlot, Signature>;
template <int kSlot, class Signature>
using OutputService = Service<Vector::output_delivery, kSlot, Signature>;

/// Makes an empty document, and deletes one with all its streams.
inline constexpr OutputService<1, Result<Document*>()> yemodoc;
inline constexpr OutputService<2, void(Document*)> yemcdoc;

/// Appends one value for each letter of the format, each aligned to its size: `l` and `d` take 8
/// bytes, `i` 4, `s` 2, `c` 1, and `*c` is a 4-byte length and the bytes of a text. A count before
/// a letter repeats it. StreamWriter is the usual way here.
inline constexpr StreamService<7, Status(DocumentStream*, std::string_view format, Inserts)>
    xyswrit;

/// The values written so far. The record lasts until the stream is written again.
inline constexpr StreamService<9, StreamRecord(DocumentStream*)> xysdata;

// Texts.

/// A text that output delivery keeps.
struct OutputText {
  std::string_view text;
};

/// A text as an argument item of an output object.
inline Item output_item(const OutputText* text, Attr number = Attr::none) {
  return {.number = number, .type = Type::document_text, .pointer = const_cast<OutputText*>(text)};
}

/// Makes a text, and that of a message, which last as long as the host.
inline constexpr OutputService<18, const OutputText*(std::string_view)> yemtxt;
inline constexpr OutputService<19, const OutputText*(Msg)> yemmsg;

/// Enters a text into a document's string table, which holds each text once.
inline constexpr OutputService<3, const OutputText*(Document*, std::string_view)> yemstxt;

/// The index that stands for an entry of the string table in a stream. The caller writes it.
inline constexpr OutputService<4, Result<std::int32_t>(DocumentStream*, const OutputText*)> yemsstr;

/// The entry for an index that was read from a stream, and the text of an entry.
inline constexpr OutputService<5, Result<const OutputText*>(Document*, std::int32_t index)> yemrstr;
inline constexpr OutputService<6, std::string_view(Document*, const OutputText*)> yemgstr;

// Objects.

/// Items 1 to 3 of `restore_yourself`, which an object hands on when it restores its parts.
struct RestoreContext {
  Document* document = nullptr;
  Object extra;
  void* more = nullptr;
};

/// Writes an object's class and has the object persist itself; a null object is an end marker.
inline constexpr OutputService<7, Status(DocumentStream*, Object, Document*)> yemstob;

/// Makes the next object of a record in the pool and has it restore itself; null for an end marker.
inline constexpr OutputService<8, Result<Object>(StreamRecord*, Pool*, const RestoreContext&)>
    yemrsob;

/// The name under which the document store knows the format of a text such as "dollar10.2".
inline constexpr OutputService<9, Result<Padded<32>>(Task* log, std::string_view format)> yemsplf;

}  // namespace vyx
