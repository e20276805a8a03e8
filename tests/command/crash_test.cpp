// The files of a report survive the program: killed while it stores a report and writes a data
// set, or storing into one catalog beside another program, it leaves each file old or new, whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "host/kernel/images.h"
#include "host/kernel/partial_files.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using Clock = std::chrono::steady_clock;
using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;

/// How many times a harness goes round: a few by default, more when VYX_CRASH_ROUNDS asks.
int rounds(int fallback) {
  const char* asked = std::getenv("VYX_CRASH_ROUNDS");
  return asked ? std::max(1, std::atoi(asked)) : fallback;
}

/// The vyx command, started in a directory on a statements file, with its pages and log in files.
class Program {
 public:
  Program(const std::filesystem::path& directory, const std::string& statements,
          const std::string& log = "log") {
    pid_ = fork();
    if (pid_ != 0) return;
    // Only calls that are safe after a fork, up to the exec.
    if (chdir(directory.c_str()) != 0) _exit(127);
    const int pages = open("pages", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = open("/dev/null", O_RDONLY);
    if (pages < 0 || errors < 0 || nothing < 0) _exit(127);
    dup2(nothing, 0);
    dup2(pages, 1);
    dup2(errors, 2);
    setenv("XDG_DATA_HOME", directory.c_str(), 1);
    execl(program_.c_str(), "vyx", statements.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Program(const Program&) = delete;
  ~Program() {
    if (pid_ > 0) kill();
  }

  void kill(int signal = SIGKILL) {
    if (pid_ > 0) ::kill(pid_, signal);
    wait();
  }

  /// Waits for the end, and answers the exit status, or -1 for a program that died of a signal.
  int wait() {
    if (pid_ > 0) {
      while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      pid_ = 0;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

  /// Answers whether the program has ended, without waiting for it.
  bool ended() {
    if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
    return pid_ <= 0;
  }

 private:
  std::string program_ = host::installation_directory() / "bin" / "vyx";
  pid_t pid_ = -1;
  int status_ = 0;
};

/// Runs the program to its end, and answers its exit status.
int run(const ScratchDirectory& directory, const std::string& statements,
        const std::string& log = "log") {
  return Program{directory.path(), statements, log}.wait();
}

/// The statements that list a stored report to the log.
std::string listing(const std::string& entry) {
  return fmt::format("REPORT DATA=tiny REPORT=work.{} LIST NOEXEC;\n", entry);
}

// Two versions of one report: each stores itself and writes its rows to a data set.
std::string version(char name) {
  const std::string where = name == 'A' ? "" : "(WHERE=(amount > 500000))";
  return fmt::format(
      "REPORT DATA=big{} OUT=work.result OUTREPT=work.reports.big;\n"
      "  COLUMN grp item amount;\n"
      "  DEFINE grp / ORDER 'Group {}';\n"
      "  DEFINE item / DISPLAY;\n",
      where, name);
}

std::string generated_data(int rows) {
  std::mt19937 random{7};
  std::string csv = "grp,item,amount\n";
  for (int row = 0; row < rows; ++row)
    csv += fmt::format("g{},i{},{}\n", row % 40, row, random() % 1'000'000);
  return csv;
}

/// What a version leaves behind when it runs to its end: the data set and the stored report.
struct Outcome {
  std::string data_set, stored;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* stream) {
  *stream << outcome.data_set.size() << " bytes of data set and the stored report\n"
          << outcome.stored;
}

/// A file that a killed run left behind must be the one from before the run or the one it makes.
testing::AssertionResult old_or_new(const std::string& found, const std::string& before,
                                    const std::string& after) {
  if (found == before || found == after) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure()
                 << found.size() << " bytes, neither the " << before.size()
                 << " from before the run nor the " << after.size() << " it makes";
  if (!found.empty() && found.size() < 4000) failure << ":\n" << found;
  return failure;
}

/// What tells one state of a file from the next without reading it. An absent file has none.
struct Stamp {
  ino_t inode = 0;
  off_t size = -1;
  std::int64_t modified = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp stamp(const std::filesystem::path& file) {
  struct stat facts {};
  if (stat(file.c_str(), &facts) != 0) return {};
  return {facts.st_ino, facts.st_size,
          facts.st_mtim.tv_sec * std::int64_t{1'000'000'000} + facts.st_mtim.tv_nsec};
}

/// Waits until the file is no longer as it was, or the program has ended; answers whether the
/// file changed.
bool changes(Program& program, const std::filesystem::path& file, const Stamp& before) {
  while (stamp(file) == before) {
    if (program.ended()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds{100});
  }
  return true;
}

class Crash : public testing::Test {
 protected:
  Crash() {
    const std::string tiny = "grp,item,amount\ng0,i0,1\n";
    for (const ScratchDirectory* place : {&directory, &reference}) {
      place->write("big.csv", generated_data(30'000));
      place->write("tiny.csv", tiny);
      place->write("A.rep", version('A'));
      place->write("B.rep", version('B'));
      place->write("list.rep", listing("reports.big"));
    }
  }

  /// The data set and the listing of the stored report, as the directory holds them now.
  static Outcome outcome(const ScratchDirectory& place) {
    Outcome found;
    if (std::filesystem::exists(place.path() / "result.csv"))
      found.data_set = place.read("result.csv");
    EXPECT_EQ(run(place, "list.rep", "listed"), 0) << place.read("listed");
    found.stored = place.read("listed");
    return found;
  }

  /// The hidden files that writing the data set leaves beside it until it is complete.
  std::vector<std::string> partial_files() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator{directory.path()}) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".result.csv.")) found.push_back(name);
    }
    return found;
  }

  ScratchDirectory directory, reference;
};

TEST_F(Crash, KilledWhileStoringAndWritingLeavesEachFileOldOrNew) {
  // A kill falls anywhere in a run, or soon after one of its files has begun to change: the data
  // set, which is written during the run, or the catalog, into which the report is stored after it.
  struct Moment {
    const char* name;
    std::string file;        // whose change marks the moment; none for the start
    Clock::duration left{};  // the longest that a run went on from the moment
  };
  Moment moments[] = {{"its start", ""},
                      {"its data set changed", "result.csv"},
                      {"its catalog changed", "reports.vyxcat"}};
  // Runs a version in a directory until the moment, and answers whether it got there.
  const auto run_until = [](Program& program, const ScratchDirectory& place, const Moment& moment,
                            const Stamp& before) {
    return moment.file.empty() || changes(program, place.path() / moment.file, before);
  };
  const auto stamp_of = [](const ScratchDirectory& place, const Moment& moment) {
    return moment.file.empty() ? Stamp{} : stamp(place.path() / moment.file);
  };

  // The outcome of each version run to its end, and how long it goes on from each moment.
  Outcome whole[2];
  for (const char name : {'A', 'B'}) {
    Stamp before[std::size(moments)];
    for (std::size_t m = 0; m < std::size(moments); ++m)
      before[m] = stamp_of(reference, moments[m]);
    Clock::time_point reached[std::size(moments)];
    Program writing{reference.path(), std::string{name} + ".rep"};
    for (std::size_t m = 0; m < std::size(moments); ++m) {
      ASSERT_TRUE(run_until(writing, reference, moments[m], before[m])) << moments[m].name;
      reached[m] = Clock::now();
    }
    ASSERT_EQ(writing.wait(), 0) << reference.read("log");
    for (std::size_t m = 0; m < std::size(moments); ++m)
      moments[m].left = std::max(moments[m].left, Clock::now() - reached[m]);
    whole[name - 'A'] = outcome(reference);
  }
  ASSERT_NE(whole[0].data_set, whole[1].data_set);
  ASSERT_NE(whole[0].stored, whole[1].stored);
  ASSERT_THAT(whole[0].stored, HasSubstr("Group A"));

  // Since the data set is written before the report is stored, a kill may leave a new data set
  // beside an old report; but never a file that is neither old nor new.
  ASSERT_EQ(run(directory, "A.rep"), 0) << directory.read("log");
  Outcome now = whole[0];
  std::mt19937 random{20261229};
  const int kills = rounds(6);
  for (int round = 0; round < kills; ++round) {
    const int next = random() % 2;
    const Moment& moment = moments[round % std::size(moments)];
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(moment.left).count();
    const auto delay = std::chrono::microseconds{random() % (span + 1)};
    SCOPED_TRACE(fmt::format("round {}: version {} killed {} us after {}", round,
                             static_cast<char>('A' + next), delay.count(), moment.name));
    {
      const Stamp before = stamp_of(directory, moment);
      Program writing{directory.path(), std::string{static_cast<char>('A' + next)} + ".rep"};
      run_until(writing, directory, moment, before);
      std::this_thread::sleep_for(delay);
      writing.kill();
    }
    const Outcome found = outcome(directory);
    ASSERT_TRUE(old_or_new(found.data_set, now.data_set, whole[next].data_set)) << "the data set";
    ASSERT_TRUE(old_or_new(found.stored, now.stored, whole[next].stored)) << "the stored report";
    now = found;
  }

  // What a killed program leaves behind stands in the way of no later run, which removes it.
  ASSERT_EQ(run(directory, "B.rep"), 0) << directory.read("log");
  EXPECT_EQ(outcome(directory), whole[1]);
  EXPECT_THAT(partial_files(), testing::IsEmpty());
}

TEST_F(Crash, ASignalThatCanBeCaughtRemovesThePartialFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    Program writing{directory.path(), "A.rep"};
    const Clock::time_point start = Clock::now();
    while (partial_files().empty() && Clock::now() - start < std::chrono::seconds{20})
      std::this_thread::sleep_for(std::chrono::microseconds{200});
    ASSERT_FALSE(partial_files().empty());
    writing.kill(signal);
    EXPECT_THAT(partial_files(), testing::IsEmpty());
  }
}

TEST_F(Crash, AWriteRemovesOnlyThePartialFilesOfWritersThatAreGone) {
  // One of this process, which lives, and one of a process that has ended.
  std::string held;
  const int descriptor = host::create_partial_file(directory.path() / "result.csv", held);
  ASSERT_GE(descriptor, 0);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  directory.write(fmt::format(".result.csv.{}.aXb1c2", ended), "grp,item\n");

  ASSERT_EQ(run(directory, "A.rep"), 0) << directory.read("log");
  EXPECT_THAT(partial_files(), testing::ElementsAre(held.substr(held.rfind('/') + 1)));
  host::release_partial_file(held);
  std::filesystem::remove(held);
  close(descriptor);
}

/// The statements of one program storing a report under an entry name, with a label of its own.
std::string storing(const std::string& entry, const std::string& label) {
  return fmt::format(
      "REPORT DATA=tiny OUTREPT=work.shared.{} NOEXEC;\n"
      "  COLUMN grp amount;\n"
      "  DEFINE grp / GROUP '{}';\n"
      "  DEFINE amount / SUM;\n",
      entry, label);
}

TEST_F(Crash, TwoProgramsStoringIntoOneCatalogLeaveEveryEntryWhole) {
  // What each label's entry lists as, stored alone.
  const auto alone = [&](const std::string& label) {
    reference.write("store.rep", storing("alone", label));
    EXPECT_EQ(run(reference, "store.rep"), 0) << reference.read("log");
    reference.write("list.rep", listing("shared.alone"));
    EXPECT_EQ(run(reference, "list.rep", "listed"), 0);
    return reference.read("listed");
  };
  const auto stored = [&](const std::string& entry) {
    directory.write("list.rep", listing("shared." + entry));
    EXPECT_EQ(run(directory, "list.rep", "listed"), 0) << directory.read("listed");
    return directory.read("listed");
  };

  for (int round = 0; round < rounds(4); ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    const std::string first = fmt::format("First {}", round);
    const std::string second = fmt::format("Second {}", round);
    // Two entries at once, then both programs on the same entry.
    for (const bool same : {false, true}) {
      directory.write("first.rep", storing(same ? "same" : "one", first));
      directory.write("second.rep", storing(same ? "same" : "two", second));
      int status[2];
      {
        Program one{directory.path(), "first.rep", "first.log"};
        Program two{directory.path(), "second.rep", "second.log"};
        status[0] = one.wait();
        status[1] = two.wait();
      }
      // A program that could not store says so, and names the catalog.
      const std::string logs[2] = {directory.read("first.log"), directory.read("second.log")};
      for (int i : {0, 1}) {
        ASSERT_THAT(status[i], AnyOf(0, 1)) << logs[i];
        if (status[i] != 0) {
          EXPECT_THAT(logs[i], HasSubstr("error:")) << logs[i];
        }
      }
      if (same) {
        if (status[0] == 0 || status[1] == 0) {
          EXPECT_THAT(stored("same"), AnyOf(Eq(alone(first)), Eq(alone(second))));
        }
      } else {
        if (status[0] == 0) {
          EXPECT_EQ(stored("one"), alone(first));
        }
        if (status[1] == 0) {
          EXPECT_EQ(stored("two"), alone(second));
        }
      }
    }
  }
}

}  // namespace
}  // namespace vyx::test
