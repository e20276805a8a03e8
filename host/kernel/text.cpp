// The host's character tables and its small text services.
#include <fmt/format.h>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/model/parser.h"
#include "hostif/services/kernel.h"
#include "hostif/services/names.h"

namespace vyx::host {
namespace {

// Builds the byte tables at compile time by running a character function over each byte value, and
// offers them through the control block next to small services for case, names and numbers. The
// tables are constants, so the pointers that `install_text` stores outlast the session.
template <class Map>
constexpr ByteTable table_of(Map map) {
  ByteTable table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    table[byte] = map(static_cast<char>(byte));
  return table;
}

constexpr ByteTable kSame = table_of([](char c) { return c; });
constexpr ByteTable kUpper = table_of(to_upper);
constexpr ByteTable kLower = table_of(to_lower);
// The cast keeps bytes from 0x80 up, which may be negative as `char`, from being blanked as
// controls.
constexpr ByteTable kPrintable =
    table_of([](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F' ? ' ' : c; });
constexpr ByteTable kClasses = table_of([](char c) {
  return is_upper(c) * kUpperLetter | is_lower(c) * kLowerLetter | is_digit(c) * kDigit;
});
// The position in the list is the mode number, so the order matters.
constexpr TranslationTables kTranslations{.by_mode{&kSame, &kSame, &kUpper, &kLower, &kPrintable}};

template <char (*kMap)(char)>
void change_case(std::span<char> text) {
  std::ranges::transform(text, text.begin(), kMap);
}

std::string check_name(int rule, std::string_view name) {
  // The cut to `kNameLength` comes first and holds under every rule. Other rules then drop
  // characters from the end until the rest is plain; if no beginning is plain, the name comes out
  // empty.
  name = cut_to_bytes(name, kNameLength);
  while (rule != kAnyNameRule && !name.empty() && !is_plain_name(name)) name.remove_suffix(1);
  return std::string{trimmed(name)};
}

}  // namespace

void install_text(Session& host) {
  host.block().comparison = &kUpper;
  host.block().character_classes = &kClasses;
  host.block().translation = &kTranslations;

  host.provide(wzstrup, change_case<to_upper>);
  host.provide(wzstrlo, change_case<to_lower>);
  // Answers true for a name that is not plain; a blank name gives false.
  host.provide(znamver, [](std::string_view name) {
    return !trimmed(name).empty() && !is_plain_name(trimmed(name));
  });
  host.provide(zname, check_name);
  host.provide(znamfix, [](std::string_view prefix, std::int64_t number) {
    return fmt::format("{}{}", prefix, number);
  });
  // A negative width aligns left: 42 with -4 gives "42  ", with 4 "  42". A longer number is not
  // cut.
  host.provide(xpis, [](std::int64_t value, int width) {
    return width < 0 ? fmt::format("{:<{}}", value, -width) : fmt::format("{:>{}}", value, width);
  });
}

}  // namespace vyx::host
