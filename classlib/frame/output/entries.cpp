// The counters, keys, kinds and sizes of stream entries, and the look-ups around a document.
#include "classlib/frame/output/entries.h"

#include <algorithm>

#include "hostif/services/objects.h"
#include "hostif/services/output_delivery.h"
#include "hostif/stream_fields.h"

namespace vyx::classlib {
namespace {

// Reads and changes the attributes of stream entries, and looks up formats and sizes, through the
// host's calls. A change goes in a round: the attributes are read, altered in memory and written
// back whole. Only the document manager is kept between calls; its handle stands in the output
// globals, where docgdm puts it and cleanup takes it out.
constexpr int kFirstStringRoom = 40;

Result<Object> make_manager(Task* task) {
  Pool* store = TRY(xytrcrt(task, "__YEM_DOCMAN"));
  // A failure in one of the next steps deletes the store again; it is left standing only once
  // `cleanup` has been handed over with it.
  Finally undo{[&] { xytrdel(store); }};
  const Object manager = TRY(ClassManager{wobggcb()}.new_instance<Object>(
      kDocumentManagerClass, named(Attr::pool, store)));
  TRY(xytrend(store, TRY(routine_handle(cleanup))));
  undo.dismiss();
  return manager;
}

Status copy_into(Pool& pool, std::string_view& text) {
  ManagedString copy;
  TRY(copy.assign(pool, text));
  text = copy.view();
  return Status::ok;
}

// A copied range still points at the caller's characters, so its label and its text bounds are
// copied into the pool as well. `result` is filled in last, and a failure before that deletes the
// pool with what was copied.
Status keep_definition(const std::vector<FormatRange>& ranges, ResolvedFormat& result) {
  Pool* pool = xmpoolc();
  if (!pool) return Status::no_memory;
  Finally undo{[&] { xmpoold(pool); }};
  const std::span kept{TRY(pool->make<FormatRange>(ranges.size())), ranges.size()};
  std::ranges::copy(ranges, kept.begin());
  for (FormatRange& range : kept) {
    TRY(copy_into(*pool, range.label));
    for (FormatRange::Bound* bound : {&range.start, &range.end}) {
      if (auto* text = std::get_if<std::string_view>(bound)) TRY(copy_into(*pool, *text));
    }
  }
  undo.dismiss();
  result.pool = pool;
  result.definition = kept;
  return Status::ok;
}

// Number 0 with a key is not counted; number 7 is, with or without a key, and so is number 0
// without one.
bool is_counted(const EntryAddress& entry) { return entry.number != 0 || entry.key.empty(); }

bool is_key_slot(int index) { return index >= 0 && index < kKeySlots; }

/// Writes the attributes back only when `change` has changed a key.
template <class Change>
Status change_keys(DocumentStream* store, const EntryAddress& entry, Change change) {
  EntryAttributes attributes = TRY(xysinfo(store, entry));
  const auto before = attributes.keys;
  change(attributes.keys);
  return attributes.keys == before ? Status::ok : xysattu(store, entry, attributes);
}

Msg output_kind(std::uint32_t flags) {
  // These two flags win over the kind bits. The switch then compares those bits as a whole, so a
  // mix that matches no case is plain output.
  if (flags & kPageBreak) return Msg::entry_page_break;
  if (flags & kNote) return Msg::entry_note;
  switch (flags & kOutputKinds) {
    case kTable:
    case kCrosstab: return Msg::entry_table;
    case kGraph: return Msg::entry_graph;
    case kReport:
    case kTabulation: return Msg::entry_report;
    case kEquation: return Msg::entry_equation;
    case kText:
    case kBatchText: return Msg::entry_text;
    case kTree: return Msg::entry_tree;
    case kImage: return Msg::entry_image;
    default: return Msg::entry_output;
  }
}

Msg kind_of(const StreamEntry& entry) {
  switch (entry.kind) {
    case EntryKind::unknown: return entry.flags & kLink ? Msg::entry_link : Msg::entry_unknown;
    case EntryKind::link: return Msg::entry_link;
    case EntryKind::output: return output_kind(entry.flags);
    case EntryKind::directory: return Msg::entry_directory;
    default: return Msg::entry_unknown;
  }
}

}  // namespace

Status docgdm(Task* task, Object* manager) {
  OutputGlobals* globals = failed(yemstrt(task)) ? nullptr : yemggcb(task);
  if (!globals) return Status::no_output_delivery;
  // A failure in make_manager returns before the assignment, so the handle stays empty and the
  // next call tries again.
  if (!globals->document_manager) globals->document_manager = TRY(make_manager(task));
  *manager = globals->document_manager;
  return Status::ok;
}

void cleanup() {
  if (OutputGlobals* globals = yemggcb(current_task())) {
    // The handle is emptied before the manager is destroyed, so code that looks at the globals
    // meanwhile does not find a dying manager.
    ignore(std::exchange(globals->document_manager, {}).destroy(named(Attr::for_good, true)));
  }
}

Status resolve_fmt(std::string_view name, ResolvedFormat* result) {
  const MemberType type = name.starts_with('$') ? kTextFormatType : kNumberFormatType;
  for (int state = 0;;) {
    const Result<LibraryName> library = xhlnxt2(current_task(), state);
    if (library.status != Status::ok) return Status::no_such_format;
    if (*library == kWorkLibrary) continue;
    const auto ranges = xfrdefn(*library, name, type);
    // Only a missing format moves the search on. Another failure ends it, so that a later library
    // does not silently stand in for one that could not be read.
    if (ranges.status == Status::no_such_format) continue;
    TRY(ranges.status);
    result->library = *library;
    result->type = type;
    return result->wants_definition ? keep_definition(*ranges, *result) : Status::ok;
  }
}

Status docsstr(ManagedString* field, const char* text, StreamRecord* record, int length,
               Pool* pool) {
  // With length 0 neither source is needed, and the string becomes empty.
  if (length < 0 || (length > 0 && !text && !record)) return Status::bad_argument;
  if (field->capacity == 0) TRY(field->reserve(*pool, kFirstStringRoom));
  if (text || !record) return field->assign(*pool, {text, static_cast<std::size_t>(length)});

  FieldReader in{record};
  const std::string_view stored = in.take(length, 1);
  if (!in.good()) std::fill_n(field->text, field->capacity, '\0');
  in.check(field->assign(*pool, stored));
  return in.status();
}

Status docincr(DocumentStream* store, const EntryAddress& entry) {
  if (!is_counted(entry)) return Status::ok;
  EntryAttributes attributes = TRY(xysinfo(store, entry));
  ++attributes.uses;
  return xysattu(store, entry, attributes);
}

Status docdecr(DocumentStream* store, const EntryAddress& entry) {
  if (!is_counted(entry)) return Status::ok;
  EntryAttributes attributes = TRY(xysinfo(store, entry));
  // A count of 2 is written back as 1; a count of 1 falls to 0, and the entry is deleted instead.
  return --attributes.uses == 0 ? xysdel(store, entry) : xysattu(store, entry, attributes);
}

Status docpky(DocumentStream* store, const EntryAddress& entry, int index, std::int32_t value) {
  if (!is_key_slot(index)) return Status::bad_argument;
  return change_keys(store, entry, [&](auto& keys) { keys[index] = value; });
}

Status docpkys(DocumentStream* store, const EntryAddress& entry,
               std::span<const std::int32_t, kKeySlots> values) {
  return change_keys(store, entry, [&](auto& keys) {
    for (int i = 0; i < kKeySlots; ++i) {
      // 0 leaves the slot alone, so 1 stores 0 and 5 stores 4. The subtraction needs 64 bits
      // because the lowest 32-bit value less 1 does not fit; the cast wraps it to the highest.
      if (values[i] != 0) keys[i] = static_cast<std::int32_t>(std::int64_t{values[i]} - 1);
    }
  });
}

Status docgky(DocumentStream* store, const EntryAddress& entry, std::int32_t* slot) {
  if (!is_key_slot(*slot)) return Status::bad_argument;
  *slot = TRY(xysinfo(store, entry)).keys[*slot];
  return Status::ok;
}

Status docgkys(DocumentStream* store, const EntryAddress& entry,
               std::span<std::int32_t, kKeySlots> values) {
  std::ranges::copy(TRY(xysinfo(store, entry)).keys, values.begin());
  return Status::ok;
}

void doctype(Task* task, const StreamEntry& entry, std::string_view* text) {
  *text = yemsmsg(task, kind_of(entry));
}

// Adds to what `size` already holds, which lets the recursion share one total. The caller sets the
// start value, and a failure leaves a partial sum.
Status docgsz(DocumentStream* stream, double* size) {
  StreamEntry entry;
  Status status;
  while ((status = xysread(stream, kDirectory, entry)) == Status::ok) {
    if (entry.kind == EntryKind::data) *size += entry.size;
    if (entry.kind != EntryKind::directory) continue;
    const Result<DocumentStream*> opened = xysopen(stream, {.number = entry.number});
    const OpenStream below{TRY(opened)};
    // A failure has already returned, so this catches a status that is neither a failure nor ok.
    if (opened.status != Status::ok) return Status::cannot_restore;
    TRY(docgsz(below.get(), size));
  }
  // The loop ends on the first status that is not ok; one that is no failure counts as success.
  return failed(status) ? status : Status::ok;
}

}  // namespace vyx::classlib
