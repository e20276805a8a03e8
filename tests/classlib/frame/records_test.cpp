// Records, texts, fonts and source lines on their way through a catalog member.
#include "classlib/frame/records.h"

#include <bit>

#include "classlib/frame/source_lines.h"
#include "hostif/codes.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using namespace classlib;
using namespace std::string_literals;
using ::testing::ElementsAreArray;
using Texts = std::vector<std::string>;

// Sends fields, records and source lines through a catalog member and reads them back, with
// damaged records among them. The helpers write a member, close it so that it is kept, and open it
// again for reading, so a test sees what was stored and not what is still in memory. One source
// list serves both as the list under test and as the object on whose behalf records are read and
// written.
class Records : public HostTest {
 protected:
  template <class Write>
  OpenMember reopened_after(Write write) {
    OpenMember member{must(xlmopen(reference, MemberMode::write, ""))};
    write(member.get());
    // The handle gives up the member first, so that it is closed once, by this call, and kept.
    must(xlmclos(member.release(), Closing::keep));
    return OpenMember{must(xlmopen(reference, MemberMode::read, ""))};
  }

  OpenMember member_of(const Texts& records) {
    return reopened_after([&](CatalogMember* member) {
      for (const std::string& record : records)
        must(writerec(source, member, record, RecordKind::text));
    });
  }

  Texts lines() {
    const auto items = must(source.items());
    return {items.begin(), items.end()};
  }

  MemberReference reference{must(xlopen({"WORK", "shelf"}, CatalogMode::write)), "a", kReportType};
  SourceList source = must(manager().make<SourceList>());
  ManagedString scratch;
};

TEST_F(Records, FieldsArePortableAndComeBack) {
  RecordWriter written;
  written.int16(Justify::left, 258);
  written.int32(-2);
  written.real(1.5);
  written.character('*');
  written.counted("ab");
  written.padded("xy", 4);
  // Numbers have their high byte first on each platform: 258 is 01 02. A counted text has a
  // two-byte length before it, and a padded one is filled with blanks, which reading removes.
  EXPECT_EQ(written.bytes(), "\xFF\xFF\1\2\xFF\xFF\xFF\xFE\x3F\xF8\0\0\0\0\0\0*\0\2abxy  "s);

  const OpenMember member = member_of({std::string{written.bytes()}});
  RecordReader record = must(read_record(source, member.get()));
  // Fields carry no marks of their own, so they must be read in the order and widths in which they
  // were written.
  Justify justify{};
  int width = 0;
  record.int16(justify, width);
  EXPECT_EQ(justify, Justify::left);
  EXPECT_EQ(width, 258);
  EXPECT_EQ(record.int32(), -2);
  EXPECT_EQ(record.real(), 1.5);
  EXPECT_EQ(record.character(), '*');
  EXPECT_EQ(record.counted(), "ab");
  EXPECT_EQ(record.padded(4), "xy");
  EXPECT_EQ(record.status(), Status::ok);

  const auto end = read_record(source, member.get());
  EXPECT_EQ(end.status, Status::end_of_member);
  EXPECT_TRUE(end.value.empty());
}

TEST_F(Records, WhatDoesNotFitItsFieldIsNeverWritten) {
  const OpenMember member{must(xlmopen(reference, MemberMode::write, ""))};
  RecordWriter wide, lengthy;
  // The first two values are the limits of the field and take 4 bytes. 32768 is one too many, and
  // after it even the 0 is not written; the error waits in the writer until writerec returns it.
  wide.int16(32767, -32768, 32768, 0);
  lengthy.padded("abc", 2);
  EXPECT_EQ(wide.bytes().size(), 4u);
  EXPECT_EQ(writerec(source, member.get(), wide, RecordKind::column), Status::number_too_wide);
  EXPECT_EQ(writerec(source, member.get(), lengthy, RecordKind::column), Status::text_too_long);
}

TEST_F(Records, AReaderStopsAtTheFirstFieldThatIsNotThere) {
  RecordReader cut{"\0\7\1"s};
  int first = -1, second = -1;
  // The first value takes two of the three bytes. The second finds one, so its variable keeps its
  // -1.
  cut.int16(first, second);
  EXPECT_EQ(std::pair(first, second), std::pair(7, -1));
  // A byte is left, but a reader that has failed gives no more.
  EXPECT_EQ(cut.character(), '\0');
  EXPECT_EQ(cut.status(), Status::record_too_short);

  // A length of -1, or of 4 where 3 is the most, is damage even if the bytes are there. A length
  // of 3 with two bytes after it is a record too short.
  for (const auto& [bytes, status] : {std::pair{"\xFF\xFF"s, Status::record_damaged},
                                      {"\0\4abcd"s, Status::record_damaged},
                                      {"\0\3ab"s, Status::record_too_short}}) {
    RecordReader record{bytes};
    EXPECT_EQ(record.counted(3), "");
    EXPECT_EQ(record.status(), status);
  }
  const OpenMember oversized = member_of({std::string(kRecordArea + 1, 'x')});
  EXPECT_EQ(read_record(source, oversized.get()).status, Status::record_too_long);
}

TEST_F(Records, SourceLinesComeBackAndTheRecordAfterThemIsNext) {
  for (const std::string& line : {"x = 1;"s, ""s, std::string(700, 'y')})
    must(addsrc(source, line));
  const Texts stored = lines();
  const OpenMember member = reopened_after([&](CatalogMember* writing) {
    must(storesrc(source, source, writing, scratch));
    // Loading must stop right after the source's own records, or this one would be lost to the
    // next reader.
    must(writerec(source, writing, "next", RecordKind::frame));
  });
  must(source.remove_all());
  EXPECT_EQ(loadsrc(source, source, member.get(), scratch), Status::ok);
  EXPECT_EQ(lines(), stored);
  EXPECT_EQ(must(read_record(source, member.get())).chars(4), "next");
}

TEST_F(Records, SourceCountsAreCheckedAgainstTheirRecords) {
  // A count may be stored as 8 bytes in the machine's own order or as 2 bytes with the high one
  // first.
  const auto native = [](std::int64_t count) {
    return std::string{std::bit_cast<std::array<char, 8>>(count).data(), 8};
  };
  // Each count announces the length of the record after it, and 0 ends the source. A text of 2
  // stored without its final zero gets one. Where the records run out after a count of 5, the
  // lines loaded before stay in the list.
  const struct {
    Texts records;
    Status status;
    Texts lines;
  } cases[] = {
      {{native(2), "a\0"s, "\0\0"s}, Status::ok, {"a\0"s}},
      {{"\0\2"s, "ab", "\0\0"s}, Status::ok, {"ab\0"s}},
      {{"\0\2"s, "a\0"s, "\0\5"s}, Status::end_of_member, {"a\0"s}},
      {{"\0\2"s, "abc"}, Status::record_too_long, {}},
      {{"\0\4"s, "abc"}, Status::record_damaged, {}},
      {{"\xFF\xFE"s}, Status::record_damaged, {}},
      {{native(std::int64_t{1} << 40), "a"}, Status::record_damaged, {}},
      {{"\1"s, "a"}, Status::record_damaged, {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    // The cases share one list, so lines from the case before must go first.
    must(source.remove_all());
    EXPECT_EQ(loadsrc(source, source, member_of(each.records).get(), scratch), each.status);
    EXPECT_THAT(lines(), ElementsAreArray(each.lines));
  }
}

}  // namespace
}  // namespace vyx::test
