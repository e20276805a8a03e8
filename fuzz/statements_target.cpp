// Fuzz target: the text of one report's statements, parsed, checked, run and paged over D.
#include "fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& host = vyx::fuzz::FuzzHost::get();
  host.start_input();
  vyx::ignore(host.run({reinterpret_cast<const char*>(data), size}));
  return 0;
}
