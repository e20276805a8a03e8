// A column keeps the values of a long file in large pages, whether they are numbers or texts, since
// sorted listings and quantiles read them far from the order of the file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/data/column.h"

namespace vyx::test {
namespace {

/// Whether the mapping that holds an address has been marked for large pages.
bool marked_for_large_pages(std::uintptr_t address) {
  std::ifstream maps{"/proc/self/smaps"};
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    if (std::istringstream range{line}; range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= address && address < end;
    } else if (inside && line.starts_with("VmFlags:")) {
      return (line + ' ').find(" hg ") != std::string::npos;
    }
  }
  return false;
}

TEST(ColumnTest, KeepsTheValuesOfALongFileInLargePages) {
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled") ||
      !std::filesystem::exists("/proc/self/smaps")) {
    GTEST_SKIP() << "no large pages here";
  }
  constexpr std::size_t kObservations = 16 << 20;  // 64 MB of codes, 128 MB of numbers
  struct Case {
    std::string_view what;
    std::string_view before, after;  // the fields before the reserve, and after it
    bool texts;
  } cases[] = {
      {"numbers", "1", "2", false},
      {"texts from the first field", "a", "b", true},
      {"numbers that prove to be texts after the reserve", "1", "b", true},
  };
  for (const Case& c : cases) {
    host::Column column{"c", 1};
    column.add(c.before);
    column.reserve(kObservations);
    column.add(c.after);
    ASSERT_EQ(column.holds_texts(), c.texts) << c.what;
    const VariableValues values = column.values();
    const auto middle = c.texts ? reinterpret_cast<std::uintptr_t>(values.codes.data()) +
                                      kObservations / 2 * sizeof(std::uint32_t)
                                : reinterpret_cast<std::uintptr_t>(values.numbers.data()) +
                                      kObservations / 2 * sizeof(double);
    EXPECT_TRUE(marked_for_large_pages(middle)) << c.what;
  }
}

}  // namespace
}  // namespace vyx::test
