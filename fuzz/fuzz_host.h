// The host that every fuzz target runs its inputs on: one session for the whole run, with the main
// module loaded and a scratch directory as WORK, VYXUSER and a copy of VYXHELP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "hostif/status.h"

namespace vyx::fuzz {

class FuzzHost {
 public:
  /// The one host, made on first use.
  static FuzzHost& get();

  /// The directory of WORK. Before each input it holds only the data set D (g,k,x; four rows).
  const std::filesystem::path& work() const { return work_; }

  /// Removes what earlier inputs wrote and puts D back.
  void start_input();

  void write(const std::string& name, std::string_view contents) const;

  /// Runs one report. A fatal exit or exhausted memory is an outcome too, as it is for the command.
  Status run(std::string_view statements);

 private:
  FuzzHost();

  std::filesystem::path root_, work_;
};

}  // namespace vyx::fuzz

/// The entry point of every fuzz target; the driver and the fuzzing engine both call it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
