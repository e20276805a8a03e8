// Lists, headers and source lines on their way through a document stream.
#include "classlib/frame/stream_records.h"

#include "classlib/frame/document_store.h"
#include "hostif/model/header.h"
#include "tests/support/document_fixture.h"

namespace vyx::test {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;

// Each call of read_back takes a new record from xysdata, so it reads from the start of the stream
// again.
class Streams : public DocumentTest {
 protected:
  HeaderList headers(std::initializer_list<const char*> texts) {
    const auto list = must(manager().make<HeaderList>());
    for (const char* text : texts)
      must(list.add(must(manager().make<Header>(named(Attr::text, text)))));
    return list;
  }

  static std::vector<std::string_view> texts_of(HeaderList list) {
    std::vector<std::string_view> texts;
    for (const Header header : must(list.items())) texts.push_back(must(header.text()));
    return texts;
  }

  // The object starts as the manager and not as null, so a null answer shows that docrsob itself
  // stored it.
  Result<Object> read_back(Document* context) {
    StreamRecord record = xysdata(stream);
    Object object = manager();
    const Status status = EXPORTED(docrsob)(&record, &session.pool(), context, {}, &object);
    return {status, object};
  }
};

TEST_F(Streams, ValuesAreAlignedToTheirSizeAndAFaultyWriteLeavesNothing) {
  must(xyswrit(stream, "c s 2i *c l", inserts(1, 2, 3, 4, "ab", 5)));
  // Values lie at multiples of their size: 1 at offset 0, the short 2 at 2, the ints 3 and 4 at 4
  // and 8, the length of ab at 12 and its letters at 16. Six bytes of padding then bring the long
  // 5 to 24.
  const auto expected = "\1\0\2\0\3\0\0\0\4\0\0\0\2\0\0\0ab\0\0\0\0\0\0\5\0\0\0\0\0\0\0"s;
  // Two numbers are given. The format i leaves one over, 3i wants a third, i*c wants a text where
  // the 2 stands, and ii2 ends in a count with no letter after it.
  for (const char* format : {"i", "3i", "iq", "i*c", "ii2"}) {
    EXPECT_EQ(xyswrit(stream, format, inserts(1, 2)), Status::bad_argument) << format;
  }
  EXPECT_EQ(written(), expected);
}

TEST_F(Streams, AListComesBackWithItsItemsInOrder) {
  must(EXPORTED(docstob)(stream, headers({"Units", "sold", "Units"}), document, nullptr));
  for (const HeaderList list :
       {must(restored<HeaderList>()), must(read_back(document)).as<HeaderList>()}) {
    EXPECT_THAT(texts_of(list), ElementsAre("Units", "sold", "Units"));
    EXPECT_EQ(must(list.current()), 3);
  }
  expect_every_cut_to_fail();
  fail_each_allocation([&] { return TRY(restored<HeaderList>()).destroy_with_items(); });
}

TEST_F(Streams, AListHeldAsAnItemGoesWithItsItemsWhenTheStreamIsDamaged) {
  const auto outer = must(manager().make<List<Object>>());
  must(outer.add(headers({"Units", "sold"})));
  must(outer.add(headers({"Revenue"})));
  must(EXPORTED(docstob)(stream, outer, document, nullptr));
  const auto back = must(restored<List<Object>>());
  EXPECT_THAT(texts_of(must(back.item_at(2)).as<HeaderList>()), ElementsAre("Revenue"));
  expect_every_cut_to_fail();
}

TEST_F(Streams, AnObjectIsItsClassAndThenItsOwnRecord) {
  // Two pairs of a two-byte code and a counted name: 143 with REP2, then 138 with HEADER. Two
  // bytes of padding follow each code because the length is a four-byte number.
  const auto header = "\x8F\0\0\0\4\0\0\0REP2\x8A\0\0\0\6\0\0\0HEADER"s;
  const Header item = must(headers({"x"}).item_at(1));
  must(EXPORTED(docstob)(stream, item, nullptr, nullptr));
  EXPECT_EQ(written(), header);
  must(persist_yourself(item, stream, document));
  // The class part ends at byte 26, so six bytes of padding come before the long version 2 at 32.
  // The last four bytes are index 0, which stands for the text in the document.
  EXPECT_EQ(written(), header + "\0\0\0\0\0\0\2\0\0\0\0\0\0\0\0\0\0\0"s);
  EXPECT_EQ(read_back(nullptr).status, Status::cannot_restore);
  EXPECT_EQ(EXPORTED(docstob)(nullptr, item, document, nullptr), Status::cannot_persist);
}

TEST_F(Streams, ANullObjectIsAnEndMarker) {
  must(EXPORTED(docstob)(stream, {}, document, nullptr));
  EXPECT_EQ(written(), "\xFF\xFF");
  EXPECT_FALSE(must(read_back(document)));
}

TEST_F(Streams, ADamagedObjectIsRefused) {
  const std::string too_long(33, 'A');
  // One value is wrong in each row: the first code, the second code, a name of 33 characters, an
  // unknown class, and an index of 99 in a document with one text.
  for (const auto& values :
       {inserts(142, "REP2", 138, "HEADER", 2, 0), inserts(143, "REP2", 139, "HEADER", 2, 0),
        inserts(143, too_long, 138, "HEADER", 2, 0), inserts(143, "REP2", 138, "NOSUCH", 2, 0),
        inserts(143, "REP2", 138, "HEADER", 2, 99)}) {
    stream = must(yemodoc())->root;
    yemstxt(stream->document, "x");
    must(xyswrit(stream, "s*c s*c li", values));
    const Result<Object> object = read_back(stream->document);
    EXPECT_EQ(object.status, Status::cannot_restore);
    EXPECT_FALSE(object.ignore_failure());
  }
}

TEST_F(Streams, AnOldHeaderHasANarrowIndex) {
  yemstxt(document, "first");
  // Version 1 holds its index as a short, where version 2 has an int. The text stored before it
  // keeps this index from being 0.
  must(xyswrit(stream, "ls", inserts(1, must(classlib::str2ndx(stream, "a longer second")))));
  const Header header = must(headers({"x"}).item_at(1));
  must(header.trim_header('=', '/'));
  StreamRecord record = xysdata(stream);
  must(restore_yourself(header, &record, {document}));
  EXPECT_EQ(must(header.text()), "a longer second");
  EXPECT_EQ(must(header.trimmed_text()), "x");
}

TEST_F(Streams, AHeaderOfAVersionNotYetMadeIsRefusedAndKeepsItsText) {
  const Header header = must(headers({"kept"}).item_at(1));
  // The index is good in these records, so a header that took it before checking the version would
  // show the other text.
  for (const int version : {0, 3, 99, -1}) {
    stream = must(yemodoc())->root;
    must(xyswrit(stream, "li", inserts(version, must(classlib::str2ndx(stream, "other")))));
    StreamRecord record = xysdata(stream);
    EXPECT_EQ(restore_yourself(header, &record, {stream->document}), Status::cannot_restore)
        << version;
    EXPECT_EQ(must(header.text()), "kept");
  }
}

TEST_F(Streams, SourceLinesEndWithNulAndNoLengthIsTrusted) {
  must(classlib::persist_src({}, stream));
  must(xyswrit(stream, "i 2*c i i", inserts(2, "a;\0"s, "b;", 1, -1)));
  StreamRecord record = xysdata(stream);
  // The calls share one record, so each goes on where the one before it stopped.
  const auto next = [&] { return classlib::restore_src(manager(), &record, session.pool()); };
  EXPECT_FALSE(must(next()));
  EXPECT_THAT(must(must(next()).items()), ElementsAre("a;\0"s, "b;\0"s));
  EXPECT_EQ(next().status, Status::record_too_short);
}

}  // namespace
}  // namespace vyx::test
