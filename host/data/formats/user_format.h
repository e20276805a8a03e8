// A user format: ranges of values with their labels, from the rows of a library's formats.csv.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hostif/status.h"

namespace vyx::host {

class UserFormat {
 public:
  /// A number, or for a format whose name begins with "$" a text without trailing blanks.
  using Value = std::variant<double, std::string>;

  /// Both bounds belong to the range; one that is absent is open.
  struct Range {
    std::optional<Value> start;
    std::optional<Value> end;
    std::string label;
  };

  void add(Range range);

  /// In the order of the file.
  const std::vector<Range>& ranges() const { return ranges_; }

  /// The ranges that hold a value, in the order of the file. None holds a missing value.
  std::vector<const Range*> ranges_of(const Value& value) const;

  int widest_label() const { return widest_label_; }

 private:
  std::vector<Range> ranges_;
  std::multimap<Value, std::size_t> single_values_;  // a long table of codes is not searched
  std::vector<std::size_t> wider_ranges_;
  int widest_label_ = 1;
};

/// By their names in upper case.
using UserFormats = std::map<std::string, UserFormat>;

Result<UserFormats> read_user_formats(const std::filesystem::path& file);

}  // namespace vyx::host
