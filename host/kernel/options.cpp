// The system options, their defaults and their ranges.
#include "host/kernel/options.h"

#include <charconv>

#include <fmt/format.h>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

// Keeps the system options in one map of variants and serves them by name to the host services and
// to callers that have only text. The typed services go through `option`, which answers
// `unknown_option` both for a missing name and for an option of another kind. Text goes through
// `set_from_text`, where the kind already held picks the `parse` overload, so an option never
// changes its kind there.
template <class Kind>
Result<Kind*> option(std::string_view name) {
  Kind* found = session().part<Options>().find<Kind>(name);
  if (!found) return Status::unknown_option;
  return found;
}

// Both limits are allowed, and a refused value leaves the old one in place: LINESIZE takes 20 and
// 4096 but not 19.
Status assign(Options::Integer& option, int value) {
  if (value < option.lowest || value > option.highest) return Status::bad_option_value;
  option.value = value;
  return Status::ok;
}

Status parse(Options::Integer& option, const std::string& text) {
  int value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // The whole text must be used up: "80x" stops at the x and is refused, as are an empty text,
  // "+80" and a number too large for an int.
  return error == std::errc{} && end == last ? assign(option, value) : Status::bad_option_value;
}

Status parse(bool& option, const std::string& text) {
  if (text != "YES" && text != "NO") return Status::bad_option_value;
  option = text == "YES";
  return Status::ok;
}

// VALIDVARNAME is the one text option.
Status parse(std::string& option, const std::string& text) {
  if (text != "ANY" && text != "V7" && text != "UPCASE") return Status::bad_option_value;
  option = text;
  return Status::ok;
}

}  // namespace

// Integers are given as value, lowest, highest. The keys must be in upper case, because `find_any`
// looks up names in that form.
Options::Options()
    : values_{{"LINESIZE", Integer{96, 20, 4096}},
              {"PAGESIZE", Integer{60, 5, 32767}},
              {"ERRORS", Integer{20, 0, 32767}},
              {"CENTER", true},
              {"DATE", true},
              {"NUMBER", true},
              {"CODEGEN", true},
              {"VALIDVARNAME", std::string{"ANY"}}} {}

Options::Value* Options::find_any(std::string_view name) {
  const auto found = values_.find(upper_case(name));
  return found == values_.end() ? nullptr : &found->second;
}

Status Options::set_from_text(std::string_view name, std::string_view text) {
  Value* value = find_any(name);
  if (!value) return Status::unknown_option;
  // The text is raised to upper case here, which is why the parsers compare only with capitals;
  // "yes" works as YES.
  return std::visit([&](auto& option) { return parse(option, upper_case(text)); }, *value);
}

std::string Options::takes(std::string_view name) {
  const Value* value = find_any(name);
  if (!value) {
    std::string names;
    for (const auto& [known, _] : values_) names += (names.empty() ? "" : ", ") + known;
    return fmt::format("{} is not an option; the options are {}.", upper_case(name), names);
  }
  const std::string upper = upper_case(name);
  if (const auto* integer = std::get_if<Integer>(value)) {
    return fmt::format("{} takes a whole number from {} to {}.", upper, integer->lowest,
                       integer->highest);
  }
  if (std::holds_alternative<bool>(*value)) return upper + " takes YES or NO.";
  // Only the text kind is left at this point. These words repeat the list in `parse` for strings,
  // so the two must change together.
  return upper + " takes ANY, V7 or UPCASE.";
}

void install_options(Session& host) {
  using Name = std::string_view;
  host.provide(xoptigt,
               [](Name name) -> Result<int> { return TRY(option<Options::Integer>(name))->value; });
  // Goes through `assign`, so the services keep to the same ranges as the command line.
  host.provide(xoptist, [](Name name, int value) {
    return assign(*TRY(option<Options::Integer>(name)), value);
  });
  host.provide(xoptbgt, [](Name name) -> Result<bool> { return *TRY(option<bool>(name)); });
  host.provide(xoptbst, [](Name name, bool value) {
    *TRY(option<bool>(name)) = value;
    return Status::ok;
  });
  host.provide(xoptcgt,
               [](Name name) -> Result<std::string> { return *TRY(option<std::string>(name)); });
}

}  // namespace vyx::host
