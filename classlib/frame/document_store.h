// Whole objects and user formats in a document stream. The class library exports these routines.
#pragma once

#include "hostif/services/documents.h"

namespace vyx::classlib {
extern "C" {

/// Writes an object's header and, given a document, has the object persist itself.
Status docstob(DocumentStream* stream, Object object, Document* document, Task* extra);

/// Reads one object into `result`, which is null after an end marker or a failure.
Status docrsob(StreamRecord* record, Pool* pool, Document* document, Object extra, Object* result);

/// Stores a user format as an entry of the stream. Any other name stores nothing.
Status docsf(Object any, DocumentStream* stream, std::string_view format_name);

/// Makes every format that the stream holds known to the host. Item 1 is the log.
Status docrpf(Object any, DocumentStream* stream, Args items);
}
}  // namespace vyx::classlib
