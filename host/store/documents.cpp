// Documents, their string tables, and the values and objects in their streams.
#include "host/store/documents.h"

#include <bit>
#include <limits>

#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/objects/object_system.h"
#include "hostif/ascii.h"
#include "hostif/services/kernel.h"
#include "hostif/services/output_delivery.h"
#include "hostif/stream_fields.h"

namespace vyx::host {
namespace {

// Keeps output documents in memory and serves the calls that write values, texts and objects into
// their streams. `make_document` ties a document to a context object, through which the entries'
// names can be looked up by number. Values gather in one byte string per stream, laid out by a
// format. Texts go into string tables, one for each document and one for the session, and streams
// can refer to them by index.
constexpr std::size_t kLongestStream = std::numeric_limits<std::int32_t>::max();

/// A document's context object.
struct ContextData {
  // Points into the document, which has to stay at its address while the context is in use.
  // `make_document` sets it through the stream attribute.
  HostStream* top = nullptr;
  Flag32 open;
  std::int32_t selected = 0;
};

/// Serves `open_names` and `close_names`.
Status open_or_close(Call<ContextData> call) {
  call.self.open = call.selector == Method::open_names;
  call.self.selected = 0;
  return Status::ok;
}

Status select_entry(Call<ContextData> call) {
  call.self.selected = call.at<0>(EntryNames::kSelect);
  return call.self.open ? Status::ok : Status::bad_argument;
}

Status entry_name(Call<ContextData> call) {
  // Only the number is kept between calls, so the entry is searched for each time and may be gone
  // by now.
  const HostStream* entry = call.self.top ? call.self.top->find(call.self.selected) : nullptr;
  return entry ? call.answer(0, entry->name) : Status::not_found;
}

constexpr auto kContext = describe<ContextData>(
    "DOCUMENT", "BASE.OBJECT",
    methods(method<open_or_close>(Method::open_names), method<select_entry>(Method::select_entry),
            method<entry_name>(Method::entry_name), method<open_or_close>(Method::close_names)),
    attributes(field(Attr::stream, &ContextData::top)));

/// The texts that belong to no document.
struct LastingTexts : StringTable {};

Result<Document*> make_document() {
  // `Owned` keeps the context until the document exists; if that allocation fails, the context
  // does not leak. `release` then hands it to the document.
  Owned context{TRY(session().manager().new_instance<Object>({"yem", "document"}))};
  HostDocument* document = TRY(make_in<HostDocument>(session().pool()));
  ignore(context.set(Attr::stream, &document->top));
  document->context = context.release();
  document->root = &document->top;
  document->top.document = document;
  return document;
}

void delete_document(Document* document) {
  // Goes first, because the context holds a pointer into the document.
  if (document) ignore(document->context.destroy());
  session().pool().free(document);
}

template <class Stored>
void append(std::string& values, Stored value) {
  // Rounds the length up to a multiple of the value's size and fills the gap with zero bytes. With
  // 5 bytes present, an `int32_t` gives (5 + 3) / 4 * 4 = 8, so it takes bytes 8 to 11.
  values.resize((values.size() + sizeof value - 1) / sizeof value * sizeof value);
  const auto bytes = std::bit_cast<std::array<char, sizeof value>>(value);
  values.append(bytes.data(), bytes.size());
}

/// Answers false when the value is not of the letter's kind.
bool append_value(std::string& values, std::string_view letter, const Insert& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    append(values, static_cast<std::int32_t>(text->size()));
    values += *text;
    return letter == "*c";
  }
  if (const auto* real = std::get_if<double>(&value)) {
    append(values, *real);
    return letter == "d";
  }
  const std::int64_t integer = std::get<std::int64_t>(value);
  // For integers the letter sets the width: 8, 4, 2 or 1 bytes. The letters for text and reals end
  // in `default`.
  switch (letter.front()) {
    case 'l': append(values, integer); return true;
    case 'i': append(values, static_cast<std::int32_t>(integer)); return true;
    case 's': append(values, static_cast<std::int16_t>(integer)); return true;
    case 'c': append(values, static_cast<std::int8_t>(integer)); return true;
    default: return false;
  }
}

/// Answers false when the format and the values do not agree.
bool append_values(std::string& values, std::string_view format, Inserts given) {
  std::size_t used = 0;
  for (std::size_t at = 0; (at = format.find_first_not_of(' ', at)) != format.npos;) {
    std::size_t count = is_digit(format[at]) ? 0 : 1;
    for (; at < format.size() && is_digit(format[at]); ++at) count = count * 10 + format[at] - '0';
    if (at == format.size() || count > given.size() - used) return false;
    const std::string_view letter = format.substr(at, format[at] == '*' ? 2 : 1);
    at += letter.size();
    while (count-- > 0) {
      if (!append_value(values, letter, given[used++])) return false;
    }
  }
  return used == given.size();
}

Status write_values(DocumentStream* stream, std::string_view format, Inserts given) {
  if (!stream) return Status::cannot_persist;
  std::string& values = HostStream::of(stream).values;
  const std::size_t before = values.size();
  if (append_values(values, format, given) && values.size() <= kLongestStream) return Status::ok;
  // Takes back everything this call added, padding included, so a failed write leaves the stream
  // as it was.
  values.resize(before);
  return Status::bad_argument;
}

// The address points into the stream's own string, so a later write to the stream can make it
// invalid.
StreamRecord values_of(DocumentStream* stream) {
  const std::string& values = HostStream::of(stream).values;
  return {.data = values.data(), .length = static_cast<std::int32_t>(values.size())};
}

const OutputText* lasting_text(std::string_view text) {
  return session().part<LastingTexts>().enter(text);
}

const OutputText* enter_text(Document* document, std::string_view text) {
  return HostDocument::of(document).strings.enter(text);
}

Result<std::int32_t> index_of_text(DocumentStream* stream, const OutputText* text) {
  // The text may come from another table, such as the session's, so it is entered in the table of
  // the stream's document, and the index counts there.
  return HostDocument::of(stream->document).strings.enter(text->text)->index;
}

Result<const OutputText*> text_at(Document* document, std::int32_t index) {
  // The index may come from stored data, so one outside the table is reported instead of used.
  const OutputText* text = document ? HostDocument::of(document).strings.at(index) : nullptr;
  if (!text) return Status::cannot_restore;
  return text;
}

Status store_object(DocumentStream* stream, Object object, Document* document) {
  // The header is written for a null object too, and is then all that is stored.
  TRY(write_object_header(stream, object));
  return object ? persist_yourself(object, stream, document) : Status::ok;
}

}  // namespace

// Searches depth first: this stream, then each entry with everything below it before the next one.
HostStream* HostStream::find(std::int32_t wanted) {
  if (wanted == 0 || number == wanted) return this;
  for (HostStream& entry : entries) {
    if (HostStream* found = entry.find(wanted)) return found;
  }
  return nullptr;
}

const StringTable::Entry* StringTable::enter(std::string_view text) {
  auto found = by_text_.find(text);
  if (found == by_text_.end()) {
    // The entry is built from the map's own key, not from the caller's `text`, which may not last.
    // Map nodes do not move when others are added, so the addresses in `by_index_` hold. The index
    // is the count before the push, so the first text gets 0.
    found = by_text_.emplace(text, Entry{}).first;
    found->second = {{found->first}, static_cast<std::int32_t>(by_index_.size())};
    by_index_.push_back(&found->second);
  }
  return &found->second;
}

const StringTable::Entry* StringTable::at(std::int32_t index) const {
  return index >= 0 && index < std::ssize(by_index_) ? by_index_[index] : nullptr;
}

void install_documents(Session& host) {
  define_class("YEM", kContext);
  host.provide(yemodoc, make_document);
  host.provide(yemcdoc, delete_document);
  host.provide(xyswrit, write_values);
  host.provide(xysdata, values_of);
  host.provide(yemtxt, lasting_text);
  host.provide(yemmsg, [](Msg message) { return lasting_text(*wkread(message)); });
  host.provide(yemstxt, enter_text);
  host.provide(yemsstr, index_of_text);
  host.provide(yemrstr, text_at);
  host.provide(yemgstr, [](Document*, const OutputText* entry) { return entry->text; });
  host.provide(yemstob, store_object);
  host.provide(yemrsob, read_object);
}

}  // namespace vyx::host
