// Runs a fuzz target: every file of the corpus as it stands, then mutations of them made from a
// seed, so that a run with the same seed and count makes the same inputs.
//
//   fuzz_NAME [--runs=N | --seconds=N] [--seed=S] [--timeout=SECONDS] FILE-OR-DIRECTORY...
//
// An input that crashes, hangs or trips a sanitizer is written to fuzz-NAME-failure in the current
// directory, and the run ends with a failure.
#include <fcntl.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_host.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxLength = 4096;

std::string failure_file;
std::string current;  // the input being run

void keep_current() {
  const int file = open(failure_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  if (write(file, current.data(), current.size()) < 0) {
  }
  close(file);
  const char note[] = "The failing input is in the file named below.\n";
  if (write(STDERR_FILENO, note, sizeof note - 1) < 0) {
  }
  if (write(STDERR_FILENO, failure_file.data(), failure_file.size()) < 0) {
  }
  if (write(STDERR_FILENO, "\n", 1) < 0) {
  }
}

void on_signal(int signal) {
  if (signal == SIGALRM) {
    const char note[] = "The input ran too long.\n";
    if (write(STDERR_FILENO, note, sizeof note - 1) < 0) {
    }
  }
  keep_current();
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

std::string read_file(const fs::path& path) {
  std::ostringstream contents;
  contents << std::ifstream{path, std::ios::binary}.rdbuf();
  return contents.str();
}

std::vector<std::string> read_corpus(const std::vector<std::string>& places) {
  std::vector<fs::path> files;
  for (const fs::path place : places) {
    if (!fs::is_directory(place)) {
      files.push_back(place);
      continue;
    }
    for (const auto& entry : fs::directory_iterator(place)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  for (const fs::path& file : files) corpus.push_back(read_file(file));
  return corpus;
}

/// Changes an input in one to four ways, some of which borrow a piece of another input.
std::string mutate(std::string input, const std::vector<std::string>& corpus,
                   std::mt19937_64& random) {
  const auto below = [&](std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>{0, bound - 1}(random);
  };
  for (std::size_t changes = 1 + below(4); changes > 0; --changes) {
    const std::size_t at = below(input.size() + 1);
    const std::size_t length =
        1 + below(std::min<std::size_t>(16, input.size() - std::min(at, input.size()) + 1));
    switch (below(7)) {
      case 0:
        if (at < input.size()) input[at] ^= static_cast<char>(1 << below(8));
        break;
      case 1:
        if (at < input.size()) input[at] = static_cast<char>(below(256));
        break;
      case 2: input.insert(at, 1, static_cast<char>(below(256))); break;
      case 3: input.erase(std::min(at, input.size()), length); break;
      case 4:
        if (at < input.size()) input.insert(below(input.size() + 1), input.substr(at, length));
        break;
      case 5: {
        const std::string& other = corpus[below(corpus.size())];
        const std::size_t from = below(other.size() + 1);
        input.insert(at, other.substr(from, 1 + below(32)));
        break;
      }
      case 6: {
        // Interesting numbers where there is a digit or a length field.
        static const char* const kNumbers[] = {"0",     "-1",        "32767", "65535",
                                               "1e308", "999999999", "."};
        input.insert(at, kNumbers[below(std::size(kNumbers))]);
        break;
      }
    }
  }
  if (input.size() > kMaxLength) input.resize(kMaxLength);
  return input;
}

void run(const std::string& input, unsigned timeout) {
  current = input;
  alarm(timeout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
  alarm(0);
}

}  // namespace

int main(int count, char** arguments) {
  unsigned long long runs = 0, seed = 1, seconds = 0;
  unsigned timeout = 30;
  std::vector<std::string> places;
  for (int i = 1; i < count; ++i) {
    const std::string argument = arguments[i];
    if (argument.starts_with("--runs=")) {
      runs = std::stoull(argument.substr(7));
    } else if (argument.starts_with("--seconds=")) {
      seconds = std::stoull(argument.substr(10));
      runs = ~0ull;
    } else if (argument.starts_with("--seed=")) {
      seed = std::stoull(argument.substr(7));
    } else if (argument.starts_with("--timeout=")) {
      timeout = static_cast<unsigned>(std::stoul(argument.substr(10)));
    } else {
      places.push_back(argument);
    }
  }
  const std::vector<std::string> corpus = read_corpus(places);
  if (corpus.empty()) {
    std::fprintf(
        stderr,
        "usage: %s [--runs=N | --seconds=N] [--seed=S] [--timeout=SECONDS] FILE-OR-DIRECTORY...\n",
        arguments[0]);
    return 2;
  }
  failure_file = fs::path{arguments[0]}.filename().string() + "-failure";
  std::signal(SIGABRT, on_signal);
  std::signal(SIGALRM, on_signal);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(keep_current);
#endif

  for (const std::string& input : corpus) run(input, timeout);
  // Every other mutation builds on the one before, so that changes add up.
  std::mt19937_64 random{seed};
  std::string last;
  const auto start = std::chrono::steady_clock::now();
  const auto out_of_time = [&] {
    return seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds{seconds};
  };
  unsigned long long n = 0;
  for (; n < runs && !out_of_time(); ++n) {
    last = mutate(n % 2 == 1 ? last : corpus[random() % corpus.size()], corpus, random);
    run(last, timeout);
  }
  std::printf("%zu inputs from the corpus and %llu mutations ran with no failure.\n", corpus.size(),
              n);
  return 0;
}
