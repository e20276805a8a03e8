// The fixture of the summary tests: a summary object, and its results as text.
#pragma once

#include <fmt/format.h>

#include "hostif/summary.h"
#include "tests/host/data/data_fixture.h"

namespace vyx::test {

// Takes a summary from CSV text to results that a test can compare as numbers or as one string.
// load must come first, because variable looks names up in the loaded data; group_by then fills
// the request, and run defines it, evaluates it and stores the index that total and groups read.
// The index is a plain pointer, null before the first run and replaced by each later one.
class SummaryFixture : public DataTest {
 protected:
  void load(std::string_view csv) {
    data = must(open(csv));
    must(summary.set_data_set(data));
  }

  int variable(std::string_view name) { return must(xvfind(data, name)); }

  /// Adds a class that makes rows.
  void group_by(std::string_view name, ClassVariable options = {}) {
    // The size is read before the class is added, so it is the position of the new class.
    request.row_classes.push_back(static_cast<int>(request.classes.size()));
    request.classes.push_back({variable(name), options});
  }

  void run() {
    must(summary.define(request));
    must(summary.run());
    index = must(summary.index());
  }

  double total(const Measure& measure) {
    return index->statistic(must(index->add_measure(measure)), {});
  }

  /// Each group as "label/label=value".
  std::string groups(const Measure& measure = {}) {
    const MeasureId id = must(index->add_measure(measure));
    std::string text;
    for (std::size_t group = 0; group < index->group_count(); ++group) {
      const auto key = index->key(group);
      for (std::size_t level = 0; level < key.size(); ++level) {
        const std::string& label = index->values(request.row_classes[level])[key[level]].label;
        // For an all-blank label min turns npos into the length, which yields an empty text where
        // substr would throw.
        text += label.substr(std::min(label.find_first_not_of(' '), label.size()));
        text += level + 1 < key.size() ? '/' : '=';
      }
      const double value = index->statistic(id, key);
      text += is_missing(value) ? ". " : fmt::format("{} ", value);
    }
    return std::string{trimmed(text)};
  }

  Owned<Summary> summary{must(manager().make<Summary>())};
  SummaryRequest request;
  DataSet* data = nullptr;
  SummaryIndex* index = nullptr;
};

}  // namespace vyx::test
