// Loads images by name from the program's lib directory.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "hostif/image.h"

namespace vyx {

/// One loaded image.
struct ImageBlock {
  void* library = nullptr;  // as dlopen gave it
  const ImageInformation* information = nullptr;

  ModuleEntry entry() const { return information->nodes[0]->entry; }

  /// The address of something that the image exports, or null.
  void* symbol(const char* name) const;
};

namespace host {

/// The directory that holds the program's `bin` and `lib`.
std::filesystem::path installation_directory();

class Images {
 public:
  Images() = default;
  Images(const Images&) = delete;
  ~Images();

  /// Loads an image unless it is loaded, and anchors it to the host.
  Result<ImageBlock*> load(std::string_view name);

 private:
  std::map<std::string, ImageBlock> loaded_;
};

}  // namespace host
}  // namespace vyx
