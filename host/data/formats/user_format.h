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
  void index_wider_ranges() const;
  void add_holding(std::size_t node, std::size_t low, std::size_t high, std::size_t count,
                   const Value& value, std::vector<const Range*>& found) const;

  std::vector<Range> ranges_;
  std::multimap<Value, std::size_t> single_values_;  // a long table of codes is not searched
  std::vector<std::size_t> wider_ranges_;
  int widest_label_ = 1;

  // The wider ranges by their start, and over them a tree that gives each run of them the one
  // that reaches highest, so that a value is looked for only among ranges that can hold it. It is
  // made on the first search after ranges are added.
  mutable std::vector<std::size_t> by_start_;
  mutable std::vector<std::size_t> highest_;
  mutable bool indexed_ = true;
};

/// By their names in upper case.
using UserFormats = std::map<std::string, UserFormat>;

Result<UserFormats> read_user_formats(const std::filesystem::path& file);

}  // namespace vyx::host
