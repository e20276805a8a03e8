// Stream entries, user formats and the document manager, through the routines that the image
// exports.
#include "classlib/frame/output/entries.h"

#include "classlib/frame/document_store.h"
#include "classlib/frame/output/tables.h"
#include "host/store/libraries.h"
#include "hostif/services/output_delivery.h"
#include "tests/support/document_fixture.h"

namespace vyx::test {
namespace {

using ::testing::ElementsAre;

// Runs the exported document routines against the fixture's stream, its folder on disk and the
// task's document manager. The helpers set the scene: entries are made in the stream, directories
// stay open in a shared vector, and format libraries are written as files and assigned to the
// session. Each test then judges by the status that comes back and by what the stream or the
// format lookup shows afterwards. Entries are made inside a directory while it is open, but
// deleting it needs it closed, so the vector must be cleared between the two.
class Entries : public DocumentTest {
 protected:
  /// Entries are numbered from 1 as they are made. A directory stays open for the test, so that
  /// entries can be made in it; any other entry is closed once written.
  DocumentStream* make(DocumentStream* parent, const char* name, EntryKind kind, int bytes = 0) {
    OpenStream entry{must(xysmake(parent, name, kind))};
    while (bytes-- > 0) must(xyswrit(entry.get(), "c", inserts(0)));
    // The pointer is taken before the handle moves into the vector. For other kinds the handle
    // closes on return, so the result is of use as a parent for directories alone.
    DocumentStream* made = entry.get();
    if (kind == EntryKind::directory) open_directories.push_back(std::move(entry));
    return made;
  }

  std::vector<OpenStream> open_directories;

  std::vector<std::string> names() {
    std::vector<std::string> all;
    // A status other than ok ends the loop, so a failed read looks the same here as the end of the
    // directory.
    for (StreamEntry entry; xysread(stream, kDirectory, entry) == Status::ok;) {
      all.emplace_back(entry.name());
    }
    return all;
  }

  void add_library(const char* name, std::string_view rows) {
    // The folder that holds the file is what gets assigned below, so each library needs a name,
    // and thus a folder, of its own.
    const auto file = directory.write(std::string{name} + "/formats.csv",
                                      std::string{"name,start,end,label\n"}.append(rows));
    must(session.part<host::Libraries>().assign(name, file.parent_path()));
  }
};

TEST_F(Entries, AnEntryGoesWithItsLastUseUnlessItIsOpen) {
  make(stream, "a", EntryKind::data);
  const EntryAddress entry{.key = "a", .number = 1};
  must(EXPORTED(docincr)(stream, entry));
  // The key without a number reaches the same entry, so the uses now stand at two.
  must(EXPORTED(docincr)(stream, {.key = "a"}));
  must(EXPORTED(docdecr)(stream, entry));
  {
    const OpenStream open{must(xysopen(stream, entry))};
    // The refusal leaves the last use in place: the same call succeeds, and removes the entry,
    // once the block has closed the stream.
    EXPECT_EQ(EXPORTED(docdecr)(stream, entry), Status::entry_in_use);
  }
  must(EXPORTED(docdecr)(stream, entry));
  EXPECT_THAT(names(), ElementsAre());
  EXPECT_EQ(EXPORTED(docincr)(stream, entry), Status::not_found);
}

TEST_F(Entries, KeySlotsAreSetOneByOneOrTogether) {
  make(make(stream, "top", EntryKind::directory), "a", EntryKind::data);
  const EntryAddress entry{.key = "a", .directory = 1};
  must(EXPORTED(docpky)(stream, entry, 15, 40));
  must(EXPORTED(docpky)(stream, entry, 0, 9));
  // docpkys takes each value one too high, and 0 for a slot to leave alone: 1 turns the 9 in slot
  // 0 into 0, 8 stores 7 in slot 2, and slot 15 keeps its 40.
  std::array<std::int32_t, kKeySlots> values{1, 0, 8};
  must(EXPORTED(docpkys)(stream, entry, values));
  must(EXPORTED(docgkys)(stream, entry, values));
  EXPECT_EQ(values, (std::array{0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40}));
  // docgky reads the slot number from this variable and puts the value in its place, so the second
  // call asks for slot 40 and is refused.
  std::int32_t slot = 15;
  must(EXPORTED(docgky)(stream, entry, &slot));
  EXPECT_EQ(slot, 40);
  EXPECT_EQ(EXPORTED(docgky)(stream, entry, &slot), Status::bad_argument);
  EXPECT_EQ(EXPORTED(docpky)(stream, entry, -1, 0), Status::bad_argument);
}

TEST_F(Entries, TheSizeOfAStreamIsThatOfItsDataAtAnyDepth) {
  make(stream, "a", EntryKind::data, 3);
  make(make(make(stream, "b", EntryKind::directory), "c", EntryKind::directory), "d",
       EntryKind::data, 20);
  make(stream, "e", EntryKind::output, 50);
  // The routine adds to what the variable holds: 100 + 3 + 20 = 123. The 50 bytes of the output
  // entry do not count.
  double size = 100;
  must(EXPORTED(docgsz)(stream, &size));
  EXPECT_EQ(size, 123);
  EXPECT_EQ(xysdel(stream, {"b"}), Status::entry_in_use);
  // Closes b and c, whose open handles made the first deletion fail.
  open_directories.clear();
  EXPECT_EQ(xysdel(stream, {"b"}), Status::ok);
}

TEST_F(Entries, AnEntryIsCalledByItsKindAndFlags) {
  const std::tuple<int, std::uint32_t, std::string_view> cases[] = {
      {0, 0, "Unknown"},       {0, 0x100, "Link"},      {1, 0, "Link"},
      {4, 0, "Directory"},     {16, 0x100, "Unknown"},  {2, 0x100A, "Page break"},
      {2, 0x1008, "Note"},     {2, 0x10001, "Table"},   {2, 0x2000, "Graph"},
      {2, 0x100000, "Report"}, {2, 0x8000, "Equation"}, {2, 0x40000, "Text"},
      {2, 0x80000, "Tree"},    {2, 0x200000, "Image"},  {2, 0x3000, "Output"}};
  for (const auto& [kind, flags, expected] : cases) {
    std::string_view text;
    EXPORTED(doctype)(nullptr, {.kind = static_cast<EntryKind>(kind), .flags = flags}, &text);
    EXPECT_EQ(text, expected);
  }
}

TEST_F(Entries, AStringFieldTakesATextOrTheNextBytesOfARecord) {
  ManagedString field;
  must(EXPORTED(docsstr)(&field, "short", nullptr, 5, &session.pool()));
  EXPECT_EQ(std::pair(field.view(), field.capacity), std::pair(std::string_view{"short"}, 40L));
  const std::string data(60, 'x');
  // Positions count from 0. Taking 50 bytes from position 1 leads to 51, which leaves 9 of the 60,
  // too few for the next 10; that failure empties the field and does not move the position.
  StreamRecord record{.position = 1, .data = data.data(), .length = 60};
  must(EXPORTED(docsstr)(&field, nullptr, &record, 50, &session.pool()));
  EXPECT_EQ(field.view(), data.substr(10));
  EXPECT_EQ(EXPORTED(docsstr)(&field, nullptr, &record, 10, &session.pool()),
            Status::record_too_short);
  EXPECT_TRUE(field.empty());
  EXPECT_EQ(record.position, 51);
}

TEST_F(Entries, ThereIsOneDocumentManagerUntilItsStoreEnds) {
  Task* task = &session.task();
  Object first, second;
  EXPECT_EQ(EXPORTED(docgdm)(nullptr, &first), Status::no_output_delivery);
  EXPECT_EQ(EXPORTED(yemqbit)(task, ~0u), 0);
  must(EXPORTED(docgdm)(task, &first));
  // Destroying what was handed out does not end the manager: the next call gives the same one.
  must(first.destroy());
  must(EXPORTED(docgdm)(task, &second));
  EXPECT_EQ(first, second);
  // One shared bit is enough for a 1: 6 and 3 share the bit 2, while 6 and 9 share none.
  yemggcb(task)->options = 6;
  EXPECT_EQ(EXPORTED(yemqbit)(task, 3), 1);
  EXPECT_EQ(EXPORTED(yemqbit)(task, 9), 0);

  // The manager lives in its own pool. Deleting the pool must also clear the task's pointer, or
  // docgdm would hand out a dead object.
  xytrdel(&first.pool());
  EXPECT_FALSE(yemggcb(task)->document_manager);
  must(EXPORTED(docgdm)(task, &first));
  EXPORTED(cleanup)();
  EXPECT_FALSE(yemggcb(task)->document_manager);

  fail_each_allocation([&] {
    Object manager;
    TRY(EXPORTED(docgdm)(task, &manager));
    xytrdel(&manager.pool());
    return yemggcb(task)->document_manager ? Status::bad_argument : Status::ok;
  });
}

TEST_F(Entries, OnlyUserFormatsAreStoredAndTheyComeBackWithoutTheirLibrary) {
  add_library("mine", "size,,9,Small\nsize,10,,Large\n$side,E,E,East\n");
  for (const char* name : {"SIZE", "$SIDE", "SIZE", "DOLLAR", "NOSUCH", ""}) {
    // A name that is no user format, is empty or is stored already still gives ok; it just adds no
    // entry.
    must(EXPORTED(docsf)(manager(), stream, name));
  }
  EXPECT_THAT(names(), ElementsAre("_formats_\\$SIDE", "_formats_\\SIZE"));
  make(stream, "other", EntryKind::data, 1);

  // With the library moved to a folder that has no formats, whatever is found below must have come
  // from the stream.
  must(session.part<host::Libraries>().assign("mine", directory.path() / "empty"));
  EXPECT_EQ(xfrname("SIZE", FormatKind::format).status, Status::no_such_format);
  must(EXPORTED(docrpf)(manager(), stream, {}));
  const auto code = [](const char* name) {
    return must(xfrname(name, FormatKind::format)).reference;
  };
  // An empty bound in the file is open: -5 falls in the range up to 9, and 1e9 in the one from 10
  // upwards.
  EXPECT_EQ(xpfs(-5, 0, code("size")) + xpfs(1e9, 0, code("size")) + xpfc("E", 0, code("$side")),
            "SmallLargeEast");

  // The prefix marks this entry as a format, but its three bytes do not form one. The entry named
  // other, without the prefix, was passed over.
  make(stream, "_formats_\\CUT", EntryKind::data, 3);
  EXPECT_EQ(EXPORTED(docrpf)(manager(), stream, {}), Status::cannot_restore);
}

TEST_F(Entries, AFormatIsResolvedInEveryLibraryButWork) {
  add_library("work", "own,1,1,One\n");
  add_library("zoo", "own,2,2,Two\n$side,E,,East\n");
  classlib::ResolvedFormat found;
  must(EXPORTED(resolve_fmt)("Own", &found));
  EXPECT_EQ(found.library.view(), "ZOO");
  EXPECT_EQ(found.pool, nullptr);
  EXPECT_EQ(EXPORTED(resolve_fmt)("side", &found), Status::no_such_format);

  fail_each_allocation([&] {
    // Set anew for each run, since the pool from the run before has been deleted. Asking for the
    // definition is what makes the routine supply a pool, which the caller must delete.
    found = {.wants_definition = true};
    TRY(EXPORTED(resolve_fmt)("$side", &found));
    EXPECT_EQ(found.type, MemberType{"FORMATC"});
    EXPECT_EQ(found.definition[0].start, FormatRange::Bound{"E"});
    EXPECT_EQ(found.definition[0].end, FormatRange::Bound{});
    EXPECT_EQ(found.definition[0].label, "East");
    xmpoold(found.pool);
    return Status::ok;
  });
}

}  // namespace
}  // namespace vyx::test
