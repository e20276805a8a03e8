// Measures turning a page of a long listing in the REPORT window, and jumping far into it and back,
// against printing all of it; and jumping far into the listing of bench/listing.rep on 5,000,000
// rows and back, against fixed bounds.
#include <fmt/format.h>
#include <fmt/os.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "host/kernel/session.h"
#include "host/screen/desktop.h"
#include "host/store/libraries.h"
#include "hostif/page_state.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"

namespace {

using namespace vyx;
using Clock = std::chrono::steady_clock;

// Writes two CSV files to a temporary directory and runs listings on them, with a scripted
// terminal in place of a user. Printing the whole ledger without windows gives the time that page
// turns and jumps are compared with; the sales listing is held to fixed limits instead. The
// terminal does the timing itself: the clock starts when it hands over a key and stops when the
// program asks for the next one. The libraries must be assigned and the main module installed
// before the first run.
constexpr int kRows = 500'000;
constexpr int kTurns = 200;      // forward, and then as many back
constexpr int kFarPage = 8'000;  // near the end of the listing
constexpr std::string_view kListing = R"(DATA=ledger NOCENTER LS=80;
  COLUMN entry account amount total; DEFINE total / COMPUTED FORMAT=COMMA16.;
  COMPUTE total; so_far + amount.sum; total = so_far; ENDCOMP;)";

constexpr int kSales = 5'000'000;
constexpr int kFarSalesPage = 80'000;                          // of about 91,000
constexpr double kFarSalesLimit = 1000, kBackSalesLimit = 50;  // milliseconds

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>{Clock::now() - start}.count();
}

/// Presses F8 so many times and then F7 as many, and times each until the program has painted and
/// asks for the next. Then types a PAGE command for each page of a list, and times those.
struct Reader final : host::Terminal {
  Reader(int turns, std::vector<int> pages) : turns_wanted(turns), pages(std::move(pages)) {}

  Area area() override { return {1, 1, 24, 80}; }

  // A page counts as turned when its first body row differs from the one painted before. The
  // exchange comes first in the condition so that the row is remembered even before the first key;
  // the opening page is therefore stored but not counted.
  void show(const host::Picture& picture) override {
    constexpr int kFirstBodyRow = 5;
    const std::string row = picture.line(kFirstBodyRow);
    pages_seen += std::exchange(first_row, row) != row && started;
  }

  // With 200 turns, keys 1 to 200 are F8, 201 to 400 are F7, and 401 onwards open the command line
  // for a jump. While a command is being typed nothing is recorded, so each jump adds one time
  // only.
  host::Input read() override {
    if (!typed.empty()) return type();
    // Here `keys` is still the number of the key that has just been dealt with, so this must come
    // before the increment below.
    if (started) (keys <= 2 * turns_wanted ? turns : jumps).push_back(milliseconds_since(pressed));
    started = true;
    pressed = Clock::now();
    if (++keys <= 2 * turns_wanted) return {keys <= turns_wanted ? host::Key::f8 : host::Key::f7};
    // Key 401 after 200 turns gives jump 0, the first of `pages`; once the list is used up, the
    // window is closed.
    const std::size_t jump = keys - 2 * turns_wanted - 1;
    if (jump == pages.size()) return {host::Key::closed};
    typed = fmt::format("page {}\n", pages[jump]);
    return {host::Key::command_line};
  }

  std::optional<host::Input> poll() override { return std::nullopt; }

  // Hands over the command one character at a time, with the newline sent as Enter. The clock
  // starts again at Enter, which leaves the typing out of the measured jump.
  host::Input type() {
    const char next = typed.front();
    typed.erase(0, 1);
    if (next != '\n') return {host::Key::character, std::string(1, next)};
    pressed = Clock::now();
    return {host::Key::enter};
  }

  int turns_wanted;
  std::vector<int> pages;

  bool started = false;
  int keys = 0;
  int pages_seen = 0;
  std::string first_row;
  std::string typed;
  Clock::time_point pressed;
  std::vector<double> turns;
  std::vector<double> jumps;  // one for each of `pages`
};

// Accounts and amounts repeat while entries do not: row 1000 is E001000,Account 30,0.
void write_ledger(const std::filesystem::path& file) {
  auto out = fmt::output_file(file.string());
  out.print("entry,account,amount\n");
  for (int n = 1; n <= kRows; ++n) out.print("E{:06},Account {},{}\n", n, n % 97, n % 1000);
}

/// Sales as bench/sales.awk invents them: 20 regions by 50 products in random order.
void write_sales(const std::filesystem::path& file) {
  // The seed is fixed, so runs with the same standard library measure the same data.
  std::mt19937 random{1};
  const auto below = [&](double top) { return std::uniform_real_distribution{0.0, top}(random); };
  auto out = fmt::output_file(file.string());
  out.print("region,product,units,price,cost\n");
  for (int n = 0; n < kSales; ++n) {
    // The draws stand in declarations of their own because that fixes their order. As arguments of
    // one call they could be evaluated in any order, and the file could differ between compilers.
    const int region = static_cast<int>(below(20)), product = static_cast<int>(below(50));
    const int units = 1 + static_cast<int>(below(500));
    const double price = 1 + below(999), cost = 1 + below(499);
    out.print("Region{:02},Product{:02},{},{:.2f},{:.2f}\n", region, product, units, price, cost);
  }
}

/// The statements of bench/listing.rep, after the word REPORT.
std::string listing_statements() {
  std::ifstream file{BENCH_SOURCE_DIR "/listing.rep"};
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  const auto start = all.find("REPORT ");
  // Skips the seven characters of the first "REPORT " in the file, so the word must not occur
  // earlier there, even in a comment. A file that cannot be read also ends up as an empty string.
  return start == all.npos ? std::string{} : all.substr(start + 7);
}

// The print file accepts and drops every line, so the time of a printing run holds no output to
// disk or screen.
bool run(std::string_view mode, std::string_view statements) {
  PrintFile nowhere{[](PrintFile*, std::string_view) { return Status::ok; }};
  return !failed(repmain("listing", fmt::format("REPORT {} {}", mode, statements), nowhere));
}

/// Runs the statements in the REPORT window with a reader of its own.
std::shared_ptr<Reader> browse(std::string_view statements, int turns, std::vector<int> pages) {
  auto reader = std::make_shared<Reader>(turns, std::move(pages));
  host::desktop().substitute(reader);
  // For the ledger this is 2 * 200 + 2 = 402 pages, for the sales listing 2. A key that changed
  // nothing on the screen would make the times meaningless, so a different count fails the run.
  const int expected = 2 * turns + static_cast<int>(reader->pages.size());
  if (!run("WINDOWS", statements) || reader->pages_seen != expected) {
    fmt::print(stderr, "{} of {} keys and commands turned a page.\n", reader->pages_seen, expected);
    return nullptr;
  }
  return reader;
}

const char* missed(double ours, double limit) { return ours > limit ? "  MISSED" : ""; }

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / fmt::format("vyx-{}", getpid());
  create_directory(directory);
  // Declared before the session and so destroyed after it: the files stay in place until the
  // session has ended, on the early returns too.
  const Finally tidy{[&] { remove_all(directory); }};
  write_ledger(directory / "ledger.csv");
  write_sales(directory / "sales.csv");

  host::Session session{[](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
  for (const char* library : {"WORK", "VYXUSER", "BENCH"}) {
    if (failed(session.part<host::Libraries>().assign(library, directory))) return 1;
  }
  if (failed(wiinstl(kMainModule, kMainModuleImage, 1))) return 1;

  const Clock::time_point start = Clock::now();
  if (!run("NOWINDOWS", kListing)) return 1;
  const double printing = milliseconds_since(start);
  const auto reader = browse(kListing, kTurns, {kFarPage, 1});
  if (!reader) return 1;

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

  // With no turns wanted, the first key is already a jump, and both times land in `jumps`.
  const auto sales = browse(listing_statements(), 0, {kFarSalesPage, 1});
  if (!sales) return 1;
  const auto [far_sales, back_sales] = std::pair{sales->jumps[0], sales->jumps[1]};
  fmt::print("listing of {} rows to page {} {:8.2f} ms  (at most {:.0f}){}\n", kSales,
             kFarSalesPage, far_sales, kFarSalesLimit, missed(far_sales, kFarSalesLimit));
  fmt::print("and back to page 1      {:8.2f} ms  (at most {:.0f}){}\n", back_sales,
             kBackSalesLimit, missed(back_sales, kBackSalesLimit));
}
