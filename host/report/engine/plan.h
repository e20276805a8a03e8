// The second stage: what the stacks and break lines ask for, copied out so that no row needs a
// send.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hostif/report_blocks.h"
#include "hostif/services/formats.h"
#include "hostif/summary.h"

namespace vyx::report {

inline constexpr int kNone = -1;

/// One line of a header text as trimming leaves it.
struct HeaderLine {
  std::string text;
  char opening = 0, closing = 0;  // what stretches it over its columns; 0 when it does not stretch

  bool stretches() const { return opening != 0; }
};

/// A column or a bracket on the path of a stack.
struct Tier {
  int definition = 0;  // its place in the definition list, from 0
  Usage usage = Usage::unset;
  int across = kNone;  // the class of an ACROSS column

  std::vector<std::string> headers;                   // from the top, as written
  std::vector<std::vector<HeaderLine>> header_lines;  // of each of them, as trimmed
  char split = 0;                                     // at which they were cut into lines
  Justify justify = Justify::not_given;
  Colour colour = Colour::none;
  bool page = false;  // a new page begins with it
};

/// How the values of a stack are shown.
struct Look {
  int width = 0;
  int spacing = 0;
  Justify justify = Justify::right;
  Colour colour = Colour::none;
  FormatCode format = 0;  // 0 shows a value as well as the width allows
  int format_width = 0;
  bool noprint = false, nozero = false, flow = false, id = false;
};

enum class Source { nothing, class_value, observation, statistic, computed };

/// One stack. It makes one column, or one for each combination of its ACROSS values.
struct Series {
  std::vector<Tier> tiers;  // from the top
  Source source = Source::nothing;
  std::string name;     // as messages and the output data set call it
  std::string symbol;   // as compute blocks call it; empty when they cannot
  int text_length = 0;  // in bytes; 0 for a number
  bool is_date = false;

  int class_number = kNone;   // of a class value
  int level = kNone;          // of a class value: its place among the row classes
  std::string variable_name;  // of a class value
  bool multilabel = false;
  bool own_values = false;  // of a class value: a row for each observation holds the observation's
  VariableValues values;    // of an observation's value, and of a class value with its own values
  Measure measure;          // of a statistic
  Look look;

  bool is_text() const { return text_length > 0; }
};

enum class Rule { none, single, twin };

struct Break {
  Location location = Location::after;
  int level = 0;     // how many row classes stay the same within it; 0 for the report
  std::string name;  // the value of _BREAK_
  Rule over = Rule::none, under = Rule::none;
  bool summarize = false, suppress = false, skip = false, page = false, box = false;
  Justify justify = Justify::not_given;  // of the lines of a page block
  Colour colour = Colour::none;
  BreakLine line;  // good only until the model next changes
};

/// The breaks are kept by slot: one before and one after each level, behind the two of the page.
inline constexpr int kPageTop = 0;
inline constexpr int kPageBottom = 1;
constexpr int slot_of(int level, Location location) {
  return 2 * (level + 1) + (location == Location::after);
}

struct Plan {
  /// Reads the report's resolved model.
  static Result<Plan> make(const ReportWindowData& report, DataSet* data_set);

  /// The report's definitions, or none when they are no longer those that were planned. The windows
  /// replace definitions by copies, so a plan knows them only by their places.
  Result<std::vector<Definition>> definitions(const ReportWindowData& report) const;

  /// Reads the looks, headers and breaks again, which can change without a new run.
  Status review(const ReportWindowData& report);

  int levels() const { return static_cast<int>(request.row_classes.size()); }

  std::vector<std::pair<std::string, Usage>> outline;  // the alias and usage of each definition
  std::vector<Series> series;
  std::vector<std::optional<Break>> breaks;
  SummaryRequest request;
  std::vector<ClassVariable> class_records;  // by id number
  std::vector<int> class_ids;                // by class
  bool has_detail_rows = false;              // a row for each observation
  bool complete_columns = true;
};

}  // namespace vyx::report
