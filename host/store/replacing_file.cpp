// Writing a file beside its place, and renaming it into that place.
#include "host/store/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "host/kernel/partial_files.h"

namespace vyx::host {
namespace {

/// The permissions of the file that is replaced, or else those of a new file.
mode_t permissions_for(const std::filesystem::path& path) {
  struct stat facts {};
  if (stat(path.c_str(), &facts) == 0) return facts.st_mode & ACCESSPERMS;
  const mode_t mask = umask(0);
  umask(mask);
  return DEFFILEMODE & ~mask;
}

}  // namespace

bool write_all(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(descriptor, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

ReplacingFile::~ReplacingFile() {
  if (temporary_.empty()) return;
  unlink(temporary_.c_str());
  release_partial_file(temporary_);
}

bool ReplacingFile::open(const std::filesystem::path& target) {
  target_ = target;
  std::string temporary;
  file_ = File{create_partial_file(target, temporary)};
  if (!file_) return false;
  temporary_ = std::move(temporary);
  return fchmod(file_.descriptor(), permissions_for(target)) == 0;
}

bool ReplacingFile::commit() {
  if (fsync(file_.descriptor()) != 0) return false;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  release_partial_file(std::exchange(temporary_, {}));
  return true;
}

}  // namespace vyx::host
