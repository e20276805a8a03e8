// Where the model's statement text goes when it is listed.
#pragma once

#include <string_view>

#include "hostif/object.h"

namespace vyx {

/// Gets each finished line. `first` and `last` are the target's own.
using LineWriter = int(void* first, const char* line, int width, int length, void* last);

struct ListingTarget {
  LineWriter* writer = nullptr;
  void* first = nullptr;
  int width = 0;
  void* last = nullptr;

  /// The four items of a listing method: the fields above in order.
  static constexpr Arguments<LineWriter*, void*, int, void*> kItems{};

  /// The target that a listing method was given as its four items.
  static ListingTarget from(Args args) {
    return std::make_from_tuple<ListingTarget>(args.positional(kItems));
  }

  /// Sends a listing method with this target as its four items.
  Status receive(Object from, Method listing) const {
    return from.send_args(listing, kItems, writer, first, width, last);
  }
};

/// A target that hands each line to a function, which must outlive the target.
template <class Take>
ListingTarget lines_to(Take& take, int width) {
  LineWriter* writer = [](void* function, const char* line, int, int length, void*) {
    (*static_cast<Take*>(function))(std::string_view{line, static_cast<std::size_t>(length)});
    return 0;
  };
  return {writer, const_cast<void*>(static_cast<const void*>(&take)), width};
}

/// The line being filled for a target; see classlib/frame/listing_line.h.
struct ListingLine {
  ListingLine() = default;
  ListingLine(const ListingLine&) = delete;
  ~ListingLine() {
    if (pool) buffer.release(*pool);
  }

  ManagedString buffer;
  ListingTarget target;
  Pool* pool = nullptr;
};

}  // namespace vyx
