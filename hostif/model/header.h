// Handles of REP2.HEADER, one header text of a column, and of a column's list of them.
#pragma once

#include <string_view>

#include "hostif/model/list.h"

namespace vyx {

struct ReportBox;

class Header : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Header"};

  /// The column definition that holds the header.
  VYX_ATTRIBUTE(Object, owner)
  /// An empty text is kept as one blank.
  VYX_ATTRIBUTE(std::string_view, text)
  /// The text without its expanding characters, once it has been trimmed.
  VYX_READS(std::string_view, trimmed_text)
  VYX_ATTRIBUTE(int, sequence)
  VYX_READS(CountFlag, delete_mark)

  /// The anchor of a header whose text is not to be read back from the page.
  static constexpr int kComplete = 32767;

  // Kept for the window module while the text is edited on the page.
  VYX_ATTRIBUTE(int, anchor)
  VYX_READS(char*, edit_buffer)
  VYX_READS(int, edit_position)
  VYX_READS(int, edit_length)

  Result<Header> copy(Object new_owner) const {
    return ask<Header>(Method::copy, answer, named(Attr::owner, new_owner));
  }

  /// `expanding` counts as an expanding character beside the usual ones.
  /// The expanding character and the split character.
  static constexpr Arguments<char, char> kTrimHeader{};
  Status trim_header(char expanding, char split) const {
    return send_args(Method::trim_header, kTrimHeader, expanding, split);
  }
  Status dummy_trim_header() const { return send(Method::dummy_trim_header); }

  /// The box of `add_dep_box` and `rem_dep_box`.
  static constexpr Arguments<ReportBox*> kBox{};
  Status add_dep_box(ReportBox* box) const { return send_args(Method::add_dep_box, kBox, box); }
  Status rem_dep_box(ReportBox* box) const { return send_args(Method::rem_dep_box, kBox, box); }
};

/// Holds a column's header texts last first.
class HeaderList : public List<Header> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "HeaderList"};

  /// Appends copies of the headers to `target`, or to a new list when that is null.
  /// The list to append to, rewritten with the one appended to; the owner follows by name.
  static constexpr Arguments<HeaderList> kCopy{};
  Result<HeaderList> copy(HeaderList target, Object new_owner) const {
    TRY(send_args(Method::copy, kCopy, out(target), named(Attr::owner, new_owner)));
    return target;
  }

  static constexpr Arguments<Object> kUpdateOwner{};
  Status update_owner(Object owner) const {
    return send_args(Method::update_owner, kUpdateOwner, owner);
  }
  /// Every header is sent `trim_header` with the same arguments.
  Status trim_headers(char expanding, char split) const {
    return send_args(Method::trim_headers, Header::kTrimHeader, expanding, split);
  }
};

}  // namespace vyx
