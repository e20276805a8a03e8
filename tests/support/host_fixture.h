// The fixture of every test: a running host, its log, and a scratch directory.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <source_location>
#include <string>

#include "host/kernel/session.h"
#include "hostif/object.h"

namespace vyx {

void PrintTo(Status status, std::ostream* stream);

namespace test {

/// The root of the source tree.
std::filesystem::path source_directory();

/// A directory that is removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ~ScratchDirectory();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, std::string_view contents) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

/// Ends the test when the status is negative.
void must(Status status, std::source_location where = std::source_location::current());

/// The value of a result; ends the test when there is none.
template <class T>
T must(Result<T> result, std::source_location where = std::source_location::current()) {
  must(result.status, where);
  return std::move(result.value);
}

class HostTest : public ::testing::Test {
 protected:
  HostTest();

  ClassManager manager() { return session.manager(); }

  /// What has been logged since the last call.
  std::string take_log() { return std::exchange(log_, {}); }

  /// The pool blocks in use; the same before and after work that leaks nothing.
  std::size_t live_blocks();

  /// Runs `work` again and again with its first, second, ... allocation failing, until it gets
  /// through. Every run must report its failure and give back what it took.
  void fail_each_allocation(const std::function<Status()>& work);

 private:
  std::string log_;

 protected:
  ScratchDirectory directory;
  host::Session session;
};

}  // namespace test
}  // namespace vyx
