// The image loader and the services that install and withdraw vectors.
#include "host/kernel/images.h"

#include <dlfcn.h>

#include "host/kernel/log.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"

namespace vyx {

// Loads shared libraries by name and fills the session's table of vectors from them. Installing a
// vector loads its image and runs the entry of its first node, which is expected to call back into
// export_vector to fill the slot. Loaded images stay in the map under their lower-case names until
// Images is destroyed, so a second request for a name finds the same block.
void* ImageBlock::symbol(const char* name) const { return dlsym(library, name); }

namespace host {
namespace {

VectorTable& table_of(VectorId id) {
  return session().block().vectors.at(static_cast<std::size_t>(id.vector));
}

Status export_vector(VectorId id, VectorTable table, ImageBlock*) {
  table_of(id) = table;
  return Status::ok;
}

Status install_vector(VectorId id, std::string_view name, int /*mode*/) {
  // A filled slot is left as it is, and the entry does not run again.
  if (table_of(id)) return Status::ok;
  TRY(TRY(session().part<Images>().load(name))->entry()(0, nullptr));
  // The entry can succeed without exporting this vector, so the slot is looked at again.
  if (table_of(id)) return Status::ok;
  return failure(Status::image_not_loaded, name, "it does not export its services");
}

// Everything runs in one address space, so a routine is its own handle.
Status make_handles(const Routine* routines, Routine* handles, int count, Task*, ImageBlock*) {
  std::copy_n(routines, count, handles);
  return Status::ok;
}

}  // namespace

std::filesystem::path installation_directory() {
  // The link leads to the running program: /opt/app/bin/run gives /opt/app.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

Images::~Images() {
  for (const auto& [name, image] : loaded_) dlclose(image.library);
}

Result<ImageBlock*> Images::load(std::string_view name) {
  const std::string stem = lower_case(trimmed(name));
  if (const auto found = loaded_.find(stem); found != loaded_.end()) return &found->second;
  if (!is_plain_name(stem)) return failure(Status::image_not_loaded, name, "that is no image name");

  const std::filesystem::path file = installation_directory() / "lib" / (stem + ".so");
  // RTLD_NOW makes an unresolved function fail here rather than at its first call, and RTLD_LOCAL
  // keeps the symbols from libraries loaded later.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return failure(Status::image_not_loaded, name, dlerror());
  const auto start = reinterpret_cast<decltype(&mcn_main)>(dlsym(library, "mcn_main"));
  if (!start) {
    dlclose(library);
    return failure(Status::image_not_loaded, name, "it has no module entry");
  }

  // The block enters the map before the start routine runs because that receives its address,
  // which later insertions do not move. Its library is still null during that call.
  ImageBlock& image = loaded_[stem];
  image = {library, start(&session().block(), &image)};
  return &image;
}

void install_images(Session& host) {
  host.provide(hiexprt, export_vector);
  // Withdrawing empties the slot but keeps the image loaded, so a later install runs its entry
  // again.
  host.provide(wideprt, [](VectorId id) { return export_vector(id, nullptr, nullptr); });
  host.provide(wiinstl, install_vector);
  host.provide(virv2g, make_handles);
  host.provide(vir2g,
               [](Routine routine, Task*, ImageBlock*) -> Result<Routine> { return routine; });
}

}  // namespace host
}  // namespace vyx
