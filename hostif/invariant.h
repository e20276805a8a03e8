// What one stage of a report hands the next, checked where it is handed over. The checks are made
// in the build with the sanitizers, in which the tests run, so that a fault stops the program at
// the stage that makes it and not later where its harm is done. Elsewhere they are compiled out:
// the condition is still compiled, but never evaluated.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace vyx {

/// A check that has work to do before it can compare begins with `if constexpr`, so that the
/// optimised build leaves that work out too.
#ifdef VYX_CHECK_INVARIANTS
inline constexpr bool kChecksInvariants = true;
#else
inline constexpr bool kChecksInvariants = false;
#endif

/// Says which promise was broken, and where, and ends the program.
[[noreturn]] inline void invariant_broken(const char* condition, const char* promise,
                                          std::source_location where) {
  std::fprintf(stderr, "%s:%u: %s: broken: %s (%s)\n", where.file_name(),
               static_cast<unsigned>(where.line()), where.function_name(), promise, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace vyx

#ifdef VYX_CHECK_INVARIANTS
#define VYX_INVARIANT(condition, promise) \
  ((condition) ? void()                   \
               : ::vyx::invariant_broken(#condition, promise, std::source_location::current()))
#else
#define VYX_INVARIANT(condition, promise) static_cast<void>(sizeof(!(condition)))
#endif
