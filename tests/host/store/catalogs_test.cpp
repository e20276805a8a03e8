// Libraries, and catalogs in their files.
#include "hostif/services/catalogs.h"

#include <sys/wait.h>
#include <unistd.h>

#include "host/store/libraries.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Texts = std::vector<std::string>;

class Catalogs : public HostTest {
 protected:
  // The mode of the catalog follows that of the member, so reading from a catalog that does not
  // exist fails at `xlopen`. `opened` is closed on return, and the member must go on working
  // without it.
  static Result<OpenMember> open(const char* catalog, const std::string& entry, MemberMode mode,
                                 MemberType type = kReportType, std::string_view description = {}) {
    const auto access = mode == MemberMode::read ? CatalogMode::read : CatalogMode::write;
    const OpenCatalog opened{TRY(xlopen({"work", catalog}, access))};
    return OpenMember{TRY(xlmopen({opened.get(), {entry}, type}, mode, description))};
  }

  static Status store(const std::string& entry, const Texts& records, MemberType type = kReportType,
                      std::string_view description = {}) {
    OpenMember member = TRY(open("shelf", entry, MemberMode::write, type, description));
    for (const std::string& record : records) TRY(xlmwrit(member.get(), record, RecordKind::text));
    // `release` hands the member to `xlmclos`, which keeps it. If a write fails, `TRY` returns
    // earlier, and the member is closed without being kept.
    return xlmclos(member.release(), Closing::keep);
  }

  static Texts rest_of(CatalogMember* member) {
    Texts records;
    // A record of more than 16 bytes would fail here, so the tests that read through this function
    // keep theirs short.
    for (char buffer[16];;) {
      const Result<int> length = xlmread(member, buffer);
      if (length.status == Status::end_of_member) return records;
      // The length is passed on because a record may hold zero bytes.
      records.emplace_back(buffer, must(length));
    }
  }

  static Texts contents(const std::string& entry) {
    return rest_of(must(open("SHELF", entry, MemberMode::read)).get());
  }

  // Each entry becomes `NAME:description`, and a missing description leaves nothing after the
  // colon.
  static Texts entries(MemberType type) {
    const OpenCatalog catalog{must(xlopen({"WORK", "shelf"}, CatalogMode::read))};
    const OpenDirectory listing{must(xldopen(catalog.get(), type))};
    Texts all;
    for (;;) {
      const auto [status, entry] = xldread(listing.get());
      if (status != Status::ok) return all;
      all.emplace_back(entry.name.view()).append(":").append(entry.description.view());
    }
  }

  std::string logged(Status status) {
    xprrlog(nullptr, status);
    return take_log();
  }

  host::Libraries& libraries = session.part<host::Libraries>();
};

TEST_F(Catalogs, RecordsComeBackAsWrittenAndAPlaceCanBeReturnedTo) {
  // The length of 4 is given so that the string does not end at its zero byte.
  const std::string binary{"a\0\xFF'", 4};
  must(store("it's", {"first", binary, "", "last"}));
  const OpenMember member = must(open("Shelf", "IT'S", MemberMode::read));
  char buffer[5];
  // `first` has five bytes and does not fit in four. The failed read does not use up the record,
  // so the next call gets it whole.
  EXPECT_EQ(xlmread(member.get(), std::span{buffer}.first(4)).status, Status::record_too_long);
  EXPECT_EQ(must(xlmread(member.get(), buffer)), 5);
  const auto place = must(xlmnote(member.get()));
  EXPECT_THAT(rest_of(member.get()), ElementsAre(binary, "", "last"));
  must(xlmpoin(member.get(), place));
  EXPECT_EQ(rest_of(member.get()).size(), 3u);
  // The member has four records, so there is no place 5 to return to.
  EXPECT_EQ(xlmpoin(member.get(), 5), Status::bad_argument);
  EXPECT_EQ(xlmwrit(member.get(), "x", RecordKind::text), Status::wrong_open_mode);
}

TEST_F(Catalogs, AMemberIsReplacedAsAWholeAndOnlyWhenItIsKept) {
  must(store("a", {"one", "two", "three"}));
  const std::size_t before = live_blocks();
  {
    const OpenMember abandoned = must(open("shelf", "a", MemberMode::write));
    must(xlmwrit(abandoned.get(), "half", RecordKind::text));
    // While the new version is being written, a reader still gets the old three records.
    EXPECT_EQ(contents("a").size(), 3u);
  }
  // `abandoned` went out of scope without being kept, so its one record is lost and the old
  // version stands.
  EXPECT_EQ(contents("a").size(), 3u);
  must(store("A", {"new"}));
  EXPECT_THAT(contents("a"), ElementsAre("new"));
  // Neither the abandoned version nor the replaced one may leave memory behind.
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(Catalogs, ADirectoryListsTheMembersOfOneTypeWithTheirDescriptions) {
  must(store("west", {}, kReportType, "Western sales  "));
  must(store("east", {}));
  must(store("east", {}, kKeysType, "Keys"));
  // The names come back in order although `west` was stored first, and the blanks at the end of
  // its description are gone. The two entries called `east` are separate because their types
  // differ.
  EXPECT_THAT(entries(kReportType), ElementsAre("EAST:", "WEST:Western sales"));
  EXPECT_THAT(entries(kKeysType), ElementsAre("EAST:Keys"));
}

TEST_F(Catalogs, NoFileIsMadeUntilAMemberIsKept) {
  EXPECT_EQ(logged(open("shelf", "a", MemberMode::read).status),
            "error: The catalog WORK.SHELF does not exist.\n");
  // The member is dropped at once without being kept, so opening it for writing must leave no file
  // in the directory, as checked below.
  must(open("shelf", "a", MemberMode::write));
  const MemberReference profile{xlprofl(), "REPORT", kProfileType};
  EXPECT_EQ(logged(xlmfind(profile)),
            "error: The catalog VYXUSER.PROFILE has no entry REPORT of type PROFILE.\n");
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));

  must(xlmclos(must(xlmopen(profile, MemberMode::write, "")), Closing::keep));
  EXPECT_EQ(xlmfind(profile), Status::ok);
  EXPECT_TRUE(exists(must(libraries.directory("vyxuser")) / "profile.vyxcat"));
}

TEST_F(Catalogs, FailuresNameTheFileAndAForeignFileIsLeftAlone) {
  const std::string text(200, 'x');
  directory.write("shelf.vyxcat", text);
  EXPECT_THAT(logged(store("a", {"x"})),
              HasSubstr("shelf.vyxcat cannot be written: the file is not a catalog."));
  EXPECT_EQ(open("shelf", "a", MemberMode::read).status, Status::catalog_failed);
  // The failed write must leave every byte of the file as it was.
  EXPECT_EQ(directory.read("shelf.vyxcat"), text);

  must(libraries.assign("work", directory.path() / "gone"));
  EXPECT_THAT(logged(store("a", {"x"})), HasSubstr("cannot be written: No such file or directory"));
}

TEST_F(Catalogs, ProgramsThatWriteAtOnceWaitForEachOther) {
  constexpr int kWriters = 3, kMembers = 5;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The parent gets the number of the child and goes on to start the next one. The child gets 0
    // and stays to write its five members, so writer 2 makes entries 10 to 14.
    if (writers.emplace_back(fork()) != 0) continue;
    for (int i = 0; i < kMembers; ++i) {
      if (failed(store(std::to_string(writer * kMembers + i), {"a", "b"}))) _exit(1);
    }
    // `_exit` ends the child here, without running the rest of the test or the cleanup that
    // belongs to the parent.
    _exit(0);
  }
  for (const pid_t writer : writers) {
    int outcome = -1;
    waitpid(writer, &outcome, 0);
    EXPECT_EQ(outcome, 0);
  }
  // Had two programs read the same old catalog and each written it back, the members of one would
  // be missing from the 15.
  EXPECT_EQ(entries(kReportType).size(), std::size_t{kWriters * kMembers});
}

TEST_F(Catalogs, NoNameLeadsOutOfItsDirectory) {
  for (const char* name : {"../up", "/etc/passwd", "a/b", "..", "", "a\nb"}) {
    EXPECT_EQ(xlopen({"WORK", name}, CatalogMode::write).status, Status::bad_member_name) << name;
  }
  // The name is given with its length, so the zero byte is part of it and would cut the path short
  // in a system call.
  EXPECT_EQ(libraries.file_of("", {"a\0b", 3}, ".csv").status, Status::bad_member_name);
  EXPECT_EQ(logged(xlopen({"..", "a"}, CatalogMode::write).status),
            "error: The library .. is not assigned.\n");
  // The directory exists, so it is the name alone that is refused.
  EXPECT_EQ(libraries.assign("ninechars", "."), Status::bad_library_name);
}

TEST_F(Catalogs, LibrariesAndTheirMembersAreListedWhateverTheCaseOfTheFiles) {
  const auto sales = directory.write("books/Sales.CSV", "");
  // Only the first two may be listed: the others are a file of another kind, a hidden one, and a
  // directory whose name ends like a data set.
  for (const char* file : {"a.csv", "c.vyxcat", "notes.txt", ".hidden.csv", "folder.csv/x"}) {
    directory.write(std::string{"books/"} + file, "");
  }
  must(libraries.assign("Books", directory.path() / "books"));
  // The path has the spelling of the file on disk, not that of the name asked for.
  EXPECT_EQ(must(libraries.file_of("BOOKS", "sales", host::kDataSetExtension)), sales);

  Texts names;
  int state = 0;
  // `state` carries the position from one call to the next and must start at 0.
  for (auto next = xhlnxt2(nullptr, state); next.status == Status::ok;
       next = xhlnxt2(nullptr, state)) {
    names.emplace_back(next.value.view());
  }
  EXPECT_THAT(names, ElementsAre("BOOKS", "VYXHELP", "VYXUSER", "WORK"));

  const auto members = [](LibraryName library, MemberType type) {
    MemberList* list = must(xdname2(nullptr, library, type));
    Texts all;
    // The names are copied before `xdnamcl` gives the list back.
    for (const MemberName& name : list->names) all.emplace_back(name.view());
    xdnamcl(list);
    return all;
  };
  EXPECT_THAT(members("BOOKS", kDataSetType), ElementsAre("A", "SALES"));
  EXPECT_THAT(members("BOOKS", kCatalogType), ElementsAre("C"));
  // A library without members of the type gives an empty list, not an error.
  EXPECT_THAT(members("BOOKS", kViewType), ElementsAre());
  EXPECT_THAT(members(kUserLibrary, kCatalogType), ElementsAre());
}

}  // namespace
}  // namespace vyx::test
