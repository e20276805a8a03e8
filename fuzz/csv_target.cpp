// Fuzz target: the bytes of a data set, read and printed, written out with OUT= and read back.
#include "fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& host = vyx::fuzz::FuzzHost::get();
  host.start_input();
  host.write("d.csv", {reinterpret_cast<const char*>(data), size});
  if (!vyx::failed(host.run("REPORT DATA=d OUT=o;"))) vyx::ignore(host.run("REPORT DATA=o;"));
  return 0;
}
