// Splitting a text into the words that could be names.
#include "host/data/named_in_text.h"

#include <algorithm>

#include "hostif/ascii.h"

namespace vyx::host {

NamedInText::NamedInText(std::string_view text) : all_(text.empty()) {
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::find_if_not(text.begin() + start, text.end(), continues_name);
    if (end == text.begin() + start) {
      ++start;
      continue;
    }
    const auto size = static_cast<std::size_t>(end - text.begin()) - start;
    words_.insert(upper_case(text.substr(start, size)));
    start += size;
  }
}

bool NamedInText::names(std::string_view name) const {
  if (all_ || name.empty() || !std::ranges::all_of(name, continues_name)) return true;
  return words_.contains(upper_case(name));
}

std::string_view statements_naming_variables(std::string_view statements) {
  const NamedInText words{statements};
  const auto has_any = [&](std::initializer_list<std::string_view> listed) {
    return std::ranges::any_of(listed, [&](std::string_view word) { return words.names(word); });
  };
  const bool takes_all =
      !has_any({"COLUMN", "COLUMNS", "COL", "COLS"}) ||
      has_any({"_ALL_", "_NUMERIC_", "_CHARACTER_", "WINDOWS", "WD", "PROMPT"}) ||
      statements.find("--") != std::string_view::npos;
  return takes_all ? std::string_view{} : statements;
}

}  // namespace vyx::host
