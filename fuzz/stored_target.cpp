// Fuzz target: the records of a stored report, loaded from a catalog, listed and run over D.
#include "fuzz/fuzz_host.h"
#include "fuzz/stored_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyx;
  auto& host = fuzz::FuzzHost::get();
  host.start_input();
  const host::CatalogFile catalog{host.work() / "c.vyxcat"};
  const auto records = fuzz::decode_records({reinterpret_cast<const char*>(data), size});
  if (failed(catalog.replace({"REPT", "E"}, "Stored by the fuzz target", records))) return 0;
  ignore(host.run("REPORT DATA=d REPORT=work.c.e LIST;"));
  return 0;
}
