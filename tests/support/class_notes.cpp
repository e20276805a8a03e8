// Noting what builders hand to the object system.
#include "tests/support/class_notes.h"

#include <stdexcept>

#include "hostif/services/objects.h"
#include "tests/support/replace_service.h"

namespace vyx::test {
namespace {

// Slips two routines into the service slots for making a class and registering a routine, and
// notes each call before passing it on to the routine that was there. The notes lie in one global
// record, which the ClassNotes constructor makes and its destructor deletes. The saved entries
// must be read before the slots are replaced, and put back before the record goes.
struct Noted {
  const ClassRequest* request;
  Registered routine;
};

struct Notes {
  std::vector<HandedClass> handed;
  std::vector<Noted> registered;
  decltype(xobmkcl.entry()) make_class;
  decltype(xobasse.entry()) register_routine;
};

// Global because the replacements have the plain signatures of the services, with no room for a
// context. Null while nobody is noting.
Notes* notes = nullptr;

Status make_class(ClassRequest* request, const ClassDescriptor* descriptor) {
  const int methods = descriptor->counts.class_methods + descriptor->counts.instance_methods;
  // This reference points into the vector and holds only until the next class is added.
  HandedClass& made = notes->handed.emplace_back(HandedClass{
      .request = request,
      .name = {descriptor->name, static_cast<std::size_t>(descriptor->name_length)},
      .library = {descriptor->library, static_cast<std::size_t>(descriptor->library_length)},
      .parent = descriptor->parents[0] ? descriptor->parents[0] : "",
      .image = descriptor->images[0],
      .counts = descriptor->counts,
      .counts_again = descriptor->counts_again,
      .class_data_size = descriptor->class_data_size,
      .instance_size = descriptor->instance_size,
      .flags = descriptor->flags});
  for (int row = 0; row < methods; ++row)
    made.method_rows.push_back(static_cast<std::int32_t>(descriptor->methods[row].number));
  // A class may come without an attribute table; its rows then stay empty.
  if (descriptor->attributes) {
    made.attribute_rows.assign(descriptor->attributes,
                               descriptor->attributes + descriptor->counts.attributes);
  }
  for (std::int64_t row = 0; row < descriptor->managed_count; ++row)
    made.managed_offsets.push_back(descriptor->managed[row].offset);
  return notes->make_class(request, descriptor);
}

Status register_routine(ClassRequest* request, std::int32_t number, Routine routine,
                        Registration kind, ObjectHeader* object_system) {
  // Noted before the object system answers, so a registration that it refuses is in the list too.
  notes->registered.push_back({request, {number, kind}});
  return notes->register_routine(request, number, routine, kind, object_system);
}

}  // namespace

void PrintTo(const Registered& registered, std::ostream* stream) {
  // The mask keeps the index within the four names: a kind of 5 would print as "instance", since 5
  // & 3 is 1.
  constexpr const char* kKinds[] = {"class", "instance", "?", "handler"};
  *stream << registered.number << " " << kKinds[static_cast<int>(registered.kind) & 3];
}

ClassNotes::ClassNotes() {
  // A second set of notes would save make_class as the routine to pass on to, and that would then
  // call itself without end.
  if (notes) throw std::logic_error("classes are noted already");
  notes = new Notes{.make_class = xobmkcl.entry(), .register_routine = xobasse.entry()};
  replace_service(xobmkcl, make_class);
  replace_service(xobasse, register_routine);
}

ClassNotes::~ClassNotes() {
  replace_service(xobmkcl, notes->make_class);
  replace_service(xobasse, notes->register_routine);
  // Both slots are restored by now, so neither replacement can be reached through them with null
  // notes. The null lets another ClassNotes be made.
  delete std::exchange(notes, nullptr);
}

const std::vector<HandedClass>& ClassNotes::handed() const { return notes->handed; }

std::vector<Registered> ClassNotes::registered(const ClassRequest* request) const {
  std::vector<Registered> found;
  for (const Noted& noted : notes->registered) {
    // Requests are told apart by address alone.
    if (noted.request == request) found.push_back(noted.routine);
  }
  return found;
}

std::vector<Registered> ClassNotes::registered() const {
  std::vector<Registered> found;
  for (const Noted& noted : notes->registered) found.push_back(noted.routine);
  return found;
}

void ClassNotes::clear() {
  // The saved routines stay, so noting goes on after a clear.
  notes->handed.clear();
  notes->registered.clear();
}

}  // namespace vyx::test
