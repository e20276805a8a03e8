// The system options.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "hostif/status.h"

namespace vyx::host {

class Options {
 public:
  struct Integer {
    int value, lowest, highest;
  };
  using Value = std::variant<Integer, bool, std::string>;

  Options();

  /// Sets an option of any kind from its written form, as on the command line.
  Status set_from_text(std::string_view name, std::string_view text);

  /// What an option takes, in words for a message, or the names of all options when there is
  /// none of that name.
  std::string takes(std::string_view name);

  /// The option of that name if it is of that kind, else null.
  template <class Kind>
  Kind* find(std::string_view name) {
    return std::get_if<Kind>(find_any(name));
  }

 private:
  Value* find_any(std::string_view name);

  std::map<std::string, Value> values_;
};

}  // namespace vyx::host
