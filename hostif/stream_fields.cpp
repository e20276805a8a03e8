// The header that precedes every object in a document stream.
#include "hostif/stream_fields.h"

#include "hostif/codes.h"

namespace vyx {
namespace {

constexpr std::int16_t kEndMarker = -1;

/// A template is made again by the name that it goes by, not by that of its class.
std::string_view stored_class_name(Object object) {
  if (*object.ask<bool>(Method::is_a, answer, named(Attr::kind, "Template"))) {
    const auto alias = object.get<std::string_view>(Attr::alias);
    if (!failed(alias)) return *alias;
  }
  return object.class_of().details().name;
}

Result<std::string_view> read_name(FieldReader& in, Attr expected, std::int16_t tag) {
  TRY(in.status());
  if (Attr{tag} != expected) return Status::cannot_restore;
  const std::string_view name = in.bytes();
  TRY(in.status());
  if (name.size() > kNameLength) return Status::cannot_restore;
  return name;
}

}  // namespace

Status write_object_header(DocumentStream* stream, Object object) {
  if (!stream) return Status::cannot_persist;
  if (!object) return xyswrit(stream, "s", inserts(kEndMarker));
  const auto header = inserts(Attr::library, object.class_of().details().library, Attr::name,
                              stored_class_name(object));
  return failed(xyswrit(stream, "s*c s*c", header)) ? Status::cannot_persist : Status::ok;
}

Result<Object> read_object(StreamRecord* record, Pool* pool, const RestoreContext& context) {
  if (!record || !pool) return Status::cannot_restore;
  FieldReader in{record};
  const std::int16_t tag = in.int16();
  if (tag == kEndMarker) return Object{};
  const ClassName name{TRY(read_name(in, Attr::library, tag)),
                       TRY(read_name(in, Attr::name, in.int16()))};

  const Object parent = context.document ? context.document->context : Object{};
  if (!parent) return Status::cannot_restore;
  const Object object = TRY(parent.manager().new_instance<Object>(name, named(Attr::pool, pool),
                                                                  named(Attr::parent, parent)));
  if (!object) return Status::cannot_restore;
  const Status status = restore_yourself(object, record, context);
  if (!failed(status)) return {status, object};
  ignore(object.destroy(named(Attr::delete_items, true)));
  return status;
}

}  // namespace vyx
