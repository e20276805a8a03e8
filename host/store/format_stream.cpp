// FORMAT.STREAM, which carries user formats into and out of documents. An entry holds the count of
// the ranges and, for each, its two bounds and its label.
#include "hostif/format_stream.h"

#include "host/data/formats/formats.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/objects/object_system.h"
#include "hostif/ascii.h"
#include "hostif/stream_fields.h"

namespace vyx::host {
namespace {

// Carries a user format between the session and a document's stream. `load` finds the format by
// name, and `write_entry` then stores its ranges in a new entry. `read_entry` needs no `load`: it
// rebuilds a format from an entry and defines it under the name in the key. Writer and reader have
// to agree on the order of the fields, because the entry does not describe them.
struct FormatStreamData {
  const UserFormat* format = nullptr;
  CountFlag built_in;
};

using Bound = std::optional<UserFormat::Value>;

// A flag comes first, so a missing bound is a 0 and nothing more. Whether a number or a text
// follows is not recorded; the reader learns that from the format's name.
void write_bound(FieldWriter& out, const Bound& bound) {
  out.int16(bound.has_value());
  if (!bound) return;
  if (const double* number = std::get_if<double>(&*bound))
    out.real(*number);
  else
    out.bytes(std::get<std::string>(*bound));
}

Bound read_bound(FieldReader& in, bool of_text) {
  if (!in.int16()) return {};
  if (of_text) return std::string{in.bytes()};
  double number = 0;
  in.real(number);
  return number;
}

DocumentStream* stream_in(Args items) { return items.named<DocumentStream*>(Attr::stream); }

Status load(Call<FormatStreamData> call) {
  const auto found = xfrname(call.named<std::string_view>(Attr::name), FormatKind::format);
  call.self = {user_format_of(found.value.reference), !found.value.user_defined};
  return failed(found) ? Status::no_user_format : Status::ok;
}

Status write_entry(Call<FormatStreamData> call) {
  // Without a format from `load` there is nothing to write, and no entry is made.
  if (!call.self.format) return Status::bad_argument;
  const auto key = call.named<std::string_view>(Attr::name);
  const OpenStream entry{TRY(xysmake(stream_in(call), key, EntryKind::data))};
  FieldWriter out{entry.get()};
  out.int32(call.self.format->ranges().size());
  for (const UserFormat::Range& range : call.self.format->ranges()) {
    write_bound(out, range.start);
    write_bound(out, range.end);
    out.bytes(range.label);
  }
  return out.status();
}

Status read_entry(Call<FormatStreamData> call) {
  const auto key = call.named<std::string_view>(Attr::name);
  // A key without the prefix is passed over without an error.
  if (!key.starts_with(kFormatKeyPrefix)) return Status::ok;
  const std::string name = upper_case(key.substr(kFormatKeyPrefix.size()));
  const EntryAddress address{.key = key, .number = call.named<int>(Attr::entry_number)};
  const OpenStream entry{TRY(xysopen(stream_in(call), address))};
  if (!entry) return Status::not_found;

  StreamRecord record = xysdata(entry.get());
  FieldReader in{&record};
  // A leading `$` in the name means that the bounds are texts; otherwise they are read as numbers.
  const bool of_text = name.starts_with('$');
  UserFormat format;
  for (int count = in.int32(); count > 0 && in.good(); --count) {
    // Braces evaluate from left to right, which matches the order written: start, end, label.
    // Parentheses would not promise that.
    format.add({read_bound(in, of_text), read_bound(in, of_text), std::string{in.bytes()}});
  }
  // A format is defined only when every field was read, so a damaged entry does not leave half a
  // format behind.
  if (in.good()) define_user_format(name, std::move(format));
  return in.status();
}

constexpr auto kFormatStream = describe<FormatStreamData>(
    "STREAM", "BASE.OBJECT",
    methods(method<load>(Method::load), method<write_entry>(Method::write_entry),
            method<read_entry>(Method::read_entry)),
    attributes(field(Attr::built_in, &FormatStreamData::built_in)));

Result<Padded<kNameLength>> stored_name(Task*, std::string_view format) {
  const std::string name = zspltfm(format).name;
  // Refused rather than cut, since a shortened name could mean another format.
  if (name.size() > kNameLength) return Status::text_too_long;
  return Padded<kNameLength>{name};
}

}  // namespace

void install_format_stream(Session& host) {
  define_class("FORMAT", kFormatStream);
  host.provide(yemsplf, stored_name);
}

}  // namespace vyx::host
