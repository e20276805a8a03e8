// The entry of the class library, which hands each class request to its builder.
#include "classlib/builders.h"
#include "classlib/frame/text.h"
#include "hostif/image.h"
#include "hostif/services/kernel.h"

namespace vyx {
namespace {

struct ClassRow {
  std::string_view name;
  Status (*build)(ClassRequest*);
};

constexpr ClassRow kClasses[] = {
#define CLASS(name, builder) {name, classlib::builder},
#include "classlib/classes.def"
#undef CLASS
};

}  // namespace

extern "C" {

/// Makes the class that the request in `arguments[0]` names.
Status vyxrepcm(std::int32_t count, void** arguments) {
  if (count == 0) return Status::ok;
  auto* request = static_cast<ClassRequest*>(arguments[0]);
  if (wzsteqn(request->library(), "rep2")) {
    for (const ClassRow& row : kClasses) {
      if (wzsteqn(request->name(), row.name)) return row.build(request);
    }
  }
  wrmksub(inserts(request->name(), "VYXREPCM"));
  return Status::class_not_in_image;
}

extern const ControlNode pcn_VYXREPCM{
    .name = "vyxrepcm", .entry = vyxrepcm, .type = ImageType::class_library};
const ControlNode* const mcn_pcns[] = {&pcn_VYXREPCM, nullptr};
}

}  // namespace vyx
