// Sends whose arguments differ from those declared for their method, a declaration of a type that
// cannot travel in an item, and a read beyond the declared items; none of them may compile. Each
// build defines one of the faults.
#include "hostif/object.h"

namespace vyx {

inline constexpr Arguments<int, std::string_view, bool> kDeclared{};

Status send_it(Object target) {
  [[maybe_unused]] int count = 0;
  [[maybe_unused]] bool flag = false;
#if defined(SWAPPED)
  return target.send_args(Method::set, kDeclared, std::string_view{"sales"}, 3, true);
#elif defined(MISSING)
  return target.send_args(Method::set, kDeclared, 3, std::string_view{"sales"});
#elif defined(EXTRA)
  return target.send_args(Method::set, kDeclared, 3, std::string_view{"sales"}, true, 4);
#elif defined(NARROWED)
  return target.send_args(Method::set, kDeclared, 3, std::string_view{"sales"}, 2);
#elif defined(REWRITTEN)
  return target.send_args(Method::set, kDeclared, out(flag), std::string_view{"sales"}, true);
#elif defined(UNREADABLE)
  // A pointer to characters goes as a text, measured up to its null, and is read as an address.
  static_cast<void>(Args{}.positional(Arguments<const char*>{}));
  return target.send(Method::set);
#elif defined(BEYOND)
  static_cast<void>(Args{}.at<3>(kDeclared));
  return target.send(Method::set);
#else
  static_cast<void>(Args{}.positional(kDeclared));
  static_assert(std::same_as<decltype(Args{}.at<1>(kDeclared)), std::string_view>);
  return target.send_args(Method::set, kDeclared, 3, std::string_view{"sales"}, true,
                          named(Attr::index, out(count)));
#endif
}

}  // namespace vyx
