// The fixture of every test.
#include "tests/support/host_fixture.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "host/kernel/pools.h"
#include "host/store/libraries.h"

namespace vyx {
namespace {

// Gives each test a host whose log is collected and whose libraries lie in a scratch directory.
// Failed statuses become exceptions that name the calling line, and work can be repeated with one
// allocation after another failing. Statuses print by name, from the list in statuses.def.
std::string name_of(Status status) {
  switch (status) {
#define STATUS(name, value, text) \
  case Status::name:              \
    return #name;
#include "hostif/statuses.def"
#undef STATUS
  }
  // The cast to unsigned shows a negative status by its bits: -1 gives 0xffffffff.
  return fmt::format("{:#x}", static_cast<std::uint32_t>(status));
}

}  // namespace

void PrintTo(Status status, std::ostream* stream) { *stream << name_of(status); }

namespace test {

std::filesystem::path source_directory() { return VYX_SOURCE_DIR; }

ScratchDirectory::ScratchDirectory() {
  std::string pattern = std::filesystem::temp_directory_path() / "vyx-test-XXXXXX";
  // mkdtemp writes the name it chose over the six X's, so it needs the string's own buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() { std::filesystem::remove_all(path_); }

std::filesystem::path ScratchDirectory::write(const std::string& name,
                                              std::string_view contents) const {
  std::filesystem::create_directories((path_ / name).parent_path());
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // when its path is returned.
  std::ofstream{path_ / name, std::ios::binary} << contents;
  return path_ / name;
}

// A file that does not exist reads as an empty string, like an empty one.
std::string ScratchDirectory::read(const std::string& name) const {
  std::ostringstream contents;
  contents << std::ifstream{path_ / name, std::ios::binary}.rdbuf();
  return contents.str();
}

void must(Status status, std::source_location where) {
  if (!failed(status)) return;
  throw std::runtime_error(
      fmt::format("{}:{}: {}", where.file_name(), where.line(), name_of(status)));
}

// The callback writes to log_, which is declared before the session and so outlives it; lines
// logged while the session starts or ends still have a place to go.
HostTest::HostTest() : session([this](std::string_view line) { (log_ += line) += '\n'; }) {
  auto& libraries = session.part<host::Libraries>();
  must(libraries.assign(kWorkLibrary.view(), directory.path()));
  must(libraries.assign(kUserLibrary.view(), directory.path() / "user"));
}

std::size_t HostTest::live_blocks() { return session.part<host::Pools>().live_blocks(); }

void HostTest::fail_each_allocation(const std::function<Status()>& work) {
  auto& pools = session.part<host::Pools>();
  must(work());  // so that classes and caches are there before anything is counted
  for (std::size_t n = 1;; ++n) {
    const std::size_t before = live_blocks();
    pools.fail_allocation(n);
    const Status status = work();
    // A failure still pending means that the work made fewer than n allocations. Work with three
    // allocations fails for n = 1, 2 and 3 and gets through at 4. This must be asked before the
    // failure is called off below.
    const bool got_through = pools.failure_is_pending();
    pools.fail_allocation(0);
    EXPECT_EQ(live_blocks(), before) << "after allocation " << n << " failed";
    EXPECT_EQ(failed(status), !got_through) << "after allocation " << n << " failed";
    if (got_through) return;
  }
}

}  // namespace test
}  // namespace vyx
