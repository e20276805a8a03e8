// Key definitions and their services.
#include "host/screen/keys.h"

#include <array>
#include <deque>

#include "host/kernel/log.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/text_entries.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/services/windows.h"

namespace vyx {
namespace {

constexpr std::string_view kKeyNames[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",   "F7",  "F8",
                                          "F9", "F10", "F11", "F12", "Esc", "PgUp", "PgDn"};
constexpr int kKeys = std::size(kKeyNames);
constexpr int kLongestShown = 40;  // of a line that is refused

}  // namespace

struct KeyDefinitions {
  std::array<std::string, kKeys> commands;
};

namespace host {
namespace {

using LoadedKeys = std::deque<KeyDefinitions>;

constexpr int number_of(Key key) { return static_cast<int>(key) - static_cast<int>(Key::f1) + 1; }
static_assert(number_of(Key::page_down) == kKeys);

bool is_key_number(int number) { return number >= 1 && number <= kKeys; }

std::string_view name_of(int number) { return is_key_number(number) ? kKeyNames[number - 1] : ""; }

std::string_view command_of(const KeyDefinitions* keys, int number) {
  return keys && is_key_number(number) ? keys->commands[number - 1] : std::string_view{};
}

/// The number of the key that a name names; 0 for none.
int number_named(std::string_view name) {
  for (int number = 1; number <= kKeys; ++number) {
    if (equal_ignoring_case(name, name_of(number))) return number;
  }
  return 0;
}

/// An entry with a line that is not a key and its command is refused whole, as what it meant
/// cannot be known, so that no key loses its command to damage.
Result<KeyDefinitions*> load_keys(Task*, Catalog* catalog, std::string_view entry) {
  KeyDefinitions keys;
  for (const std::string& line : TRY(read_text_entry({catalog, entry, kKeysType}))) {
    if (line.find_first_not_of(' ') == line.npos) continue;
    const auto [name, command] = split_setting(line);
    const int number = number_named(name);
    if (number == 0 || line.find('=') == line.npos)
      return failure(Status::bad_key_line, printable(cut_to_width(line, kLongestShown)));
    keys.commands[number - 1] = command;
  }
  return &session().part<LoadedKeys>().emplace_back(std::move(keys));
}

}  // namespace

std::string_view definition_of(const HostWindow& window, Key key) {
  const LoadedKeys& loaded = session().part<LoadedKeys>();
  return command_of(window.keys || loaded.empty() ? window.keys : &loaded.back(), number_of(key));
}

std::string hint_of(const HostWindow& window, Key key) {
  const std::string_view command = definition_of(window, key);
  if (command.empty()) return {};
  return (std::string{name_of(number_of(key))} += ' ') += command;
}

void install_keys(Session& host) {
  host.provide(yurldky, load_keys);
  host.provide(xunumky, [] { return kKeys; });
  host.provide(xukeyrd, command_of);
  host.provide(xukeylb, name_of);
}

}  // namespace host
}  // namespace vyx
