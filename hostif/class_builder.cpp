// Turns a class's table into a class descriptor and registers its routines.
#include "hostif/class_builder.h"

#include <cstring>
#include <vector>

#include "hostif/services/kernel.h"
#include "hostif/services/objects.h"

namespace vyx {
namespace {

// Sorts one mixed member table into the separate arrays of a class descriptor, has the host make
// the class from them, and then binds each routine to its number. Making the class is skipped when
// the request already carries one, but the routines are registered on every call.
struct Rows {
  std::vector<MethodRow> methods;
  std::vector<AttributeRow> attributes;
  std::vector<ManagedRow> managed;
  ClassCounts counts{};
};

Rows rows_of(std::span<const Member> members) {
  Rows rows;
  for (const Member& member : members) {
    if (!member.routine) {
      rows.attributes.push_back({.number = static_cast<std::uint32_t>(member.number),
                                 .offset = member.offset,
                                 .flags = member.flags,
                                 .type = static_cast<std::uint32_t>(member.type),
                                 .element_count = member.element_count,
                                 .element_width = member.element_width});
      ++rows.counts.attributes;
      // A managed attribute is listed twice: in full above, and here by offset alone.
      if (member.flags == AttributeFlags::managed)
        rows.managed.push_back({.offset = member.offset});
    } else if (member.registration != Registration::handler) {
      // Handlers get no row and no count, though build_class still registers their routines. Two
      // class methods, three instance methods and a handler give five rows, counted as 2 and 3.
      rows.methods.push_back({static_cast<Method>(member.number)});
      ++(member.registration == Registration::class_method ? rows.counts.class_methods
                                                           : rows.counts.instance_methods);
    }
  }
  return rows;
}

Status make_class(ClassRequest* request, const ClassOutline& outline, const Rows& rows) {
  // The descriptor only points into the rows and the outline, so both must outlive the call below.
  // Empty attribute and managed lists go in as null.
  const ClassDescriptor descriptor{
      .request = request,
      .methods = rows.methods.data(),
      .attributes = rows.attributes.empty() ? nullptr : rows.attributes.data(),
      .images = &outline.image,
      .parents = &outline.parent,
      .library = outline.library,
      .name = outline.name,
      .name_length = static_cast<std::int32_t>(std::strlen(outline.name)),
      .library_length = static_cast<std::int32_t>(std::strlen(outline.library)),
      .counts = rows.counts,
      .counts_again = rows.counts,
      .class_data_size = outline.class_data_size,
      .instance_size = outline.instance_size,
      .flags = rows.managed.empty() ? 0 : kManagedString,
      .managed_count = static_cast<std::int64_t>(rows.managed.size()),
      .managed = rows.managed.empty() ? nullptr : rows.managed.data()};
  return xobmkcl(request, &descriptor);
}

}  // namespace

Status build_class(ClassRequest* request, const ClassOutline& outline,
                   std::span<const Member> members) {
  if (!request->class_object) TRY(make_class(request, outline, rows_of(members)));

  ObjectHeader* object_system = wobggcb();
  if (!request->registration) request->registration = 1;
  // Filled in before the loop, which passes it to virv2g for each routine; a context that the
  // caller has set is kept.
  if (!request->context) request->context = current_task();

  for (const Member& member : members) {
    if (!member.routine) continue;
    const auto routine = reinterpret_cast<Routine>(member.routine);
    Routine handle = nullptr;
    // Turns the plain function address into the handle that xobasse is given in its place.
    TRY(virv2g(&routine, &handle, 1, request->context, v_global_pidb_anchor));
    // Method and attribute numbers share one integer field, so the registration kind must go along
    // to tell a handler's number from a method's.
    TRY(xobasse(request, member.number, handle, member.registration, object_system));
  }
  return Status::ok;
}

}  // namespace vyx
