// Stored reports: every version loads, a report survives the trip, and damage does no harm.
#include "hostif/services/data_sets.h"
#include "hostif/services/tokenizer.h"
#include "tests/classlib/model/stored_entries.h"
#include "tests/support/replace_service.h"
#include "tests/support/report_fixture.h"

namespace vyx::test {
namespace {

using namespace stored;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

const Version kCurrent{"930"};
const Version kOldest{"606b"};

/// Records that the host hands out in place of those of the open member.
struct Script {
  Records records;
  std::size_t next = 0;
};

// Gives the answers that a reader of members expects: the length of the record, or end_of_member
// when none is left. The member is ignored, so these records need not be written to a catalog.
Result<int> read_script(CatalogMember*, std::span<char> buffer) {
  Script& script = host::session().part<Script>();
  if (script.next == script.records.size()) return Status::end_of_member;
  const std::string& record = script.records[script.next++];
  if (record.size() > buffer.size()) return Status::record_too_long;
  return static_cast<int>(record.copy(buffer.data(), buffer.size()));
}

class StoredReportTest : public ReportTest {
 protected:
  StoredReportTest() {
    report.columns = must(manager().make<DefinitionList>());
    report.request = {"", "WORK", "SHELF", "SALES"};
  }

  OpenMember open_entry(MemberMode mode) {
    const OpenCatalog catalog{must(xlopen({"WORK", "SHELF"}, CatalogMode::write))};
    return OpenMember{must(xlmopen({catalog.get(), "SALES", kReportType}, mode, ""))};
  }

  void write_entry(const Records& records) {
    OpenMember member = open_entry(MemberMode::write);
    for (const auto& record : records) must(xlmwrit(member.get(), record, RecordKind::frame));
    must(xlmclos(member.release(), Closing::keep));
  }

  Records read_entry() {
    const OpenMember member = open_entry(MemberMode::read);
    Records records;
    std::string buffer(1 << 16, ' ');
    // Ends on a length of 0, which the end of the member gives; an entry with an empty record
    // would be cut short there.
    while (const int length = must(xlmread(member.get(), buffer))) {
      records.push_back(buffer.substr(0, length));
    }
    return records;
  }

  /// Gives back all that a load has made.
  void forget_report() {
    must(report.columns.delete_items());
    must(report.break_lines.delete_items());
    // The report's member is emptied before the old list is destroyed, so the report is not left
    // referring to a list that is gone.
    must(std::exchange(report.undo_columns, {}).destroy_with_items());
    must(std::exchange(report.undo_break_lines, {}).destroy_with_items());
    // A load may have put in a template of its own; just that one is destroyed, and the one from
    // before the first load goes back.
    const Object loaded = std::exchange(block.output_template, first_template_);
    if (loaded != first_template_) must(loaded.destroy());
    block.form_chars = {};
    xmpoold(std::exchange(report.state_pool, xmpoolc()));
    report.request = {"", "WORK", "SHELF", "SALES"};
  }

  Result<bool> load(const Records& records) {
    // Clearing first makes the outcome depend on the records alone. The value is true when a
    // format did not fit and was kept; a load without trouble gives false.
    forget_report();
    write_entry(records);
    return report.columns.load(&report);
  }

  /// The report as statements, with single blanks between the words.
  std::string statements() {
    std::string text;
    // Lines are joined by a blank, and a blank after a blank or at the start is dropped, so the
    // lines "a  b" and " c" become "a b c ".
    const auto take = [&](std::string_view line) {
      for (const char c : std::string{line} + ' ') {
        if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
      }
    };
    const ListingTarget target = lines_to(take, 200);
    must(report.columns.list_column(target));
    for (const Object list : {Object{report.columns}, Object{report.break_lines}}) {
      for (const Object item : must(list.as<Collection<Object>>().items())) {
        must(target.receive(item, Method::list));
        must(target.receive(item, Method::list_compute));
      }
    }
    return text;
  }

  Definition column(int position) { return must(report.columns.item_at(position)); }
  BreakLine break_line(int position) { return must(report.break_lines.item_at(position)); }

  static Records with(Place place, std::string record, const Version& version = kCurrent) {
    Records records = version.entry();
    records[place] = std::move(record);
    return records;
  }

 private:
  Object first_template_ = block.output_template;
};

TEST_F(StoredReportTest, EntriesOfAllSixVersionsLoad) {
  // Each change of layout has a version on either side: fixed fields up to 606C, the weight after
  // 701, the further header numbers after 802, the long format from 900.
  for (const Version& version : {kOldest, {"606C"}, {"701"}, {"802"}, {"900"}, kCurrent}) {
    SCOPED_TRACE(version.tag);
    // Put back on each round, since a load sets 70 from the header; otherwise the later versions
    // would find the option already right.
    must(xoptist("LINESIZE", 96));
    EXPECT_FALSE(must(load(version.entry())));

    const std::string options =
        std::string{"WIDTH=7 SPACING=1 ID NOZERO RIGHT ORDER=FREQ COLOR=RED "} +
        (version.number > 701 ? "EXCLUSIVE WEIGHT=w " : "") + "ITEMHELP=tip ";
    const std::string text = statements();
    EXPECT_THAT(text, HasSubstr("DEFINE region / GROUP " + options + "\"Sales\" \"area\" ;"));
    EXPECT_THAT(text,
                HasSubstr("DEFINE avg / MEAN FORMAT= COMMA8. " + options + "; COMPUTE avg; x"));
    EXPECT_THAT(text, HasSubstr("BREAK AFTER region / OL SKIP SUMMARIZE SUPPRESS COLOR=GREEN ; "
                                "COMPUTE AFTER region ; line x; ENDCOMP; RBREAK BEFORE / DUL ;"));
    EXPECT_EQ(must(column(1).font_flags()), 1);
    EXPECT_EQ(must(break_line(1).owner()), column(1));
    EXPECT_EQ(must(break_line(1).text()), "note");
    EXPECT_EQ(must(break_line(1).colour_name(ColourRole::foreground)).view(), "OLIVE");
    EXPECT_FALSE(must(break_line(2).owner()));
    EXPECT_EQ(must(report.undo_columns.num_items()) + must(report.undo_break_lines.num_items()), 4);
    // CANCEL puts the copies back together, so each copied break line has the copied column.
    EXPECT_EQ(must(must(report.undo_break_lines.item_at(1)).owner()),
              must(report.undo_columns.item_at(1)));

    EXPECT_EQ(report.request.description.view(), "Units by region");
    EXPECT_EQ(must(xoptigt("LINESIZE")), 70);
    EXPECT_EQ(must(xoptigt("PAGESIZE")), 40);
    EXPECT_FALSE(must(xoptbgt("CENTER")));
    const auto expect_options = [](const auto& in) {
      EXPECT_THAT(
          (std::array{int{in.split}, in.column_width, in.spacing, in.panels, in.panel_space}),
          ElementsAre('#', 12, 3, 2, 5));
      EXPECT_TRUE(in.show_all && in.wrap && in.named && in.headline && in.box);
      EXPECT_FALSE(in.no_header || in.headskip || in.top_rule);
    };
    expect_options(block);
    expect_options(report);
    EXPECT_TRUE(block.missing && block.no_alias && block.loaded_report && report.deferred);
    EXPECT_EQ(block.form_chars.count, version.fixed() ? 0 : 2);
    const auto output = block.output_template.as<OutputTemplate>();
    EXPECT_EQ(must(output.pctldef()), version.number > 802 ? 4 : 5);
    EXPECT_EQ(must(output.complete_rows()), version.number > 802);
    EXPECT_EQ(must(output.complete_columns()), version.number <= 802);
    EXPECT_EQ(take_log(), "");
  }
}

TEST_F(StoredReportTest, TheEarliestRecordsMayLackTheirLaterFields) {
  Records records = kOldest.entry();
  // The fixed header has 148 bytes, with its eight switches in the last sixteen. Cut to 141, it
  // still yields WRAP, while headline and missing come out as off.
  records[header_record].resize(141);
  // This cuts into the last of the three numbers after the alias: the order, 3, is still there and
  // the ID is not.
  records[region_record].resize(83);
  // Leaves seven of the eight bytes of the alias, so the name serves as the alias instead.
  records[units_record].resize(78);
  // One byte short of 104: the second colour name is incomplete, and the first comes out empty
  // too.
  records[break_record].resize(103);
  must(load(records));
  EXPECT_TRUE(report.wrap && !report.headline && !block.missing);
  EXPECT_EQ(must(column(1).order()), Order::freq);
  EXPECT_FALSE(must(column(1).id()));
  EXPECT_EQ(must(column(2).alias()), "units");
  EXPECT_EQ(must(break_line(1).colour_name(ColourRole::foreground)).view(), "");
}

TEST_F(StoredReportTest, StoringWritesTheCurrentLayout) {
  // With these contents a 900 entry differs from the current one in its tag alone, so the store
  // has to carry over all the rest and write its own tag.
  must(load(Version{"900"}.entry()));
  must(report.columns.store(&report));
  EXPECT_THAT(read_entry(), ElementsAreArray(kCurrent.entry()));
  EXPECT_THAT(take_log(), HasSubstr("The report is stored as WORK.SHELF.SALES."));
}

TEST_F(StoredReportTest, LineRecordsAreWrittenButNotReadBack) {
  must(load(kCurrent.entry()));
  const BreakLine line = break_line(1);
  const Token word{.kind = TokenKind::name, .text = "x"};
  LineRecord* first = must(line.new_line());
  first->elements = must(line.new_sublelt(&word, LineItem::variable));
  first->next = must(line.new_line());
  must(line.set_lines(first));
  must(line.set_text(std::string(150, 't')));
  must(report.columns.store(&report));

  const Records records = read_entry();
  // The font record says 0x11 instead of 0x10 now that lines follow. The pair 1, 1 belongs to the
  // first line, which has a successor and an element, and 0, 0 to the second, which has neither.
  EXPECT_THAT(
      std::span{records}.subspan(break_font, 4),
      ElementsAre(i16(0x11) + i32(0, -10), i16(1, 1),
                  i16(0) + field("X", 44) + 'n' + i16(0, 0, 0, 0, 0) + field("", 40), i16(0, 0)));
  must(load(records));
  // The lines are gone, but their records must still be stepped over; otherwise the RBREAK checked
  // below would be read from the wrong record.
  EXPECT_EQ(must(break_line(1).lines()), nullptr);
  EXPECT_EQ(must(break_line(1).text()), std::string(132, 't'));
  EXPECT_TRUE(break_line(2).is_rbreak_before());
}

TEST_F(StoredReportTest, AReportIsListedAlikeAfterTheTrip) {
  const DefinitionList columns = report.columns;
  const auto add = [&](std::string_view name, Usage usage, Placement placement = Placement::right) {
    return must(
        columns.add_new(name, named(Attr::usage, usage), named(Attr::placement, placement)));
  };
  const Definition shop = add("Jo's shop", Usage::group);
  must(shop.add_text("The \"best\""));
  const Definition year = add("year", Usage::across);
  add("units", Usage::analysis, Placement::below);
  const Definition again = add("units", Usage::analysis);
  must(again.set_alias("most"));
  must(again.set_statistic(Statistic::max));
  must(again.set_format("DOLLAR10.2"));
  const Definition note = add("note", Usage::computed);
  must(note.set_type(ValueType::character));
  must(note.add_code("if most > 1 then note = 'a;b';"));
  const Bounds brackets = must(columns.create_group(must(columns.find_bounds(again, year))));
  must(brackets.left.add_text("Sold"));
  const BreakLine line = must(report.break_lines.get_subtotal(Location::after, shop)).line;
  must(line.set_summarize(true));
  must(line.add_code("line 'Total' most 6.;"));
  must(must(report.break_lines.get_subtotal(Location::after))
           .line.set_option(LineOption::dol, true));

  const std::string before = statements();
  // Checked before the trip, because two listings that both lack the header would also be equal.
  EXPECT_THAT(before, HasSubstr("\"Sold\""));
  must(columns.store(&report));
  forget_report();
  must(columns.load(&report));
  EXPECT_EQ(statements(), before);
}

TEST_F(StoredReportTest, AnUnknownVersionIsRefused) {
  // The first has a capital B where the known tag has a small one, the second is an unknown
  // number, and the third lacks the blanks that fill a tag to eight bytes.
  for (const auto* tag : {"606B    ", "931     ", "930"}) {
    const Status status = load(with(tag_record, tag)).status;
    ASSERT_TRUE(failed(status));
    xprrlog(nullptr, status);
    EXPECT_EQ(take_log(),
              "error: The entry is not a stored report of a version that can be read.\n"
              "error: The report WORK.SHELF.SALES was not loaded.\n");
  }
}

TEST_F(StoredReportTest, LengthsAndNumbersThatCannotBeFailTheLoad) {
  const std::string too_long(33, 'n');
  std::string bad_colour = kCurrent.region_break();
  // The last 28 bytes are the second colour name, beginning with its length; 25 is more than the
  // 24 bytes of the field.
  bad_colour.replace(bad_colour.size() - 28, 2, i16(25));
  // The lengths 6, 5 and 6 given for Serif, for area and for the source x=1; with its NUL are each
  // one more than the bytes that follow.
  const Records cases[] = {
      with(header_record, kCurrent.header(std::string(257, 'd'))),
      with(region_record, kCurrent.region(too_long)),
      with(region_font, i16(0x10) + i32(0, 6) + "Serif"),
      with(region_header_count, i16(1) + i32(INT32_MAX)),
      with(region_header_count, i16(1) + i32(5)),
      with(units_record, kCurrent.units("", 40)),
      with(units_source_count, i16(6)),
      with(break_record, bad_colour),
      with(break_font, i16(0x10) + i32(0, 300)),
      with(rbreak_record, kCurrent.rbreak(too_long)),
  };
  for (const Records& records : cases) {
    EXPECT_EQ(load(records).status, Status::report_damaged) << &records - cases;
  }
  EXPECT_TRUE(failed(load(with(break_text, "longer than announced"))));
}

TEST_F(StoredReportTest, BracketsThatNoStatementCouldHaveAreDamage) {
  // The two columns inside the pair of brackets that the parser puts round a statement.
  enum : std::size_t {
    // Positions once both brackets are in: the left one moves each later record on by one, so
    // units is at 9 and the right bracket at 13.
    left = region_record,
    first,
    second = units_record + 1,
    right = break_record + 1
  };
  for (const Version& version : {kOldest, kCurrent}) {
    const auto bracket = [&](const char* name, bool more) {
      return version.main_record({more, name, "", "", 0, 13, -1, 0, 0});
    };
    Records whole = version.entry();
    whole[units_record].replace(0, 2, i16(1));
    // The right bracket goes in first, while break_record is still the true position; the left one
    // then moves it on by one.
    whole.insert(whole.begin() + break_record, bracket(")", false));
    whole.insert(whole.begin() + region_record, bracket("(", true));
    const auto marked = [&](std::size_t place, char mark) {
      Records records = whole;
      // The mark is the byte after the two of the leading number. A plus is listed as a blank
      // between columns and an asterisk as a comma.
      records[place][2] = mark;
      return records;
    };
    const auto without = [&](std::size_t place) {
      Records records = whole;
      records.erase(records.begin() + place);
      // Taking out the left bracket moves units from 9 to 8. Without the right bracket units is
      // the last column again and its leading number must be 0, so that the missing bracket is the
      // sole damage.
      records[second - (place < second)].replace(0, 2, i16(place != right));
      return records;
    };

    const std::pair<Records, std::string_view> sound[] = {
        {whole, "COLUMN region units=avg;"}, {marked(second, '*'), "COLUMN region,units=avg;"}};
    for (const auto& [records, listed] : sound) {
      must(load(records));
      EXPECT_THAT(statements(), HasSubstr(listed)) << version.tag;
    }
    // An asterisk is wrong at either bracket and at the first column inside, which has no column
    // before it in the brackets to be joined to; 7F is not accepted as a mark.
    const Records damaged[] = {without(right),     without(left),      marked(left, '*'),
                               marked(first, '*'), marked(right, '*'), marked(left, '\x7F')};
    for (const Records& records : damaged) {
      EXPECT_EQ(load(records).status, Status::report_damaged) << version.tag << &records - damaged;
      EXPECT_EQ(must(report.columns.num_items()), 0);
    }
  }
}

TEST_F(StoredReportTest, WhatCannotBeUsedIsLeftOut) {
  Records records = with(break_record, kCurrent.region_break(-1));
  records[region_font] = i16(0x10) + i32(0, -10);
  // LINESIZE lies at byte 38: the header takes 30 bytes up to and including the split character,
  // and four numbers of two bytes come before it.
  records[header_record].replace(38, 2, i16(3));
  must(load(records));
  EXPECT_FALSE(must(break_line(1).owner()));
  EXPECT_EQ(must(column(1).font_flags()), 0);
  EXPECT_EQ(report.line_size, 96);
  EXPECT_THAT(take_log(), HasSubstr("warning: The stored report has LINESIZE=3,"));
}

TEST_F(StoredReportTest, NoCutOrDamageDoesHarmOrLeavesAnythingOpen) {
  // This load leaves an entry in the catalog to be opened later, although its records are then
  // replaced by those of the script. It also lets whatever is made just once be made before the
  // blocks are counted.
  must(load(kCurrent.entry()));
  forget_report();
  replace_service(xlmread, read_script);
  const std::size_t blocks = live_blocks();
  const auto loads = [&](Records records) {
    session.part<Script>() = {std::move(records)};
    // The entries hold 12 here, so a failed load that had already taken over the header would
    // show.
    report.column_width = 1;
    const bool loaded = !failed(report.columns.load(&report));
    const int items = must(report.columns.num_items()) + must(report.break_lines.num_items());
    EXPECT_TRUE(loaded || (items == 0 && report.column_width == 1));
    forget_report();
    if (block.open_catalog) must(xlclose(std::exchange(block.open_catalog, nullptr)));
    EXPECT_EQ(live_blocks(), blocks);
    return loaded;
  };

  for (const Version& version : {kOldest, kCurrent}) {
    const Records whole = version.entry();
    for (std::size_t place = 0; place < first_end_record && !HasFailure(); ++place) {
      SCOPED_TRACE(version.tag + ", record " + std::to_string(place));
      EXPECT_FALSE(loads({whole.begin(), whole.begin() + place}));
      // The fixed layout may lack its later fields, and a text record that is cut short may be
      // accepted, so a cut in those is allowed to load.
      const bool must_be_whole =
          !version.fixed() && (place <= region_font || place == units_record ||
                               place == break_record || place >= break_font);
      for (std::size_t at = 0; at < whole[place].size(); ++at) {
        // The call stands first so that it runs, with its own checks, even where a cut is allowed.
        EXPECT_FALSE(loads(with(Place{place}, whole[place].substr(0, at), version)) &&
                     must_be_whole);
        std::string damaged = whole[place];
        // FF in the leading byte makes a signed number negative and 7F makes it large. As 3 shares
        // no factor with the widths 2 and 4, both values reach high and low bytes. Whether the
        // load succeeds is not asked.
        damaged[at] = at % 3 ? '\x7F' : '\xFF';
        loads(with(Place{place}, damaged, version));
      }
    }
  }
}

TEST_F(StoredReportTest, LoadingReportsEveryShortageOfMemory) {
  // Written once outside the lambda, so that the failures meet the load and not the writing.
  write_entry(kCurrent.entry());
  fail_each_allocation([&] {
    const Status status = report.columns.load(&report).status;
    forget_report();
    return status;
  });
}

TEST_F(StoredReportTest, AFormatThatDoesNotFitIsReportedAndInTheWindowsDropped) {
  // East makes region a character variable and 1 makes units a numeric one, which the second and
  // third cases depend on.
  const std::string path = directory.write("d.csv", "region,units\nEast,1\n");
  block.data_set = must(xoopen({.path = path}));
  const std::pair<Records, std::string_view> cases[] = {
      {with(units_record, kCurrent.units("A_FORMAT_THAT_IS_LONG_GONE8.")), "GONE of avg was not"},
      {with(units_record, kCurrent.units("$8.")), "units is numeric"},
      {with(region_record, kCurrent.region("region", "8.2")), "region is a character variable"}};
  for (const auto& [records, message] : cases) {
    for (const bool in_windows : {false, true}) {
      block.in_windows = in_windows;
      // Outside the windows the misfit is kept and the load answers true; in them the format is
      // dropped and the answer is false.
      EXPECT_EQ(must(load(records)), !in_windows);
      EXPECT_THAT(take_log(), HasSubstr(message));
      const Definition misfit = column(message.starts_with("region") ? 1 : 2);
      EXPECT_EQ(must(misfit.format()).empty(), in_windows);
      EXPECT_TRUE(misfit.has_namestr());
    }
  }
}

TEST_F(StoredReportTest, AFailedStoreKeepsTheEarlierEntryAndTheCurrentCatalog) {
  must(load(kCurrent.entry()));
  block.open_catalog_name = {"work", "shelf"};
  block.open_catalog = must(xlopen(block.open_catalog_name, CatalogMode::read));
  // One character more than the format field of 40 bytes can hold.
  must(column(2).set_format(std::string(41, 'F')));
  const std::size_t blocks = live_blocks();
  EXPECT_EQ(report.columns.store(&report), Status::text_too_long);
  EXPECT_EQ(live_blocks(), blocks);
  EXPECT_NE(block.open_catalog, nullptr);
  EXPECT_THAT(read_entry(), ElementsAreArray(kCurrent.entry()));
  EXPECT_EQ(take_log(), "");
}

TEST_F(StoredReportTest, AStatementLongerThanAStoredLineIsRefusedWithItsPlace) {
  // A line holds its statement and the NUL after it under a count of two bytes.
  const auto statement = [](std::size_t length) {
    return "x=" + std::string(length - 3, '1') + ";";
  };
  const std::pair<int, std::string_view> places[] = {
      {0, "COMPUTE avg"}, {1, "COMPUTE AFTER region"}, {2, "COMPUTE BEFORE"}};
  for (const auto& [place, name] : places) {
    must(load(kCurrent.entry()));
    const auto add = [&](const std::string& code) {
      return place == 0 ? column(2).add_code(code) : break_line(place).add_code(code);
    };
    // 32766 characters and the NUL make 32767, the largest signed number of two bytes, so this
    // still fits and one more character does not.
    must(add(statement(32766)));
    must(report.columns.store(&report));
    const Records stored = read_entry();
    // Drops the message of the store that worked, since the log is compared whole below.
    take_log();

    must(add(statement(32767)));
    const Status status = report.columns.store(&report);
    EXPECT_EQ(status, Status::statement_too_long);
    xprrlog(nullptr, status);
    EXPECT_EQ(take_log(), "error: The report WORK.SHELF.SALES was not stored: a statement of " +
                              std::string{name} +
                              " is longer than the 32766 characters that a stored line holds.\n");
    EXPECT_THAT(read_entry(), ElementsAreArray(stored));
  }
}

TEST_F(StoredReportTest, LoadingReturnsToTheCatalogThatWasCurrentAtTheStore) {
  // This store puts an entry into WORK.OTHER, so that the second case finds that catalog.
  report.request.catalog = "OTHER";
  must(report.columns.store(&report));
  // Each name is stored with the entry, and the flag tells whether the load can open it. A blank
  // name means that no catalog was current at the store.
  const std::pair<CatalogName, bool> cases[] = {{{"WORK", "SHELF"}, true},
                                                {{"WORK", "OTHER"}, true},
                                                {{"WORK", "GONE"}, false},
                                                {{"", ""}, false}};
  for (const auto& [stored_with, is_open] : cases) {
    for (const CatalogName now : {CatalogName{"WORK", "SHELF"}, {"WORK", "OTHER"}}) {
      forget_report();
      block.open_catalog_name = stored_with;
      must(report.columns.store(&report));
      const std::size_t blocks = live_blocks();
      block.open_catalog_name = now;
      block.open_catalog = must(xlopen(now, CatalogMode::read));

      must(report.columns.load(&report));
      EXPECT_EQ(block.open_catalog_name.catalog.view(), stored_with.catalog.view());
      EXPECT_EQ(block.open_catalog != nullptr, is_open);
      if (is_open) must(xlclose(std::exchange(block.open_catalog, nullptr)));
      forget_report();
      // Closing the catalog that the load opened is enough to get back to the count, so the load
      // itself must have closed the one that was open before it.
      EXPECT_EQ(live_blocks(), blocks);
    }
  }
  EXPECT_THAT(take_log(), HasSubstr("warning: The catalog WORK.GONE"));
}

}  // namespace
}  // namespace vyx::test
