// The class library as the host sees it: its image, its entry and its class registration.
#include "host/kernel/images.h"
#include "hostif/model/header.h"
#include "hostif/services/objects.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

class ModuleEntryTest : public HostTest {
 protected:
  Status request(std::string_view library, std::string_view name) {
    ClassRequest request{.name_text = name.data(),
                         .name_length = static_cast<int>(name.size()),
                         .library_text = library.data(),
                         .library_length = static_cast<int>(library.size())};
    void* arguments[] = {&request};
    return image.entry()(1, arguments);
  }

  const ImageBlock& image = *must(session.part<host::Images>().load("VYXREPCM"));
};

TEST_F(ModuleEntryTest, TheImageDescribesItselfAndKeepsItsInsidesPrivate) {
  EXPECT_STREQ(image.information->marker, "VYX_Image_Information=");
  EXPECT_EQ(image.information->nodes[0], image.symbol("pcn_VYXREPCM"));
  EXPECT_EQ(image.information->nodes[1], nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(image.entry()), image.symbol("vyxrepcm"));
  EXPECT_EQ(*static_cast<void**>(image.symbol("Exported_QJHandle")), session.block().qj_handle);
  EXPECT_EQ(image.symbol("_ZN3vyx8classlib7replistEPNS_12ClassRequestE"), nullptr);

  VersionRecord version{};
  reinterpret_cast<decltype(&qjvercn1)>(image.symbol("qjvercn1"))(&version);
  EXPECT_EQ(std::string_view{version.hotfix}.size(), 65);
}

TEST_F(ModuleEntryTest, OnlyTheClassesOfItsLibraryAreMade) {
  EXPECT_EQ(image.entry()(0, nullptr), Status::ok);
  EXPECT_EQ(request("Rep2", "LIST"), Status::ok);
  EXPECT_EQ(request("REP2", "list "), Status::class_not_in_image);
  EXPECT_EQ(request("REP22", "List"), Status::class_not_in_image);
  xprrlog(nullptr, Status::class_not_in_image);
  EXPECT_EQ(take_log(), "error: The class List is not in the module VYXREPCM.\n");
}

TEST_F(ModuleEntryTest, AClassIsRefusedWhenOneOfItsRoutinesGetsNoHandle) {
  auto& slot = const_cast<void*&>(session.block().vectors[0][word_of_slot(4)]);
  ASSERT_EQ(slot, reinterpret_cast<void*>(virv2g.entry()));
  void* const working = std::exchange(slot, nullptr);
  session.provide(virv2g, [](const Routine*, Routine*, int, Task*, ImageBlock*) { return Status::no_memory; });
  EXPECT_EQ(manager().make<Header>().status, Status::no_memory);

  slot = working;
  const Owned header{must(manager().make<Header>(named(Attr::text, "whole")))};
  EXPECT_EQ(must(Owned{must(header.copy({}))}.text()), "whole");
}

TEST_F(ModuleEntryTest, ASendClimbsToTheParentAndAllocatesNothing) {
  const Owned list{must(manager().make<HeaderList>())};
  const std::size_t blocks = live_blocks();
  EXPECT_EQ(list.fetch().status, Status::index_out_of_range) << "answered by REP2.LIST";
  EXPECT_EQ(list.send(Method{static_cast<int>(Method::fetch) + 256}), Status::no_such_method)
      << "a number of the same bucket";
  EXPECT_EQ(list.get<int>(Attr::width).status, Status::no_such_attribute);
  EXPECT_EQ(live_blocks(), blocks);
}

}  // namespace
}  // namespace vyx::test
