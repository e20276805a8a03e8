// All that the window system asks of a terminal.
#pragma once

#include <memory>
#include <optional>

#include "host/screen/input.h"
#include "host/screen/picture.h"

namespace vyx::host {

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual Area area() = 0;
  virtual void show(const Picture& picture) = 0;

  /// Waits for input. Once it has answered `Key::closed` it is not asked again.
  virtual Input read() = 0;

  /// Input that has come already, if there is any, without waiting. The same holds for
  /// `Key::closed` as for `read`.
  virtual std::optional<Input> poll() = 0;
};

/// The terminal that the program runs in, or null when there is none. It is taken over by the first
/// picture, and is given back when this ends or when a signal ends the program.
std::shared_ptr<Terminal> open_terminal();

}  // namespace vyx::host
