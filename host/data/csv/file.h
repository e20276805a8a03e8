// An open file descriptor that closes itself.
#pragma once

#include <unistd.h>

#include <utility>

namespace vyx::host {

// Owns at most one descriptor and closes it on destruction; moving hands it over, and a negative
// number stands for none.
class File {
 public:
  explicit File(int descriptor = -1) : descriptor_(descriptor) {}
  File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  File& operator=(File&& other) noexcept {
    // The old descriptor passes to `other`, whose destructor closes it.
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~File() {
    if (*this) ::close(descriptor_);
  }

  explicit operator bool() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace vyx::host
