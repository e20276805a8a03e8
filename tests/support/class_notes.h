// What builders hand to the object system, noted on the way: the tables of each class made and
// every routine registered, while the object system goes on doing its work.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hostif/object_records.h"

namespace vyx::test {

/// A class descriptor, with the tables it points to copied out.
struct HandedClass {
  const ClassRequest* request;
  std::string name, library, parent, image;
  ClassCounts counts, counts_again;
  std::vector<std::int32_t> method_rows;  // class methods, then instance methods
  std::vector<AttributeRow> attribute_rows;
  std::vector<std::uint64_t> managed_offsets;
  std::int32_t class_data_size, instance_size;
  std::uint64_t flags;
};

struct Registered {
  std::int32_t number;
  Registration kind;
  bool operator==(const Registered&) const = default;
};

void PrintTo(const Registered& registered, std::ostream* stream);

/// Notes, from its making on, what the session's object system is handed. One at a time.
class ClassNotes {
 public:
  ClassNotes();
  ClassNotes(const ClassNotes&) = delete;
  ~ClassNotes();

  /// The classes made since the last `clear`, in order.
  const std::vector<HandedClass>& handed() const;

  /// The routines registered for a request since the last `clear`, in order.
  std::vector<Registered> registered(const ClassRequest* request) const;

  /// The routines registered for any request, in order.
  std::vector<Registered> registered() const;

  void clear();
};

}  // namespace vyx::test
