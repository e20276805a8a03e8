// Timing of calls that take nanoseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

#include "hostif/status.h"

namespace vyx::bench {

/// The best of several rounds, in nanoseconds for each call.
template <class Call>
double time_of(int calls, Call call) {
  constexpr int kRounds = 15;
  double best = std::numeric_limits<double>::infinity();
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < calls; ++n) ignore(call());
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / calls);
  }
  return best;
}

}  // namespace vyx::bench
