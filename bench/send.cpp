// Measures a method send into the loaded class library against a C++ virtual call.
#include <fmt/format.h>

#include "bench/timing.h"
#include "host/kernel/session.h"
#include "hostif/model/header.h"

namespace {

struct Base {
  virtual ~Base() = default;
  virtual vyx::Status answer() const = 0;
};

// The callee stays out of the optimiser's sight, so that the call is not guessed and inlined but
// stays a real virtual call; where the compiler cannot promise that, it is at least not inlined.
#if __has_cpp_attribute(gnu::noipa)
#define OUT_OF_SIGHT gnu::noipa
#else
#define OUT_OF_SIGHT gnu::noinline
#endif

struct Derived : Base {
  [[OUT_OF_SIGHT]] vyx::Status answer() const override { return vyx::Status::ok; }
};

/// Hides a value from the optimiser, so that nothing is hoisted out of the loop.
template <class T>
T* opaque(T* pointer) {
  asm volatile("" : "+r"(pointer) : : "memory");
  return pointer;
}

}  // namespace

int main() {
  using namespace vyx;
  constexpr int kCalls = 5'000'000;
  host::Session session{[](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
  const Header header = *session.manager().make<Header>(named(Attr::text, "Sales"));
  const auto list = *session.manager().make<HeaderList>();
  if (!header || !list) return 1;
  const Derived derived;

  const double call =
      bench::time_of(kCalls, [&] { return opaque<const Base>(&derived)->answer(); });
  const double own =
      bench::time_of(kCalls, [&] { return Header{opaque(header.raw())}.dummy_trim_header(); });
  const double inherited =
      bench::time_of(kCalls, [&] { return HeaderList{opaque(list.raw())}.index_of(header); });
  fmt::print("virtual call                     {:5.2f} ns\n", call);
  fmt::print("send                             {:5.2f} ns  {:.1f} times (at most 5)\n", own,
             own / call);
  fmt::print("send with items, two classes up  {:5.2f} ns  {:.1f} times\n", inherited,
             inherited / call);
}
