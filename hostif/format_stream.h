// The handle of the host's Format/Stream, which carries user formats into and out of a stream.
#pragma once

#include <string_view>

#include "hostif/services/stream_entries.h"

namespace vyx {

/// The entry of a format is named by this and the format's name.
inline constexpr std::string_view kFormatKeyPrefix = "_formats_\\";

class FormatStream : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Format", "Stream"};

  /// Takes up a format; `no_user_format` when the host knows none of that name.
  Status load(std::string_view name) const { return send(Method::load, named(Attr::name, name)); }

  /// The format that was taken up is one of the host's own.
  VYX_READS(CountFlag, built_in)

  /// Writes it into a new entry of the stream.
  Status write_entry(DocumentStream* stream, std::string_view key) const {
    return send(Method::write_entry, named(Attr::stream, static_cast<void*>(stream)),
                named(Attr::name, key));
  }

  /// Makes the format of an entry known to the host. Any other entry is passed over.
  Status read_entry(DocumentStream* stream, const StreamEntry& entry, Task* log) const {
    return send(Method::read_entry, named(Attr::stream, static_cast<void*>(stream)),
                named(Attr::name, entry.name()), named(Attr::entry_number, entry.number),
                named(Attr::log, log));
  }
};

}  // namespace vyx
