// The class library as the host sees it: its image, its entry and its class registration.
#include <cstring>

#include "host/kernel/images.h"
#include "hostif/model/header.h"
#include "hostif/services/objects.h"
#include "tests/support/class_notes.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

// Calls the entry of the image VYXREPCM directly and compares what it registers with the tables
// below. `request` fills `made` and passes its address to the entry, and that same address later
// picks out the request in a ClassNotes, which a test therefore creates before it asks. The
// remaining tests go through `manager()` instead and check how classes of the library behave when
// they are made, sent to and destroyed. Some of them compare `live_blocks()` before and after, so
// the order of their steps matters.
class ModuleEntryTest : public HostTest {
 protected:
  /// Asks the image for a class with a request of its own, which stays in `made`.
  Status request(std::string_view library, std::string_view name) {
    // The names go over as pointer and length, since a string_view need not end in a zero.
    // Assigning the whole aggregate also resets the fields not named here, so nothing of an
    // earlier request stays behind.
    made = {.name_text = name.data(),
            .name_length = static_cast<int>(name.size()),
            .library_text = library.data(),
            .library_length = static_cast<int>(library.size())};
    void* arguments[] = {&made};
    return image.entry()(1, arguments);
  }

  ClassRequest made{};
  // The base class holds `session` and is constructed before this member, so the initializer may
  // use it.
  const ImageBlock& image = *must(session.part<host::Images>().load("VYXREPCM"));
};

TEST_F(ModuleEntryTest, TheImageDescribesItselfAndKeepsItsInsidesPrivate) {
  EXPECT_STREQ(image.information->marker, "VYX_Image_Information=");
  EXPECT_EQ(image.information->nodes[0], image.symbol("pcn_VYXREPCM"));
  // The list of nodes ends with a null after its single entry.
  EXPECT_EQ(image.information->nodes[1], nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(image.entry()), image.symbol("vyxrepcm"));
  EXPECT_EQ(*static_cast<void**>(image.symbol("Exported_QJHandle")), session.block().qj_handle);
  // This is the mangled name of a C++ function within the image. A null answer shows that the
  // lookup does not reach it.
  EXPECT_EQ(image.symbol("_ZN3vyx8classlib7replistEPNS_12ClassRequestE"), nullptr);

  VersionRecord version{};
  // The declaration lends only its type; the call goes to the address found in the image.
  reinterpret_cast<decltype(&qjvercn1)>(image.symbol("qjvercn1"))(&version);
  EXPECT_EQ(std::string_view{version.hotfix}.size(), 65);
}

TEST_F(ModuleEntryTest, OnlyTheClassesOfItsLibraryAreMade) {
  EXPECT_EQ(image.entry()(0, nullptr), Status::ok);
  EXPECT_EQ(request("Rep2", "LIST"), Status::ok);
  EXPECT_EQ(request("REP2", "list "), Status::class_not_in_image);
  // A library name that merely begins with REP2 is refused. This request comes last because the
  // message below names its class, List, and not the "list " before it.
  EXPECT_EQ(request("REP22", "List"), Status::class_not_in_image);
  xprrlog(nullptr, Status::class_not_in_image);
  EXPECT_EQ(take_log(), "error: The class List is not in the module VYXREPCM.\n");
}

TEST_F(ModuleEntryTest, AClassIsRefusedWhenOneOfItsRoutinesGetsNoHandle) {
  auto& slot = const_cast<void*&>(session.block().vectors[0][word_of_slot(4)]);
  // Stops the test before the slot is changed if it holds some other routine.
  ASSERT_EQ(slot, reinterpret_cast<void*>(virv2g.entry()));
  void* const working = std::exchange(slot, nullptr);
  session.provide(
      virv2g, [](const Routine*, Routine*, int, Task*, ImageBlock*) { return Status::no_memory; });
  EXPECT_EQ(manager().make<Header>().status, Status::no_memory);

  // With the slot restored the same class can be made, so the failed attempt must not have left it
  // unusable.
  slot = working;
  const Owned header{must(manager().make<Header>(named(Attr::text, "whole")))};
  EXPECT_EQ(must(Owned{must(header.copy({}))}.text()), "whole");
}

TEST_F(ModuleEntryTest, ASendClimbsToTheParentAndAllocatesNothing) {
  const Owned list{must(manager().make<HeaderList>())};
  // Counted once the list exists, because only the sends and lookups that follow must leave the
  // number unchanged.
  const std::size_t blocks = live_blocks();
  EXPECT_EQ(list.fetch().status, Status::index_out_of_range) << "answered by REP2.LIST";
  EXPECT_EQ(list.send(Method{static_cast<int>(Method::fetch) + 256}), Status::no_such_method)
      << "a number of the same bucket";
  EXPECT_EQ(list.get<int>(Attr::width).status, Status::no_such_attribute);
  EXPECT_EQ(live_blocks(), blocks);
}

/// What each builder hands over: its parent, how many routines and rows of each kind, and the size
/// of its class data block; and whether an object of the class can be made with no arguments.
struct Outline {
  std::string_view name, parent;
  int class_methods, instance_methods, attribute_rows, handlers, managed, class_data;
  bool made_alone = true;
};

// The HEADER row, for example, expects 1 class method, 9 instance methods and 1 handler, so 11
// registrations, and 2 managed offsets, which call for the flag 0x800.
constexpr Outline kOutlines[] = {
    {"LISTITERATOR", "COLLECTION.LISTITERATOR", 0, 2, 2, 1, 0, 0},
    {"LIST", "COLLECTION.LIST", 1, 13, 1, 0, 0, 0},
    {"DEFINITION", "BASE.OBJECT", 5, 87, 49, 2, 6, 8},
    {"DEFINITIONLIST", "REP2.LIST", 0, 21, 0, 0, 0, 0},
    {"SUBTOTAL", "BASE.OBJECT", 3, 53, 29, 2, 3, 0},
    {"SUBTOTALLIST", "REP2.LIST", 0, 15, 0, 0, 0, 0},
    {"HEADER", "BASE.OBJECT", 1, 9, 9, 1, 2, 0},
    {"HEADERLIST", "REP2.LIST", 0, 5, 0, 0, 0, 0},
    {"STACK", "BASE.OBJECT", 1, 16, 17, 0, 4, 8},
    {"STACKLIST", "REP2.LIST", 1, 11, 0, 0, 0, 0},
    {"EXPRESSIONTREE", "BASE.OBJECT", 0, 6, 2, 0, 0, 0},
    {"STATNAMES", "BASE.OBJECT", 2, 5, 1, 0, 0, 0},
    {"STYLE", "BASE.OBJECT", 2, 12, 6, 1, 1, 0},
    {"PARSER", "BASE.OBJECT", 2, 3, 3, 0, 0, 16},
    {"SYMBOLS", "BASE.OBJECT", 1, 6, 1, 0, 0, 0},
    {"DATASTEP", "BASE.OBJECT", 1, 17, 1, 0, 0, 0, false},
};

TEST_F(ModuleEntryTest, EveryBuilderRegistersClassMethodsThenInstanceMethodsThenHandlers) {
  for (const Outline& outline : kOutlines) {
    SCOPED_TRACE(outline.name);
    // `made` keeps one address through all the rounds, so each round takes notes of its own.
    ClassNotes notes;
    ASSERT_EQ(request("REP2", outline.name), Status::ok);

    const auto handed = std::ranges::find(notes.handed(), &made, &HandedClass::request);
    ASSERT_NE(handed, notes.handed().end());
    EXPECT_EQ(handed->name, outline.name);
    EXPECT_EQ(handed->library, "REP2");
    EXPECT_EQ(handed->image, "VYXREPCM");
    EXPECT_EQ(handed->parent, outline.parent);
    EXPECT_EQ(handed->counts.class_methods, outline.class_methods);
    EXPECT_EQ(handed->counts.instance_methods, outline.instance_methods);
    EXPECT_EQ(handed->counts.attributes, outline.attribute_rows);
    EXPECT_EQ(std::memcmp(&handed->counts_again, &handed->counts, sizeof(ClassCounts)), 0);
    EXPECT_EQ(handed->managed_offsets.size(), outline.managed);
    // The flag depends on whether there are managed offsets and not on how many: 6 for DEFINITION
    // and 1 for STYLE both give 0x800, none gives 0.
    EXPECT_EQ(handed->flags, outline.managed ? 0x800u : 0u);
    EXPECT_EQ(handed->class_data_size, outline.class_data);

    // The routines go in the order of the method table, and the handlers after them.
    const std::vector<Registered> registered = notes.registered(&made);
    std::vector<Registered> expected;
    // For LIST, row 0 is the class method and rows 1 to 13 are the instance methods.
    for (int row = 0; row < outline.class_methods + outline.instance_methods; ++row) {
      const auto kind =
          row < outline.class_methods ? Registration::class_method : Registration::instance_method;
      expected.push_back({handed->method_rows[row], kind});
    }
    for (int handler = 0; handler < outline.handlers; ++handler) {
      const std::size_t at = expected.size();
      // The table gives no handler numbers, so the number found is copied and only the kind, place
      // and count are compared. When too few were registered, 0 avoids reading past the end, and
      // the differing sizes fail the comparison.
      expected.push_back(
          {at < registered.size() ? registered[at].number : 0, Registration::handler});
    }
    EXPECT_EQ(registered, expected);
  }
}

TEST_F(ModuleEntryTest, SomeBuildersRegisterInTheOrderTheirTablesAreWrittenIn) {
  struct Order {
    std::string_view name;
    std::vector<std::int32_t> class_methods, instance_methods, handlers;
  };
  // The lengths agree with the counts in kOutlines: LIST has 1 and 13 numbers, STYLE has 2, 12 and
  // 1.
  const Order cases[] = {
      {"LISTITERATOR", {}, {3261, 195}, {189}},
      {"LIST", {3}, {164, 1356, 545, 4478, 211, 4318, 4378, 4479, 213, 180, 183, 184, 4}, {}},
      {"STATNAMES", {3, 4317}, {138, 1316, 4608, 943, 4}, {}},
      {"STYLE",
       {3, 4631},
       {4636, 4637, 1597, 342, 258, 4638, 4639, 4640, 4641, 183, 184, 4},
       {1830}},
      {"PARSER", {3, 4677}, {4681, 4705, 4}, {}},
      {"SYMBOLS", {3}, {4673, 1054, 4675, 518, 163, 4}, {}},
  };
  for (const Order& order : cases) {
    SCOPED_TRACE(order.name);
    std::vector<Registered> in_order;
    // Pointers spare copying the vectors, and the order of the pairs puts class methods first and
    // handlers last.
    for (const auto& [numbers, kind] :
         {std::pair{&order.class_methods, Registration::class_method},
          std::pair{&order.instance_methods, Registration::instance_method},
          std::pair{&order.handlers, Registration::handler}}) {
      for (const std::int32_t number : *numbers) in_order.push_back({number, kind});
    }
    ClassNotes notes;
    ASSERT_EQ(request("Rep2", order.name), Status::ok);
    EXPECT_EQ(notes.registered(&made), in_order);
  }
}

TEST_F(ModuleEntryTest, EveryClassThatIsMadeAloneIsDeletedWhole) {
  for (const Outline& outline : kOutlines) {
    // DATASTEP is the one row marked as not made alone.
    if (!outline.made_alone) continue;
    SCOPED_TRACE(outline.name);
    const ClassName name{"Rep2", outline.name};
    must(must(manager().new_instance<Object>(name)).destroy());  // so that caches are there
    const std::size_t before = live_blocks();
    must(must(manager().new_instance<Object>(name)).destroy());
    // Equality catches both a block left over and one released that was there before.
    EXPECT_EQ(live_blocks(), before);
  }
}

}  // namespace
}  // namespace vyx::test
