// The host of the fuzz targets.
#include "fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "host/kernel/log.h"
#include "host/kernel/pools.h"
#include "host/kernel/session.h"
#include "host/store/libraries.h"
#include "hostif/page_state.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"
#include "hostif/services/supervisor.h"

namespace vyx::fuzz {
namespace {

namespace fs = std::filesystem;

// The rows are out of order and the pair a,p comes twice, with 1 and 3, so a report that groups by
// g and k has rows to bring together.
constexpr std::string_view kDataSet = "g,k,x\na,p,1\nb,q,4\na,q,2\na,p,3\n";

/// Stops the run at once: the fuzzing engine and the driver both take an abort as a finding.
[[noreturn]] void finding(std::string_view what, std::string_view log) {
  // The views need not end in a null byte, so each is printed with its length as the precision,
  // which printf takes as an int.
  std::fprintf(stderr, "%.*s\nThe log of the input:\n%.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(log.size()), log.data());
  std::abort();
}

// Used while the host is set up: a step that fails ends the run before an input can meet a
// half-made host.
void must(Status status, std::string_view what) {
  if (failed(status)) finding(what, "");
}

/// Pages are counted, not kept: only what making them does matters here.
struct DroppedPages : PrintFile {
  // The callback answers ok to whatever it is given, so a report can't fail here for want of a
  // place to print.
  DroppedPages() : PrintFile{[](PrintFile*, std::string_view) { return Status::ok; }} {}
};

// One text for the whole process: the session's callback appends to it, start_input() empties it
// and run() prints it with a finding.
std::string& log_text() {
  static std::string text;
  return text;
}

// Made on the first call and never deleted, so no destructor of the session runs while the process
// exits.
host::Session& session() {
  static host::Session* session = [] {
    // Read once, when the session is made. The variable only has to exist; an empty value turns
    // the echo on too.
    const bool echo = std::getenv("VYX_FUZZ_LOG") != nullptr;
    return new host::Session([echo](std::string_view line) {
      (log_text() += line) += '\n';
      if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  }();
  return *session;
}

}  // namespace

FuzzHost& FuzzHost::get() {
  static FuzzHost* host = new FuzzHost;
  return *host;
}

FuzzHost::FuzzHost() {
  // mkdtemp() needs the six X at the end and writes the chosen name over them, hence a string that
  // can be changed.
  std::string pattern = fs::temp_directory_path() / "vyx-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) finding("The scratch directory cannot be made.", "");
  root_ = pattern;
  work_ = root_ / "work";
  fs::create_directories(work_);
  // Inputs may write into any library; the help that ships with the program stays as it is.
  const fs::path help = root_ / "help";
  // The help lies beside the directory of the program: for /a/bin/target this copies /a/help.
  fs::copy(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "help", help);
  // Set before the first call of session(), so that whatever looks the variable up from then on
  // finds the scratch directory.
  setenv("XDG_DATA_HOME", root_.c_str(), 1);

  host::Session& host = session();
  auto& libraries = host.part<host::Libraries>();
  must(libraries.assign(kWorkLibrary.view(), work_), "WORK cannot be assigned.");
  must(libraries.assign(kUserLibrary.view(), root_ / "vyx"), "VYXUSER cannot be assigned.");
  must(libraries.assign(kHelpLibrary.view(), help), "VYXHELP cannot be assigned.");
  for (const char* option : {"DATE", "NUMBER", "CENTER"}) {
    must(xoptbst(option, false), "An option cannot be set.");
  }
  must(wiinstl(kMainModule, kMainModuleImage, 1), "The main module cannot be loaded.");
  // atexit() takes a plain function without captures, so the handler finds the directory through
  // get(). An abort doesn't run it: after a finding the scratch directory stays on disk.
  std::atexit([] { fs::remove_all(FuzzHost::get().root_); });
}

// Has to come before each run(), because the session and the directories outlive an input.
void FuzzHost::start_input() {
  for (const fs::path& file : {work_, root_ / "vyx"}) {
    std::error_code ignored;
    fs::remove_all(file, ignored);
  }
  // The loop removed WORK itself and not just its files, so it must be there again before write()
  // can put D into it.
  fs::create_directories(work_);
  write("d.csv", kDataSet);
  log_text().clear();
}

void FuzzHost::write(const std::string& name, std::string_view contents) const {
  std::ofstream{work_ / name, std::ios::binary}.write(
      contents.data(), static_cast<std::streamsize>(contents.size()));
}

// The session is shared by all inputs, so its totals say nothing alone. The counts taken before
// the report are compared with those after it: 3 errors before and 3 after mean that this report
// logged none.
Status FuzzHost::run(std::string_view statements) {
  auto& log = session().part<host::Log>();
  auto& pools = session().part<host::Pools>();
  const int errors_before = log.errors();
  const std::size_t blocks_before = pools.live_blocks();
  Status status = Status::ok;
  try {
    DroppedPages pages;
    status = repmain("fuzz.rep", statements, pages);
  } catch (const host::FatalExit&) {
    // The exception left repmain() midway, so the log is reset here for the next input. Returning
    // at once also passes over both checks below, which hold only for a report that came to its
    // own end.
    log.intercept(nullptr);
    return Status::already_reported;
  } catch (const std::bad_alloc&) {
    log.intercept(nullptr);
    return Status::no_memory;
  }
  // Checked for failed reports as well: an error must not keep blocks either.
  if (pools.live_blocks() != blocks_before) {
    finding("The report did not give back all the memory it took.", log_text());
  }
  if (failed(status) && log.errors() == errors_before) {
    finding("The report failed and logged no error.", log_text());
  }
  return status;
}

}  // namespace vyx::fuzz
