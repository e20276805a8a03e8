// Column definitions, and whole reports, on their way through a document stream.
#include "classlib/frame/document_store.h"
#include "host/store/libraries.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"
#include "hostif/stream_fields.h"
#include "tests/support/document_fixture.h"

namespace vyx::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Columns and break lines are written to a document stream and restored from it, either into new
// objects or over a column that already exists. Full round trips use yemstob and yemrsob; other
// tests build a record by hand with write_start and then write_scalars, in that order, to reach
// old versions, cuts and bad sizes. The fixture's stream and document belong together, since a
// record refers to its texts by their index in the document. Several tests also count live blocks
// or let allocations fail, to show that what is replaced or half restored is given back.
class DefinitionPersistence : public DocumentTest {
 protected:
  // The colour is the only override, so looking it up later tells which style came back in which
  // place.
  Style style(std::string_view colour) {
    const auto settings = must(StyleSettings::make_overrides(manager(), session.pool()));
    must(settings.put("color", colour));
    return must(manager().make<Style>(named(Attr::name, "Data"), named(Attr::overrides, settings)));
  }

  /// Its region has the descriptor of a data-set variable, as a column of a report has.
  DefinitionList full_columns() {
    const DefinitionList columns = shaped("region ( units=sold price )");
    const Definition region = must(columns.item_at(1)), price = must(columns.item_at(4));
    const std::string path = directory.write("sales.csv", "region,units\nEast,1\n");
    // The data set is opened once and kept by the fixture, so that a second call takes the
    // descriptor from the same open data set.
    if (!data_set_) data_set_ = must(xoopen({.path = path}));
    must(region.set_variable(must(xvname(data_set_, 1))));
    must(region.set_usage(Usage::group));
    must(region.set_format("$side5."));
    must(region.set_descending(true));
    must(region.add_text("Region"));
    must(region.add_text("of \"sale\""));
    must(region.set_header_style(style("blue")));
    must(price.set_usage(Usage::computed));
    must(price.set_format("dollar8.2"));
    must(price.set_column_style(style("red")));
    must(price.add_code("price = sold * 2;"));
    return columns;
  }

  // Two sets of objects are compared through their listed text: the COLUMN statement first, then
  // the statement and the compute block of each column and break line.
  static std::string statements(DefinitionList columns, BreakLineList break_lines) {
    std::string text = listing(columns, Method::list_column);
    // Both lists are viewed as lists of plain objects, so that one loop can send the same methods
    // to either.
    for (const auto list : {columns.as<List<Object>>(), break_lines.as<List<Object>>()}) {
      for (const Object item : must(list.items())) {
        text += listing(item, Method::list) + listing(item, Method::list_compute);
      }
    }
    return text;
  }

  /// A column's record up to its scalars, whose five texts are all "x".
  void write_start(int version, int variable_size = 0, std::string_view variable_name = "v") {
    // The first text of a new document has index 0, which is what the five indices in the record
    // refer to.
    yemstxt(document, "x");
    // The indices are shorts before version 3 and ints from then on. The size of the variable's
    // block comes last, and 0 means that no block follows.
    must(xyswrit(stream, version < 3 ? "l5s i" : "l5i i",
                 inserts(version, 0, 0, 0, 0, 0, variable_size)));
    if (variable_size != 0) {
      // The eight ints have different values, apart from the two 2s, so that a mix-up of fields
      // shows when the descriptor is read back.
      must(xyswrit(stream, "8i 4*c",
                   inserts(1, 2, 3, 4, 5, 6, 2, -1, variable_name, "lab", "F", "")));
    }
    must(xyswrit(stream, "3s i", inserts(-1, -1, -1, 0)));
  }

  /// Scalars that are all 0 but one.
  void write_scalars(int count, int set) {
    // One letter gives the type of each scalar in stream order. They are written one by one so
    // that a record can stop after any number of them.
    const std::string_view letters = "iliiiiiiiiiiiiiiiiiiiiiiiissci";
    for (int i = 0; i < count; ++i) must(xyswrit(stream, letters.substr(i, 1), inserts(i == set)));
  }

  Status read_into(Definition target) {
    // The record is taken anew after the writing, so reading starts at the beginning of the
    // stream.
    StreamRecord record = xysdata(stream);
    return restore_yourself(target, &record, {document});
  }

  // A new document brings a new stream. Without it, read_into would find the previous record first
  // and the new one would never be read.
  void start_again() { stream = (document = must(yemodoc()))->root; }

 private:
  DataSet* data_set_ = nullptr;
};

TEST_F(DefinitionPersistence, AWholeReportListsAsTheSameStatementsAfterwards) {
  directory.write("formats.csv", "name,start,end,label\n$side,E,E,East\n");
  const DefinitionList columns = full_columns();
  const auto break_lines = must(manager().make<BreakLineList>());
  const BreakLine line =
      must(break_lines.get_subtotal(Location::after, must(columns.item_at(1)))).line;
  must(line.set_summarize(true));
  must(line.set_summary_style(style("green")));
  must(line.add_code("line 'Total';"));
  must(line.set_has_compute(true));
  const std::string before = statements(columns, break_lines);
  ASSERT_THAT(before, AllOf(HasSubstr("units=sold"), HasSubstr("price = sold * 2;"),
                            HasSubstr("BREAK AFTER region"), HasSubstr("line 'Total';")));

  // A break line points to its column, and a pointer cannot travel. The position in the list is
  // written instead and turned back into an owner once the new columns exist.
  must(line.store_owner_as_index(columns));
  must(yemstob(stream, columns, document));
  must(yemstob(stream, break_lines, document));
  // The formats have to be stored while the columns are still there to name them, which is before
  // the two lists are destroyed.
  must(columns.apply(Method::store_format, stream));
  must(break_lines.destroy_with_items());
  must(columns.destroy_with_items());
  // From here on the work library is another directory, so $side can come only from the document
  // and not from the file written above.
  must(session.part<host::Libraries>().assign("work", directory.path() / "elsewhere"));

  StreamRecord record = xysdata(stream);
  // The lists are read in the order in which they were written, from one record whose position
  // moves on; afterwards it has to be used up exactly.
  const auto new_columns = must(yemrsob(&record, &session.pool(), {document})).as<DefinitionList>();
  const auto new_lines = must(yemrsob(&record, &session.pool(), {document})).as<BreakLineList>();
  const Definition region = must(new_columns.item_at(1));
  const BreakLine new_line = must(new_lines.item_at(1));
  must(new_line.restore_owner_from_index(new_columns));
  EXPECT_EQ(record.position, record.length);
  EXPECT_EQ(statements(new_columns, new_lines), before);
  EXPECT_EQ(must(new_line.owner()), region);
  // The headers, too, have to point to the new column and not to the destroyed one.
  EXPECT_EQ(must(must(must(region.headers()).item_at(2)).owner()), region);
  const auto colour = [](Result<Style> of) { return *must(must(of).overrides()).look_up("color"); };
  EXPECT_EQ(colour(region.header_style()), "blue");
  EXPECT_EQ(colour(must(new_columns.item_at(4)).column_style()), "red");
  EXPECT_EQ(colour(new_line.summary_style()), "green");

  // The format is not available yet. The call still succeeds, logs the error and leaves a
  // reference of 0.
  must(region.load_format());
  EXPECT_EQ(take_log(), "error: The format $side5. of region was not found.\n");
  EXPECT_EQ(must(region.format_reference()), 0);
  // This brings the stored formats back from the stream. Only then can load_format find $side and
  // turn E into East.
  must(EXPORTED(docrpf)(region, stream, {}));
  must(new_columns.apply(Method::load_format));
  EXPECT_EQ(xpfc("E", 4, must(region.format_reference())), "East");
  EXPECT_EQ(take_log(), "");
}

TEST_F(DefinitionPersistence, AStreamThatIsCutAnywhereFailsAndLeavesNothing) {
  must(yemstob(stream, full_columns(), document));
  expect_every_cut_to_fail();
  // A restored list is destroyed with its items, so a run that gets through leaves nothing behind.
  fail_each_allocation([&] { return TRY(restored<DefinitionList>()).destroy_with_items(); });
}

TEST_F(DefinitionPersistence, EveryVersionPutsEachScalarIntoItsAttribute) {
  // The attribute numbers stand in stream order: entry i belongs to scalar i of write_scalars.
  constexpr std::int16_t kOrder[] = {4801, 4723, 4340, 4321, 4348, 103,  4343, 4320, 4342, 280,
                                     627,  4329, 4722, 278,  4327, 979,  3202, 4331, 4345, 4339,
                                     250,  435,  4346, 2211, 4354, 1119, 273,  499,  297,  5495};
  // The flags among them keep only whether they are set, so each scalar is set by itself.
  for (const int version : {1, 2, 3}) {
    // Version 1 lacks the last scalar. The check below still covers all 30 attributes, so the
    // missing one has to read as 0.
    const int count = version == 1 ? 29 : 30;
    for (int set = 0; set < count; ++set) {
      start_again();
      write_start(version);
      write_scalars(count, set);
      const Owned target{column("old", Usage::display)};
      must(read_into(target));
      EXPECT_EQ(must(target.name()), "x");
      for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(must(target.get<int>(Attr{kOrder[i]})), i == set) << version << ": " << kOrder[i];
      }
    }
  }
}

TEST_F(DefinitionPersistence, ACutAmongTheScalarsClearsOnlyTheFieldAtTheCut) {
  write_start(3);
  // The three scalars are 0, 0 and 1, and the stream ends after them. The third becomes the id
  // number 1, the fourth, the usage, is where reading fails and is left unset, and the statistic
  // further on keeps its old value. The headers are gone by then.
  write_scalars(3, 2);
  const Definition target = column("old", Usage::group, named(Attr::statistic, Statistic::mean));
  must(target.add_text("Replaced"));
  EXPECT_EQ(read_into(target), Status::record_too_short);
  EXPECT_EQ(must(target.id_number()), 1);
  EXPECT_EQ(must(target.usage()), Usage::unset);
  EXPECT_EQ(must(target.statistic()), Statistic::mean);
  EXPECT_EQ(must(must(target.headers()).num_items()), 0);
}

TEST_F(DefinitionPersistence, AnUnknownVersionOrACutAmongTheTextsChangesNoText) {
  const Owned target{column("old", Usage::display)};
  must(target.set_format("8.2"));
  for (const int version : {0, 4, 99}) {
    start_again();
    write_start(version);
    write_scalars(30, 0);
    EXPECT_EQ(read_into(target), Status::cannot_restore) << version;
  }
  // A record has five text indices. With four or fewer the reading stops before a text is
  // assigned, so the name, alias and format below are still the old ones.
  for (const int indices : {0, 1, 2, 4}) {
    start_again();
    yemstxt(document, "x");
    must(xyswrit(stream, "l", inserts(3)));
    for (int i = 0; i < indices; ++i) must(xyswrit(stream, "i", inserts(0)));
    EXPECT_EQ(read_into(target), Status::record_too_short) << indices;
  }
  EXPECT_EQ(must(target.name()), "old");
  EXPECT_EQ(must(target.alias()), "old");
  EXPECT_EQ(must(target.format()), "8.2");
}

TEST_F(DefinitionPersistence, RestoringOverAColumnDeletesWhatItReplaces) {
  const DefinitionList columns = full_columns();
  for (const int position : {1, 4}) {
    // Both columns go into one stream, one after the other, so the single record below yields
    // region first and price next.
    must(persist_yourself(must(columns.item_at(position)), stream, document));
  }
  // The count is taken after the writing because the source columns and the stream live on beyond
  // the second count.
  const std::size_t before = live_blocks();
  {
    const Owned target{column("old", Usage::display)};
    must(target.add_text("Old header"));
    must(target.set_column_style(style("black")));
    must(target.set_header_style(style("white")));
    must(target.add_code("old = 1;"));
    StreamRecord record = xysdata(stream);
    must(restore_yourself(target, &record, {document}));
    std::array<char, 40> texts{};
    const int length = must(target.export_headers(texts, '|'));
    EXPECT_EQ(std::string_view(texts.data(), length), "Region|of \"sale\"");
    // The second restore runs over what the first left. The record of price has no headers, so
    // those of region must go, while its code comes in.
    must(restore_yourself(target, &record, {document}));
    EXPECT_EQ(must(target.name()), "price");
    EXPECT_FALSE(target.has_headers());
    EXPECT_TRUE(target.has_code());
  }
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(DefinitionPersistence, TheVariableTravelsInABlockThatMustHoldItsTexts) {
  // The texts v, lab, F and the empty one take 5 bytes beyond the fixed 232, so 237 is just
  // enough.
  write_start(3, 232 + 5);
  write_scalars(30, 0);
  const Definition first = column("old", Usage::display);
  must(read_into(first));
  start_again();
  must(yemstob(stream, first, document));
  const Definition restored_one = must(restored<Definition>());
  // A copy has a descriptor of its own, which outlives the column that it was copied from.
  const Definition second = must(restored_one.copy());
  must(restored_one.destroy());
  const Variable& variable = *must(second.variable());
  EXPECT_EQ(std::tuple(variable.name(), variable.label(), variable.format(), variable.informat()),
            std::tuple("v", "lab", "F", ""));
  EXPECT_EQ(std::tuple(variable.format_width, variable.format_decimals, variable.informat_width,
                       variable.informat_decimals, variable.length, variable.number,
                       variable.type(), variable.justification),
            std::tuple(1, 2, 3, 4, 5, 6, ValueType::character, -1));

  // Size 236 is one byte short. The last case would have room, as 232 + 40000 + 4 is below 50000,
  // but a name of that length is refused as well.
  for (const auto& [size, name_length] : {std::pair{236, 1}, {8, 1}, {-1, 1}, {50000, 40000}}) {
    start_again();
    write_start(3, size, std::string(name_length, 'v'));
    write_scalars(30, 0);
    EXPECT_EQ(read_into(first), Status::cannot_restore) << size;
    // The column had a descriptor from the first restore; a failed one must not leave it in place.
    EXPECT_EQ(must(first.variable()), nullptr);
  }
}

}  // namespace
}  // namespace vyx::test
