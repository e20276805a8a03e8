// Splitting a text into the words that could be names.
#include "host/data/named_in_text.h"

#include <algorithm>
#include <vector>

#include "host/data/summary/distribution.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

/// The words of a text that could be names, in upper case and in order.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::find_if_not(text.begin() + start, text.end(), continues_name);
    const auto size = static_cast<std::size_t>(end - text.begin()) - start;
    if (size > 0) words.push_back(upper_case(text.substr(start, size)));
    // At a character that belongs to no word the size is 0, and the step of one keeps the loop
    // moving: "a=b1;" gives A and B1.
    start += std::max<std::size_t>(size, 1);
  }
  return words;
}

std::vector<std::string_view> words_that_need_observations() {
  std::vector<std::string_view> words{"DISPLAY", "ORDER", "COMPUTED", "FREQ",
                                      "WEIGHT",  "BY",    "WHERE",    "MLF"};
// Each entry of the included list expands to one test, so a statistic added there is considered
// here without an edit.
#define STATISTIC(name, keyword, message) \
  if (Distribution::gives(Statistic::name)) words.push_back(keyword);
#include "hostif/statistics.def"
#undef STATISTIC
  return words;
}

}  // namespace

GroupsInText::GroupsInText(std::string_view text) {
  if (text.empty()) return;
  const NamedInText words{text};
  static const std::vector<std::string_view> kNeedObservations = words_that_need_observations();
  // The words are sought in the whole text, whatever statement they stand in, so one mention
  // anywhere is enough to rule tallies out.
  could_need_only_tallies_ = std::ranges::none_of(
      kNeedObservations, [&](std::string_view word) { return words.names(word); });

  for (std::size_t start = 0; start < text.size();) {
    // Without a further semicolon the search gives npos, which is cut to the size of the text, so
    // the last statement needs none.
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::vector<std::string> statement = words_of(text.substr(start, end - start));
    const bool grouping = std::ranges::any_of(
        statement, [](const std::string& word) { return word == "GROUP" || word == "ACROSS"; });
    // "define region / group;" gives DEFINE, REGION, GROUP, and so records REGION. The size is
    // tested first because the second word is read.
    if (statement.size() > 1 && statement[0] == "DEFINE" && grouping) grouped_.insert(statement[1]);
    start = end + 1;
  }
}

bool GroupsInText::groups(std::string_view name) const {
  return grouped_.contains(upper_case(name));
}

NamedInText::NamedInText(std::string_view text) : all_(text.empty()) {
  for (std::string& word : words_of(text)) words_.insert(std::move(word));
}

bool NamedInText::names(std::string_view name) const {
  // Such a name can never equal one of the split words, so a lookup would wrongly report it as
  // absent.
  if (all_ || name.empty() || !std::ranges::all_of(name, continues_name)) return true;
  return words_.contains(upper_case(name));
}

std::string_view statements_naming_variables(std::string_view statements) {
  const NamedInText words{statements};
  const auto has_any = [&](std::initializer_list<std::string_view> listed) {
    return std::ranges::any_of(listed, [&](std::string_view word) { return words.names(word); });
  };
  // "column a b;" is returned as it is, while "column a--d;" gives an empty text, which
  // NamedInText takes as naming everything. The dashes are sought in the raw text because
  // splitting into words drops them.
  const bool takes_all =
      !has_any({"COLUMN", "COLUMNS", "COL", "COLS"}) ||
      has_any({"_ALL_", "_NUMERIC_", "_CHARACTER_", "WINDOWS", "WD", "PROMPT"}) ||
      statements.find("--") != std::string_view::npos;
  return takes_all ? std::string_view{} : statements;
}

}  // namespace vyx::host
