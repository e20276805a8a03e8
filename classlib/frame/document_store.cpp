// Storing and restoring whole objects and user formats.
#include "classlib/frame/document_store.h"

#include "hostif/format_stream.h"
#include "hostif/stream_fields.h"

namespace vyx::classlib {
namespace {

// Moves whole objects and user formats to and from a document stream. The helpers return the
// detailed status of whatever failed, and the exported routines for formats and for reading
// objects replace it with one general failure; statuses that are not failures pass through
// unchanged.
Status failing_as(Status replacement, Status status) {
  return failed(status) ? replacement : status;
}

Status store_format(Object any, DocumentStream* stream, std::string_view name) {
  const Owned format{TRY(any.manager().make<FormatStream>())};
  const Status loaded = format.load(name);
  // A format that cannot be loaded is no error here: nothing is written and the caller goes on.
  if (failed(loaded) || masked(loaded) == Status::no_user_format) return Status::ok;
  if (TRY(format.built_in())) return Status::ok;
  return format.write_entry(stream, std::string{kFormatKeyPrefix}.append(name));
}

Status restore_formats(Object any, DocumentStream* stream, Task* log) {
  const Owned format{TRY(any.manager().make<FormatStream>())};
  StreamEntry entry;
  Status status;
  // The loop ends on any status but ok. Only running out of entries counts as success, and an
  // entry that cannot be read stops the rest.
  while ((status = xysread(stream, kDirectory, entry)) == Status::ok) {
    TRY(format.read_entry(stream, entry, log));
  }
  return masked(status) == Status::no_more_entries ? Status::ok : status;
}

}  // namespace

Status docstob(DocumentStream* stream, Object object, Document* document, Task* extra) {
  TRY(write_object_header(stream, object));
  // The header has been written by now even for a null object, which has nothing further to store.
  return object && document ? persist_yourself(object, stream, document, extra) : Status::ok;
}

Status docrsob(StreamRecord* record, Pool* pool, Document* document, Object extra, Object* result) {
  const Result<Object> restored = read_object(record, pool, {document, extra});
  *result = restored.ignore_failure();  // none when it fails, as the status says
  return failing_as(Status::cannot_restore, restored.status);
}

Status docsf(Object any, DocumentStream* stream, std::string_view format_name) {
  if (format_name.empty() || format_name.front() == '\0') return Status::ok;
  return failing_as(Status::cannot_persist, store_format(any, stream, format_name));
}

Status docrpf(Object any, DocumentStream* stream, Args items) {
  return failing_as(Status::cannot_restore,
                    restore_formats(any, stream, items.undeclared_at<Task*>(1)));
}

}  // namespace vyx::classlib
