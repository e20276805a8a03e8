// Measures turning a page of a long listing in the REPORT window, and jumping far into it and back,
// against printing all of it.
#include <fmt/format.h>
#include <fmt/os.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>

#include "host/kernel/session.h"
#include "host/screen/desktop.h"
#include "host/store/libraries.h"
#include "hostif/page_state.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"

namespace {

using namespace vyx;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 500'000;
constexpr int kTurns = 200;      // forward, and then as many back
constexpr int kFarPage = 8'000;  // near the end of the listing
constexpr std::string_view kListing = R"(DATA=ledger NOCENTER LS=80;
  COLUMN entry account amount total; DEFINE total / COMPUTED FORMAT=COMMA16.;
  COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>{Clock::now() - start}.count();
}

/// Presses the paging keys, and times each until the program has painted and asks for the next.
/// Then types a jump far on and one back to the first page, and times those.
struct Reader final : host::Terminal {
  Area area() override { return {1, 1, 24, 80}; }

  void show(const host::Picture& picture) override {
    constexpr int kFirstBodyRow = 5;
    const std::string row = picture.line(kFirstBodyRow);
    pages_seen += std::exchange(first_row, row) != row && keys > 0;
  }

  host::Input read() override {
    if (!typed.empty()) return type();
    if (keys > 2 * kTurns) return jump();
    if (keys > 0) turns.push_back(milliseconds_since(pressed));
    pressed = Clock::now();
    ++keys;
    return {keys <= kTurns ? host::Key::f8 : host::Key::f7};
  }

  host::Input type() {
    const char next = typed.front();
    typed.erase(0, 1);
    if (next == '\n') {
      pressed = Clock::now();
      return {host::Key::enter};
    }
    return {host::Key::character, std::string(1, next)};
  }

  host::Input jump() {
    if (keys++ > 2 * kTurns + 1) jumps.push_back(milliseconds_since(pressed));
    if (jumps.size() == 2) return {host::Key::closed};
    typed = fmt::format("page {}\n", jumps.empty() ? kFarPage : 1);
    return {host::Key::command_line};
  }

  int keys = 0;
  int pages_seen = 0;
  std::string first_row;
  std::string typed;
  Clock::time_point pressed;
  std::vector<double> turns;
  std::vector<double> jumps;  // far on, and back to the first page
};

void write_ledger(const std::filesystem::path& file) {
  auto out = fmt::output_file(file.string());
  out.print("entry,account,amount\n");
  for (int n = 1; n <= kRows; ++n) out.print("E{:06},Account {},{}\n", n, n % 97, n % 1000);
}

bool run(std::string_view mode) {
  PrintFile nowhere{[](PrintFile*, std::string_view) { return Status::ok; }};
  return !failed(repmain("listing", fmt::format("REPORT {} {}", mode, kListing), nowhere));
}

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / fmt::format("vyx-{}", getpid());
  create_directory(directory);
  const Finally tidy{[&] { remove_all(directory); }};
  write_ledger(directory / "ledger.csv");

  host::Session session{[](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
  for (const char* library : {"WORK", "VYXUSER"}) {
    if (failed(session.part<host::Libraries>().assign(library, directory))) return 1;
  }
  const auto reader = std::make_shared<Reader>();
  host::desktop().substitute(reader);
  if (failed(wiinstl(kMainModule, kMainModuleImage, 1))) return 1;

  const Clock::time_point start = Clock::now();
  if (!run("NOWINDOWS")) return 1;
  const double printing = milliseconds_since(start);
  if (!run("WINDOWS") || reader->pages_seen != 2 * kTurns + 2) {
    fmt::print(stderr, "{} of {} keys and commands turned a page.\n", reader->pages_seen,
               2 * kTurns + 2);
    return 1;
  }

  const std::vector<double>& turns = reader->turns;
  const auto [far, back] = std::pair{reader->jumps[0], reader->jumps[1]};

  const double mean = std::reduce(turns.begin(), turns.end()) / std::ssize(turns);
  const double slowest = std::ranges::max(turns);
  fmt::print("printing {} rows    {:8.2f} ms\n", kRows, printing);
  fmt::print("turning a page          {:8.2f} ms  1/{:.0f} of that (at most 1/100)\n", mean,
             printing / mean);
  fmt::print("the slowest of {} turns {:7.2f} ms  1/{:.0f}\n", turns.size(), slowest,
             printing / slowest);
  fmt::print("to page {}          {:8.2f} ms  {:.2f} of that (at most 1/3)\n", kFarPage, far,
             far / printing);
  fmt::print("and back to page 1      {:8.2f} ms  1/{:.0f} (at most 1/60)\n", back,
             printing / back);
}
