// REP2.HEADER: one header text, its trimmed form, and the report boxes that show it.
#include "hostif/model/header.h"

#include <string>

#include "classlib/builders.h"
#include "classlib/frame/stream_records.h"
#include "hostif/class_builder.h"
#include "hostif/report_box.h"
#include "hostif/services/kernel.h"

namespace vyx::classlib {
namespace {

// Keeps one header text beside a trimmed form that either points at the text's own storage or
// holds a copy. Each method that changes or frees one of the two first settles that sharing:
// unshare runs before the text is rewritten, and store_trimmed and destroy drop a shared pointer
// before storage is released. trim_header makes the trimmed form once, while dummy_trim_header
// merely fills the gap when there is none. The boxes that depend on the header are collected by
// add_dep_box and cut loose in destroy, so that no box keeps an owner that is gone.
struct HeaderData {
  Object owner;
  ManagedString text;
  int anchor = 0;
  ManagedString trimmed;  // shares the text's storage when there was nothing to take away
  Flag16 is_trimmed;
  char* edit_buffer = nullptr;
  int edit_position = 0;
  int edit_length = 0;
  Collection<ReportBox*> boxes;
  CountFlag delete_mark;
  int sequence = 0;

  // Two null pointers do not count as shared: the trimmed text then does not exist yet, and copy
  // leaves it that way.
  bool shares_text() const { return trimmed.text && trimmed.text == text.text; }
};

constexpr int kStreamVersion = 2;

// A piece between split characters must be longer than the last piece to expand.
constexpr std::size_t kShortestSplitPiece = 4;
// With '-' around a piece, a last "---" becomes "-", but the same piece before a split character
// stays whole; there it takes "----", which becomes "--".
constexpr std::size_t kShortestLastPiece = 3;

/// Whether a piece begins and ends with the characters that stretch it over its columns.
bool has_expanding_chars(std::string_view piece, char extra, std::size_t shortest) {
  // This pair needs just two characters, whatever `shortest` says, so "><" becomes an empty piece.
  // The size test also keeps front() and back() away from an empty piece.
  if (piece.size() >= 2 && piece.front() == '>' && piece.back() == '<') return true;
  if (piece.size() < shortest || piece.front() != piece.back()) return false;
  return piece.front() == extra || std::string_view{"*+-.=_"}.find(piece.front()) != piece.npos;
}

// Takes one character off each end of every piece that qualifies and joins the pieces again. With
// '/' as the split character, "--Sales--/-Q1-" gives "-Sales-/Q1".
std::string trim_expanding_chars(std::string_view text, char extra, char split) {
  const auto trim = [&](std::string_view piece, std::size_t shortest) {
    return has_expanding_chars(piece, extra, shortest) ? piece.substr(1, piece.size() - 2) : piece;
  };
  std::string result;
  std::string_view rest = text;
  for (std::size_t end; (end = rest.find(split)) != rest.npos; rest.remove_prefix(end + 1)) {
    (result += trim(rest.substr(0, end), kShortestSplitPiece)) += split;
  }
  result += trim(rest, kShortestLastPiece);
  // If no piece got shorter, the text is tried as a whole: "-A/B-" splits into "-A" and "B-",
  // which both stay, yet the whole begins and ends with '-' and becomes "A/B".
  return result.size() < text.size() ? result : std::string{trim(text, kShortestLastPiece)};
}

/// Gives the trimmed text storage of its own.
Status store_trimmed(Pool& pool, HeaderData& header, std::string_view trimmed) {
  // The new text may be a view of the storage about to be replaced, as when unshare passes the
  // current trimmed text, so the copy is finished before anything is let go.
  ManagedString own;
  TRY(own.reserve(pool, 1));  // so that even an empty trimmed text is known to exist
  // Frees whatever `own` holds on the way out: the unfinished copy if assign fails, or the former
  // trimmed text after the swap.
  Finally cleanup{[&] { own.release(pool); }};
  TRY(own.assign(pool, trimmed));
  // Shared storage belongs to the text. Without this the swap would move that pointer into `own`,
  // and the cleanup would free the header text.
  if (header.shares_text()) header.trimmed = {};
  std::swap(header.trimmed, own);
  return Status::ok;
}

/// Readies the text to be changed, which leaves the trimmed text as it is.
Status unshare(Pool& pool, HeaderData& header) {
  return header.shares_text() ? store_trimmed(pool, header, header.trimmed.view()) : Status::ok;
}

Status make(ClassCall<HeaderData> call) {
  auto header = TRY(call.construct());
  return call.hand_over(header);
}

Status text(Call<HeaderData> call) {
  HeaderData& header = call.self;
  if (!call.setting()) return call.answer(0, header.text.view(), Attr::text);
  // Must come before the assign, which may rewrite or replace the storage that a shared trimmed
  // text points into.
  TRY(unshare(call.pool(), header));
  const auto value = call.undeclared_at<std::string_view>(0);
  // An empty value is stored as a single blank.
  return header.text.assign(call.pool(), value.empty() ? " " : value);
}

Status copy(Call<HeaderData> call) {
  const HeaderData& source = call.self;
  Owned copied{TRY(call.object.class_of().make<Header>())};
  HeaderData& target = call.data_of(copied);
  // The owner comes from the caller, not from the source. The boxes, delete mark, sequence and
  // edit fields are not carried over either.
  target.owner = call.named<Object>(Attr::owner);
  target.anchor = source.anchor;
  target.is_trimmed = source.is_trimmed;
  TRY(target.text.assign(copied.pool(), source.text.view()));
  // Sharing is rebuilt inside the copy, against the copy's own text, so it has to wait for the
  // assign above. A separate trimmed text is duplicated, and a missing one stays missing.
  if (source.shares_text()) {
    target.trimmed = target.text;
  } else if (source.trimmed.text) {
    TRY(store_trimmed(copied.pool(), target, source.trimmed.view()));
  }
  return call.answer(0, copied.release());
}

Status trim_header(Call<HeaderData> call) {
  HeaderData& header = call.self;
  // An empty text returns without setting the flag, so a later call can still trim once there is a
  // text.
  if (header.is_trimmed || header.text.empty()) return Status::ok;

  const auto [extra, split] = call.positional(Header::kTrimHeader);
  const std::string_view text = header.text.view();
  const std::string trimmed =
      text == "_BREAK_" ? std::string{text} : trim_expanding_chars(text, extra, split);
  if (trimmed.size() < text.size()) {
    TRY(store_trimmed(call.pool(), header, trimmed));
  } else if (!header.shares_text()) {
    // The old trimmed text has storage of its own here, so it is released before the pointer is
    // replaced by the text's.
    header.trimmed.release(call.pool());
    header.trimmed = header.text;
  }
  header.is_trimmed = true;
  return Status::ok;
}

Status dummy_trim_header(Call<HeaderData> call) {
  // Leaves is_trimmed off, so a real trim_header can still follow and replace this stand-by form.
  if (!call.self.trimmed.text) call.self.trimmed = call.self.text;
  return Status::ok;
}

Status add_dep_box(Call<HeaderData> call) {
  auto& boxes = call.self.boxes;
  // The collection is made with the first box; until then the other methods take a null collection
  // to mean no boxes.
  if (!boxes) boxes = TRY(call.object.manager().make<Collection<ReportBox*>>());
  auto* box = call.at<0>(Header::kBox);
  TRY(boxes.add(box));
  box->dependent = true;
  return Status::ok;
}

Status rem_dep_box(Call<HeaderData> call) {
  const auto boxes = call.self.boxes;
  if (!boxes) return Status::ok;
  auto* box = call.at<0>(Header::kBox);
  // Positions count from 1, and a box may have been added more than once. Found at 1 and 3, it is
  // removed at 1, found again at 2, removed there, and then the search answers less than 1.
  for (int position; (position = TRY(boxes.index_of(box))) >= 1;) {
    TRY(boxes.remove_at(position));
    box->dependent = false;
  }
  return Status::ok;
}

Status delete_if_empty(Call<HeaderData> call) {
  return call.self.text.empty() ? call.object.destroy() : Status::ok;
}

Status persist(Call<HeaderData> call) {
  StreamWriter out{call};
  out.int64(kStreamVersion);
  out.text(call.self.text);
  return out.status();
}

Status restore(Call<HeaderData> call) {
  TRY(unshare(call.pool(), call.self));
  StreamReader in{call.object, call};
  // Streams written before version 2 are read with narrow indices. The setting must be made before
  // the text is read.
  in.narrow_indices(in.version(kStreamVersion) < kStreamVersion);
  in.text(call.self.text);
  return in.status();
}

/// Cuts a box loose from the header that is being deleted.
Status nullbox(const Item& item, Args arguments) {
  auto* box = from_item<ReportBox*>(item);
  // Boxes that have since gone to another owner are left alone.
  if (box->owner && box->owner->object == arguments.undeclared_at<Object>(0)) {
    box->owner = nullptr;
    box->dependent = false;
  }
  return Status::ok;
}

Status destroy(Call<HeaderData> call) {
  HeaderData& header = call.self;
  // With delete_mark in the call, only a header that carries the mark is deleted; without it, the
  // header is deleted whether marked or not.
  if (call.named<bool>(Attr::delete_mark) && !header.delete_mark) return Status::ok;
  if (header.boxes) {
    const auto routine = named(Attr::routine, TRY(routine_handle(nullbox)));
    // The boxes are visited before their collection goes. Failures of either step are ignored so
    // that the parent's delete still runs.
    ignore(header.boxes.send(Method::apply, routine, call.object));
    ignore(header.boxes.destroy());
  }
  // Both strings are declared as managed below, so just one of them may still point at shared
  // storage when the parent takes over.
  if (header.shares_text()) header.trimmed = {};
  return call.call_parent();
}

constexpr auto kHeader = describe<HeaderData>(
    "HEADER", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(method<copy>(Method::copy), method<add_dep_box>(Method::add_dep_box),
            method<rem_dep_box>(Method::rem_dep_box), method<trim_header>(Method::trim_header),
            method<dummy_trim_header>(Method::dummy_trim_header),
            method<delete_if_empty>(Method::delete_if_empty),
            method<persist>(Method::persist_yourself), method<restore>(Method::restore_yourself),
            method<destroy>(Method::delete_)),
    handlers(handler<text>(Attr::text)),
    attributes(field(Attr::anchor, &HeaderData::anchor),
               field(Attr::edit_position, &HeaderData::edit_position),
               field(Attr::edit_length, &HeaderData::edit_length),
               field(Attr::edit_buffer, &HeaderData::edit_buffer),
               field(Attr::owner, &HeaderData::owner), managed(Attr::text, &HeaderData::text),
               managed(Attr::trimmed_text, &HeaderData::trimmed),
               field(Attr::delete_mark, &HeaderData::delete_mark),
               field(Attr::sequence, &HeaderData::sequence)));

}  // namespace

Status rephdr(ClassRequest* request) { return build_class(request, kHeader); }

}  // namespace vyx::classlib
