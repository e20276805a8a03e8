// Runs a fuzz target: every file of the corpus as it stands, then mutations of them made from a
// seed, so that a run with the same seed and count makes the same inputs.
//
//   fuzz_NAME [--runs=N | --seconds=N] [--seed=S] [--timeout=SECONDS] FILE-OR-DIRECTORY...
//
// An input that crashes, hangs or trips a sanitizer is left in fuzz_NAME-failure in the current
// directory, and the run ends with a failure.
#include <fcntl.h>
#include <unistd.h>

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

int failure_file = -1;  // holds the input being run, and is removed when all have passed

/// Writes the input to the failure file before it runs, so that whatever ends the run, a crash,
/// a sanitizer or a hang, the input that did it is there.
void keep(std::string_view input) {
  if (ftruncate(failure_file, 0) != 0 || pwrite(failure_file, input.data(), input.size(), 0) < 0) {
    std::perror("The failure file cannot be written");
    std::exit(2);
  }
}

void on_alarm(int) {
  const char note[] = "The input ran too long.\n";
  if (write(STDERR_FILENO, note, sizeof note - 1) < 0) std::abort();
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
  keep(input);
  alarm(timeout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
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
  const std::string failure_name = fs::path{arguments[0]}.filename().string() + "-failure";
  failure_file = open(failure_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (failure_file < 0) {
    std::perror(failure_name.c_str());
    return 2;
  }
  std::signal(SIGALRM, on_alarm);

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
  close(failure_file);
  unlink(failure_name.c_str());
  std::printf("%zu inputs from the corpus and %llu mutations ran with no failure.\n", corpus.size(),
              n);
  return 0;
}
