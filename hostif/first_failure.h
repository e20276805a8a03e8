// A status that sticks, for work whose many small steps are checked once.
#pragma once

#include "hostif/status.h"

namespace vyx {

/// The first failure of a sequence of steps.
class FirstFailure {
 public:
  Status status() const { return status_; }
  bool good() const { return !failed(status_); }

  /// Takes the outcome of a step, and answers whether all is still well.
  bool check(Status outcome) {
    if (good() && failed(outcome)) status_ = outcome;
    return good();
  }

 private:
  Status status_ = Status::ok;
};

}  // namespace vyx
