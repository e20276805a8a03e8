// Partial files: their names, the lock that shows that their writer lives, and their removal.
#include "host/kernel/partial_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>

namespace vyx::host {
namespace {

// A partial file of NAME is ".NAME.PID.XXXXXX": the process of its writer, then six characters
// that make it unique. The writer holds a lock on it for as long as it lives.
constexpr std::size_t kUniqueLength = 6;

constexpr std::array kEndingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

std::string prefix_of(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

std::filesystem::path directory_of(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : ".";
}

/// The writer's process, from what follows the prefix.
std::optional<pid_t> writer_of(std::string_view rest) {
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
  const std::string_view unique{end, rest.data() + rest.size()};
  if (error != std::errc{} || writer <= 0 || unique.size() != kUniqueLength + 1 ||
      unique.front() != '.')
    return std::nullopt;
  return writer;
}

bool is_alive(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

/// What a signal handler may read: the names of the files that the program holds.
constexpr std::size_t kSlots = 16;
struct Held {
  std::array<char, PATH_MAX> paths[kSlots];
  std::atomic<bool> used[kSlots];
  struct sigaction former[NSIG];
  std::atomic<bool> catching;
} held;

void remove_and_pass_on(int signal) {
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    if (held.used[slot]) unlink(held.paths[slot].data());
  }
  sigaction(signal, &held.former[signal], nullptr);
  raise(signal);
}

void hold(const std::string& path) {
  if (path.size() >= PATH_MAX) return;  // a later write removes it
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    if (held.used[slot]) continue;
    std::ranges::copy(path, held.paths[slot].begin());
    held.paths[slot][path.size()] = '\0';
    held.used[slot] = true;
    return;
  }
}

}  // namespace

int create_partial_file(const std::filesystem::path& target, std::string& path) {
  remove_partial_files_on_signals();
  remove_abandoned_partial_files(target);
  std::string pattern = directory_of(target) / (prefix_of(target) + std::to_string(getpid()) + "." +
                                                std::string(kUniqueLength, 'X'));
  // A signal that comes before the file is held waits until it is, so that it can remove it.
  sigset_t ending, former;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &former);
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &former, nullptr);
    errno = error;
    return -1;
  }
  // Until this holds, the live process in its name keeps it from being taken for abandoned.
  while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
  }
  hold(pattern);
  pthread_sigmask(SIG_SETMASK, &former, nullptr);
  path = std::move(pattern);
  return descriptor;
}

void release_partial_file(const std::string& path) {
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    if (held.used[slot] && path == held.paths[slot].data()) held.used[slot] = false;
  }
}

void remove_abandoned_partial_files(const std::filesystem::path& target) {
  const std::string prefix = prefix_of(target);
  std::error_code error;
  for (std::filesystem::directory_iterator entry{directory_of(target), error}, end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::optional<pid_t> writer = writer_of(std::string_view{name}.substr(prefix.size()));
    if (!writer || is_alive(*writer)) continue;
    const int descriptor =
        open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) continue;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) unlink(entry->path().c_str());
    close(descriptor);
  }
}

void remove_partial_files_on_signals() {
  if (held.catching.exchange(true)) return;
  struct sigaction action = {};
  action.sa_handler = remove_and_pass_on;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) {
    sigaction(signal, nullptr, &held.former[signal]);
    if (held.former[signal].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

}  // namespace vyx::host
