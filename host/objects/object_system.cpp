// Class creation and the class manager.
#include "host/objects/object_system.h"

#include "host/kernel/images.h"
#include "host/kernel/log.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"
#include "hostif/services/objects.h"

namespace vyx::host {
namespace {

/// The one library whose classes come from an image.
constexpr std::string_view kReportLibrary = "REP2";
constexpr std::string_view kReportImage = "VYXREPCM";

ObjectSystem& objects() { return session().part<ObjectSystem>(); }

ClassName split_name(std::string_view full_name) {
  const std::size_t dot = full_name.find('.');
  return {full_name.substr(0, dot), full_name.substr(dot + 1)};
}

Result<Class> class_named_in(Args args) {
  HostClass* found = TRY(objects().find({args.named<std::string_view>(Attr::library),
                                         args.named<std::string_view>(Attr::class_name)}));
  return Class{&found->object.header};
}

Status find_class(Call<NoData> call) {
  return call.answer(Attr::result, TRY(class_named_in(call)));
}

/// The result item and those after it go to `new`, as far as the item that announces attributes.
Status new_instance(Call<NoData> call) {
  const Class class_object = TRY(class_named_in(call));
  const std::span<Item> items = call.items();
  const auto result = std::ranges::find(items, Attr::result, &Item::number);
  const auto marker =
      std::ranges::find(result, items.end(), Attr::attributes_follow, &Item::number);
  if (result == items.end()) return Status::bad_argument;

  const Status status = class_object.forward(Method::new_, std::span{result, marker});
  if (failed(status)) return status;
  Owned made{from_item<Object>(*result)};
  if (made && marker != items.end()) {
    const std::span attributes{marker + 1, items.end()};
    const auto count = std::min(static_cast<std::size_t>(marker->integer), attributes.size());
    TRY(made.forward(Method::set, attributes.first(count)));
  }
  *result = to_item(made.release(), Attr::result);
  return status;
}

constexpr auto kManager = describe<NoData>(
    "MANAGER", "BASE.OBJECT",
    methods(method<find_class>(Method::find_class), method<new_instance>(Method::new_instance)));

Status register_routine(ClassRequest* request, std::int32_t number, Routine routine,
                        Registration kind, ObjectHeader*) {
  if (!request->class_object || !routine) return Status::bad_argument;
  HostClass::of(*request->class_object->header.record)
      .add(number, reinterpret_cast<MethodRoutine>(routine), kind);
  return Status::ok;
}

}  // namespace

void ObjectSystem::start() {
  define_base_object();
  define_class("BASE", kManager);
  manager_ = {.record = &classes_.front().instance_side, .pool = &session().pool()};
}

HostClass* ObjectSystem::find_made(ClassName name) {
  const auto found = std::ranges::find_if(classes_, [&](const HostClass& made) {
    return equal_ignoring_case(made.name, name.name) &&
           equal_ignoring_case(made.library, name.library);
  });
  return found == classes_.end() ? nullptr : &*found;
}

Result<HostClass*> ObjectSystem::find(ClassName name) {
  if (HostClass* made = find_made(name)) return made;
  if (equal_ignoring_case(name.library, kReportLibrary)) return request_from_image(name);
  return failure(Status::class_not_in_image, name.name, name.library);
}

Result<HostClass*> ObjectSystem::request_from_image(ClassName name) {
  const ImageBlock* image = TRY(session().part<Images>().load(kReportImage));
  ClassRequest request{.name_text = name.name.data(),
                       .name_length = static_cast<std::int32_t>(name.name.size()),
                       .library_text = name.library.data(),
                       .library_length = static_cast<std::int32_t>(name.library.size())};
  void* arguments[] = {&request};
  const Status status = image->entry()(1, arguments);
  if (!failed(status)) return &HostClass::of(*request.class_object->header.record);

  // A class whose builder gave up half way must not be found by the next request.
  classes_.remove_if([&](const HostClass& made) { return &made.object == request.class_object; });
  return status;
}

Status ObjectSystem::make_class(ClassRequest& request, const ClassDescriptor& descriptor) {
  const char* parent_name = descriptor.parents[0];
  HostClass* parent = parent_name ? TRY(find(split_name(parent_name))) : nullptr;
  HostClass& made = classes_.emplace_front(descriptor, parent);
  made.object.header.pool = &session().pool();
  made.object.manager = &manager_;
  request.class_object = &made.object;
  return Status::ok;
}

void install_objects(Session& host) {
  host.provide(xobmkcl, [](ClassRequest* request, const ClassDescriptor* descriptor) {
    return objects().make_class(*request, *descriptor);
  });
  host.provide(wobggcb, [] { return objects().manager(); });
  host.provide(xobasse, register_routine);
  objects().start();
}

}  // namespace vyx::host
