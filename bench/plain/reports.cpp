// The benchmark reports written plainly by hand, in one thread and with the standard library only:
// the measure that the program's own reports are held to.
//
//   plain_reports summary   <sales.csv   SUM, MEAN and STD of units, price and cost for each region
//   and
//                                        product, for each region, and for all
//   plain_reports quantiles <sales.csv   MEDIAN and P90 of the same for each region and product
//   plain_reports listing   <sales.csv   every row sorted by region and product, with margin added
//
// The input has a header line and then region,product,units,price,cost on each line.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kNumbers = 3;  // units, price, cost

/// Hashes the keys of a map that is searched with views.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

/// Numbers each region and product in the order first seen, and keeps their names.
class Groups {
 public:
  /// The number of a group, from its region and product with the comma between them, as in the
  /// file.
  int number(std::string_view key) {
    if (const auto found = numbers_.find(key); found != numbers_.end()) return found->second;
    const size_t comma = key.find(',');
    names_.push_back({std::string(key.substr(0, comma)), std::string(key.substr(comma + 1))});
    return numbers_.emplace(key, static_cast<int>(names_.size() - 1)).first->second;
  }
  size_t size() const { return names_.size(); }
  const std::string& region(int group) const { return names_[group][0]; }
  const std::string& product(int group) const { return names_[group][1]; }

  /// The group numbers in the order of region and then product.
  std::vector<int> sorted() const {
    std::vector<int> order(names_.size());
    for (size_t group = 0; group < order.size(); ++group) order[group] = static_cast<int>(group);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return names_[a] < names_[b]; });
    return order;
  }

 private:
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> numbers_;
  std::vector<std::array<std::string, 2>> names_;
};

struct Row {
  int group;
  std::array<double, kNumbers> numbers;
};

/// Reads the CSV text from standard input and calls `take` with each row after the header line.
template <class Take>
void for_each_row(Groups& groups, Take take) {
  std::vector<char> block(1 << 20);
  size_t kept = 0;  // the start of a line that the last block cut off
  bool header = true;
  for (size_t got;
       (got = std::fread(block.data() + kept, 1, block.size() - kept, stdin)) > 0 || kept > 0;) {
    const std::string_view text(block.data(), kept + got);
    const bool last = got == 0;
    size_t at = 0;
    for (size_t end;
         (end = text.find('\n', at)) != std::string_view::npos || (last && at < text.size());
         at = end + 1) {
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(at, end - at);
      if (std::exchange(header, false) || line.empty()) continue;
      const size_t second = line.find(',', line.find(',') + 1);
      Row row;
      row.group = groups.number(line.substr(0, second));
      const char* next = line.data() + second + 1;
      const char* stop = line.data() + line.size();
      for (double& number : row.numbers) next = std::from_chars(next, stop, number).ptr + 1;
      take(row);
    }
    kept = text.size() - std::min(at, text.size());
    std::memmove(block.data(), text.data() + text.size() - kept, kept);
    if (kept == block.size()) block.resize(2 * block.size());
  }
}

/// A buffer of output lines, written out in large blocks.
class Output {
 public:
  ~Output() { flush(); }
  void text(std::string_view text, size_t width = 0) {
    buffer_ += text;
    buffer_.append(std::max(width, text.size()) - text.size() + 1, ' ');
  }
  void number(double value, int decimals, size_t width) {
    std::array<char, 64> digits;
    const char* end =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals).ptr;
    const size_t length = end - digits.data();
    if (length < width) buffer_.append(width - length, ' ');
    buffer_.append(digits.data(), length);
    buffer_ += ' ';
  }
  void end_line() {
    buffer_.back() = '\n';
    if (buffer_.size() > (1 << 20)) flush();
  }

 private:
  void flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }
  std::string buffer_;
};

struct Tally {
  double count = 0;
  std::array<double, kNumbers> sum{}, squares{};

  void add(const std::array<double, kNumbers>& numbers) {
    ++count;
    for (int i = 0; i < kNumbers; ++i) {
      sum[i] += numbers[i];
      squares[i] += numbers[i] * numbers[i];
    }
  }
  void add(const Tally& other) {
    count += other.count;
    for (int i = 0; i < kNumbers; ++i) {
      sum[i] += other.sum[i];
      squares[i] += other.squares[i];
    }
  }
  void print(Output& out) const {
    for (int i = 0; i < kNumbers; ++i) {
      const double mean = sum[i] / count;
      const double variance = (squares[i] - sum[i] * mean) / (count - 1);
      out.number(sum[i], 2, 14);
      out.number(mean, 2, 14);
      out.number(std::sqrt(std::max(variance, 0.0)), 2, 14);
    }
    out.end_line();
  }
};

void summary() {
  Groups groups;
  std::vector<Tally> tallies;
  for_each_row(groups, [&](const Row& row) {
    if (static_cast<size_t>(row.group) == tallies.size()) tallies.emplace_back();
    tallies[row.group].add(row.numbers);
  });

  Output out;
  Tally region, total;
  const std::vector<int> order = groups.sorted();
  for (size_t at = 0; at < order.size(); ++at) {
    const int group = order[at];
    out.text(groups.region(group));
    out.text(groups.product(group));
    tallies[group].print(out);
    region.add(tallies[group]);
    if (at + 1 == order.size() || groups.region(order[at + 1]) != groups.region(group)) {
      out.text(groups.region(group));
      region.print(out);
      total.add(region);
      region = Tally{};
    }
  }
  total.print(out);
}

/// The quantile of `values` that leaves the fraction `tenths / 10` below it: the next value above
/// that share, or the mean of the two around it when the share ends exactly on a value. Reorders
/// `values`.
double quantile(std::vector<double>& values, size_t tenths) {
  const size_t share = values.size() * tenths;
  const size_t below = share / 10;
  std::nth_element(values.begin(), values.begin() + below, values.end());
  if (share % 10 != 0) return values[below];
  return (*std::max_element(values.begin(), values.begin() + below) + values[below]) / 2;
}

void quantiles() {
  Groups groups;
  std::vector<std::array<std::vector<double>, kNumbers>> values;
  for_each_row(groups, [&](const Row& row) {
    if (static_cast<size_t>(row.group) == values.size()) values.emplace_back();
    for (int i = 0; i < kNumbers; ++i) values[row.group][i].push_back(row.numbers[i]);
  });

  Output out;
  for (const int group : groups.sorted()) {
    out.text(groups.region(group));
    out.text(groups.product(group));
    for (std::vector<double>& column : values[group]) {
      out.number(quantile(column, 5), 2, 14);
      out.number(quantile(column, 9), 2, 14);
    }
    out.end_line();
  }
}

void listing() {
  Groups groups;
  std::vector<Row> rows;
  for_each_row(groups, [&](const Row& row) { rows.push_back(row); });
  // Sort by the rank of each row's group, keeping the order of the file within a group.
  const std::vector<int> order = groups.sorted();
  std::vector<int> rank(order.size());
  for (size_t at = 0; at < order.size(); ++at) rank[order[at]] = static_cast<int>(at);
  for (Row& row : rows) row.group = rank[row.group];
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.group < b.group; });

  Output out;
  int shown = -1;  // the rank of the group of the line above
  for (const Row& row : rows) {
    // Like the report, a region or product is shown only where it changes.
    const int group = order[row.group];
    const bool new_product = row.group != shown;
    const bool new_region =
        shown < 0 || (new_product && groups.region(group) != groups.region(order[shown]));
    out.text(new_region ? groups.region(group) : std::string_view{}, 8);
    out.text(new_product ? groups.product(group) : std::string_view{}, 9);
    shown = row.group;
    const auto [units, price, cost] = row.numbers;
    out.number(units, 0, 9);
    out.number(price, 2, 9);
    out.number(cost, 2, 9);
    out.number(units * (price - cost), 2, 12);
    out.end_line();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view work = argc == 2 ? argv[1] : "";
  void (*const run)() = work == "summary"     ? summary
                        : work == "quantiles" ? quantiles
                        : work == "listing"   ? listing
                                              : nullptr;
  if (!run) {
    std::fputs("usage: plain_reports summary|quantiles|listing <sales.csv\n", stderr);
    return 2;
  }
  run();
  return 0;
}
