/*
 * Decides whether an item of one type may be read as another by sorting types into kinds; an empty
 * item suits any.
 */
#include "hostif/item.h"

namespace vyx {
namespace {

enum class Kind { empty, number, real, text, address };

constexpr Kind kind_of(Type type) {
  switch (type) {
    case Type::none: return Kind::empty;
    case Type::byte:
    case Type::int16:
    case Type::int32:
    case Type::int64:
    case Type::flag: return Kind::number;
    case Type::real: return Kind::real;
    case Type::text: return Kind::text;
    default: return Kind::address;
  }
}

}  // namespace

// An int16 reads as an int64, but chars, an address here, not as text.
bool readable_as(Type given, Type wanted) {
  const Kind kind = kind_of(given);
  return kind == Kind::empty || kind == kind_of(wanted);
}

}  // namespace vyx
