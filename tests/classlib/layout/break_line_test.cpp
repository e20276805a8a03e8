// Break lines: options, LINE records, source, listing, copying and the document stream.
#include "hostif/services/tokenizer.h"
#include "hostif/stream_fields.h"
#include "tests/classlib/layout/break_line_fixture.h"

namespace vyx::test {
namespace {

using enum Location;
using ::testing::ElementsAre;

// Exercises a single break line: its options and colours, the row it writes, filtering of its
// source, its listing, copying, and storing in a document stream. Most tests build a line with the
// shared fixture, change it through its methods and compare the listing or the source afterwards.
// The copy and stream tests start from full_line(), so that parts held by pointer are covered as
// well. Lines are mostly held in Owned.
class BreakLineTest : public BreakFixture {
 protected:
  // Each piece the line hands out is ended with a newline, so an empty piece shows up as a blank
  // line and a wrapped statement as several lines.
  static std::string listing(BreakLine line, Method method, int width = 80) {
    std::string text;
    const auto take = [&](std::string_view piece) { (text += piece) += '\n'; };
    must(lines_to(take, width).receive(line, method));
    return text;
  }

  /// A break line that owns one of everything.
  BreakLine full_line() {
    const BreakLine line = break_line(after, "region", {"x = 1;"});
    Pool& pool = line.pool();
    must(line.set_text("note"));
    must(line.set_contents("toc"));
    must(line.set_contents_given(true));
    must(line.set_option(LineOption::page, true));
    // Four characters hold "row" and its terminator, because the copy below takes the whole array.
    must(line.allocate_data(4));
    std::ranges::copy("row", must(line.data()));
    must(line.set_cells(must(pool.make<AttachedCell>())));
    // The six characters are "Serif" and its terminator. The name comes from the line's own pool
    // because the line owns it from here on.
    must(line.set_font({.name = std::strcpy(must(pool.make<char>(6)), "Serif"), .has_name = true}));
    must(line.set_lines_style(must(manager().make<Style>())));

    LineRecord* record = must(line.new_line());
    // The assignment also yields the count to allocate, so the recorded size and the real one
    // cannot differ.
    record->buffer = must(pool.make<char>(record->buffer_size = 8));
    const Token text{.kind = TokenKind::string, .text = "'it''s'"};
    record->elements = must(line.new_sublelt(&text, LineItem::string));
    must(line.set_lines(record));
    return line;
  }
};

TEST_F(BreakLineTest, RefusesWhatDoesNotFit) {
  const Owned line{break_line(before, "region")};
  // With 33 characters the name is refused as a whole, not shortened, and the old one stays.
  EXPECT_EQ(line.set_name(std::string(33, 'x')), Status::text_too_long);
  EXPECT_EQ(must(line.name()), "region");
  // The values just outside the six options, 0 to 5.
  for (const int index : {-1, 6}) {
    // The arguments are pairs of option and value. The first pair is valid, but a bad second one
    // refuses the call before option 0 is set, as the check of ol below shows.
    EXPECT_EQ(line.send(Method::set_option, 0, 1, index, 1), Status::bad_argument);
    EXPECT_EQ(line.send(Method::get_option, index, 0), Status::bad_argument);
  }
  // An option without its value is refused.
  EXPECT_EQ(line.send(Method::set_option, 0), Status::bad_argument);
  EXPECT_FALSE(must(line.get_option(LineOption::ol)));
  EXPECT_EQ(line.set_colors(ColourRole{2}, "RED"), Status::bad_argument);
}

TEST_F(BreakLineTest, KeepsTheFirstForegroundAndTheLastBackgroundName) {
  const Owned line{break_line(before)};
  // The third name has 24 characters. Setting it still succeeds, but the background keeps RED.
  for (const auto* name : {"TURQUOISE", "RED", "A_NAME_OF_24_CHARACTERS_"}) {
    must(line.set_colors(ColourRole::foreground, name));
    must(line.set_colors(ColourRole::background, name));
  }
  EXPECT_EQ(must(line.colour_name(ColourRole::foreground)).view(), "TURQUOISE");
  EXPECT_EQ(must(line.colour_name(ColourRole::background)).view(), "RED");
  EXPECT_EQ(must(line.break_flags()), 3);
}

TEST_F(BreakLineTest, ContentsNeedsThePageOption) {
  for (const auto& [name, place] : {std::pair{"region", "break on region"}, {"", "RBREAK"}}) {
    const Owned line{break_line(before, name)};
    must(line.set_contents_given(true));
    must(line.set_option(LineOption::page, true));
    must(line.check_contents_option());
    EXPECT_EQ(take_log(), "");
    // Without the page option the check drops the contents setting and logs where it happened. An
    // unnamed line is called RBREAK there.
    must(line.set_option(LineOption::page, false));
    must(line.check_contents_option());
    EXPECT_FALSE(must(line.contents_given()));
    EXPECT_THAT(take_log(), ::testing::HasSubstr(place));
  }
}

TEST_F(BreakLineTest, ABreakLineThatWritesLinesSharesTheRowItIsGiven) {
  // Counted before the inner scope opens, so that the line is gone again when the counts are
  // compared.
  const std::size_t blocks = live_blocks();
  {
    const Owned line{break_line(after)};
    char shared[16];
    // The line has no lines to write yet, so it makes a row of its own instead of taking the
    // shared one.
    must(line.set_data(16, shared));
    EXPECT_TRUE(line.has_data());
    EXPECT_NE(must(line.data()), shared);

    must(line.send(Method::set_option, LineOption::skip, 1, LineOption::dul, 1));
    must(line.set_line_statements(2));
    must(line.count_lines());
    // Now that lines are counted, the line takes the caller's row. That row is on the stack, so
    // the line must never free it.
    must(line.set_data(16, shared));
    EXPECT_EQ(must(line.data()), shared);

    BreakRow row;
    must(line.export_to_row(row));
    // Two LINE statements with skip and dul give 3, not 4: the two options add one between them.
    EXPECT_EQ(row.line_count, 3);
    EXPECT_EQ(row.location, 2);
    EXPECT_TRUE(row.skip && row.dul && !row.ul && !row.ol && !row.dol);
  }
  EXPECT_EQ(live_blocks(), blocks);
}

TEST_F(BreakLineTest, AnRbreakBeforeWithoutOptionsOnlyServesPercentages) {
  const Owned line{break_line(before)};
  EXPECT_EQ(line.send(Method::is_pct_only), Status::no);
  must(line.set_option(LineOption::page, true));
  EXPECT_EQ(line.send(Method::is_pct_only), Status::ok);
  EXPECT_FALSE(Owned{break_line(after)}.is_pct_only());
}

TEST_F(BreakLineTest, FilteringTakesOutLineStatementsAndNothingElse) {
  // A removed statement is overwritten with blanks, so the code after it keeps its column, and a
  // source line left wholly blank is dropped. In the second case the statement runs from "line a"
  // to "b;", which swallows the empty line between them, while the empty line at the end lies
  // outside and stays. Semicolons in quotes do not end a statement, an apostrophe in a comment
  // opens no string, and a statement with no semicolon runs to the end.
  const std::pair<Lines, Lines> cases[] = {
      {{"a=1; line a;", "LINE 'x';"}, {"a=1;        "}},
      {{"line a", "", "  b; c=1; Line d;", ""}, {"     c=1;        ", ""}},
      {{"a=1;", "line 'x;y' \"it's;\"; b=2;"}, {"a=1;", "                    b=2;"}},
      {{"/* don't; */ line a;"}, {"/* don't; */        "}},
      {{"line a"}, {}},
  };
  for (const auto& [source, filtered] : cases) {
    const Owned line{break_line(after, "", source)};
    must(line.filter_code());
    EXPECT_EQ(source_of(line), filtered);
  }

  // Nothing here is taken out: line is assigned to, follows then, is only the start of lines, or
  // stands inside a string. A line that ends its source line also stays, whatever the next one
  // begins with.
  const Lines kept = {"line = 1; line ",  "= 2; if a then line a; lines b;",
                      "s = 'a; line b;'", "; x =",
                      "line ; line",      "b;"};
  const Owned line{break_line(after, "", kept)};
  must(line.filter_code());
  EXPECT_EQ(source_of(line), kept);
}

TEST_F(BreakLineTest, ListsItselfAsAStatementThatReadsBack) {
  const Owned total{break_line(after)};
  must(total.set_summarize(true));
  must(total.set_color_from_name("red"));
  // The colour of the line equals that of the block, so the listing leaves COLOR out.
  block.colour = Colour::red;
  EXPECT_EQ(listing(total, Method::list), "\nRBREAK AFTER  / SUMMARIZE ;\n");
  EXPECT_EQ(listing(total, Method::list_compute), "");

  const Owned line{break_line(before, "Jo's shop")};
  for (int option = 0; option < kLineOptions; ++option) {
    must(line.set_option(LineOption{option}, true));
  }
  must(line.set_contents("a \"b\""));
  must(line.set_contents_given(true));
  must(line.set_suppress(true));
  must(line.set_colour(Colour::cyan));
  // The first line takes 48 characters with its last blank, and "PAGE " would make 53, more than
  // the width of 52. Quotes inside the name and the contents are doubled so that the statement can
  // be read back.
  EXPECT_EQ(listing(line, Method::list, 52),
            "BREAK BEFORE 'Jo''s shop'n / OL DOL UL DUL SKIP \n"
            "PAGE CONTENTS=\"a \"\"b\"\"\" SUPPRESS COLOR=CYAN ;\n");
}

TEST_F(BreakLineTest, AComputeBlockIsListedWithItsPlace) {
  const Owned at_variable{break_line(before, "region", {"x = 1 ;"})};
  // The pattern accepts the code with or without the blank before its semicolon.
  EXPECT_THAT(listing(at_variable, Method::list_compute),
              ::testing::MatchesRegex("\nCOMPUTE BEFORE region ;\nx = 1 ?;\nENDCOMP;\n\n"));
  const Owned at_page{break_line(page, "", {"x = 1;"})};
  // For a page line the listed place comes from this setting, since its own location is just page.
  must(at_page.set_page_location(after));
  EXPECT_THAT(listing(at_page, Method::list_compute),
              ::testing::StartsWith("\nCOMPUTE AFTER _PAGE_ ;\n"));
}

TEST_F(BreakLineTest, ACopySharesNothingAndAFailedOneLeavesNothing) {
  const Owned line{full_line()};
  fail_each_allocation([&] {
    // TRY passes a failed allocation on to the loop, and Owned destroys a finished copy at the end
    // of each pass.
    const Owned copy{TRY(line.copy({}))};
    EXPECT_EQ(must(copy.name()), "region");
    EXPECT_EQ(must(copy.text()), "note");
    EXPECT_EQ(must(copy.contents()), "toc");
    EXPECT_STREQ(must(copy.data()), "row");
    EXPECT_TRUE(must(copy.get_option(LineOption::page)));
    EXPECT_TRUE(must(copy.cells()) && must(copy.lines_style()) && copy.has_code());
    const LineRecord* record = must(copy.lines());
    // Records and elements point back to what holds them. The copy must point to its own line and
    // record, not to those of the original.
    EXPECT_EQ(record->break_line, copy);
    EXPECT_EQ(record->elements->line, record);
    EXPECT_EQ(record->elements->string(), "it's");
    return Status::ok;
  });
}

TEST_F(BreakLineTest, ElementsAreMadeFromTokens) {
  const Owned line{break_line(after)};
  const Token name{.kind = TokenKind::compound, .text = "units.sum"};
  const Token empty{.kind = TokenKind::string, .text = "''"};
  const LineElement& variable = *must(line.new_sublelt(&name, LineItem::variable));
  EXPECT_EQ(variable.kind, ElementKind::numeric);
  // The name of a variable is stored in upper case.
  EXPECT_EQ(variable.name.view(), "UNITS.SUM");
  const LineElement& string = *must(line.new_sublelt(&empty, LineItem::string));
  // An empty literal becomes one blank, so its width is 1 and not 0.
  EXPECT_EQ(string.string(), " ");
  EXPECT_EQ(string.width, 1);
}

TEST_F(BreakLineTest, TravelsThroughADocumentStreamUnlessThatIsCut) {
  const Owned line{full_line()};
  must(line.set_box(true));
  must(line.set_subnum(7));
  Document* document = must(yemodoc());
  const Finally close{[&] { yemcdoc(document); }};
  must(persist_yourself(line, document->root, document));
  const StreamRecord whole = xysdata(document->root);

  // Tries each length from nothing to the whole record. Only the last pass may succeed, so a cut
  // at any byte must be noticed.
  for (int length = 0; length <= whole.length; ++length) {
    // A fresh copy for each pass, because restoring works through a pointer to the record.
    StreamRecord record = whole;
    record.length = length;
    const Owned restored{break_line(unset)};
    const Status status = restore_yourself(restored, &record, {document});
    EXPECT_EQ(failed(status), length < whole.length) << length;
    if (failed(status)) continue;
    EXPECT_EQ(listing(restored, Method::list), "BREAK AFTER region / PAGE CONTENTS=\"toc\" ;\n");
    EXPECT_THAT(source_of(restored), ElementsAre("x = 1;"));
    EXPECT_TRUE(restored.is_box() && restored.matches_subnum(7));
    EXPECT_TRUE(must(restored.lines_style()) && !must(restored.summary_style()));
  }
}

TEST_F(BreakLineTest, AStreamOfAVersionNotYetMadeIsRefused) {
  for (const int version : {0, 3, 99}) {
    Document* document = must(yemodoc());
    const Finally close{[&] { yemcdoc(document); }};
    FieldWriter out{document->root};
    // The version comes first in the stream. Valid 32-bit text indices follow it, and the answer
    // must still be cannot_restore.
    out.int64(version);
    for (const auto* text : {"region", "note", "toc"}) {
      out.int32(must(yemsstr(out.stream(), yemstxt(document, text))));
    }
    StreamRecord record = xysdata(out.stream());
    const Owned line{break_line(unset)};
    EXPECT_EQ(restore_yourself(line, &record, {document}), Status::cannot_restore) << version;
  }
}

TEST_F(BreakLineTest, AStreamOfTheFirstVersionHasShortIndicesAndTheOwnersPosition) {
  Document* document = must(yemodoc());
  const Finally close{[&] { yemcdoc(document); }};
  FieldWriter out{document->root};
  out.int64(1);
  for (const auto* text : {"region", "note", "toc"}) {
    // The first version keeps these indices in 16 bits, where the test above writes 32.
    out.int16(must(yemsstr(out.stream(), yemstxt(document, text))));
  }
  out.int32(0);
  // Two empty headers, one for each style the line can have.
  for (int style = 0; style < 2; ++style) must(write_object_header(out.stream(), {}));
  out.int32(1, after, 0, 0, 0);
  out.int64(0);
  // The six option values are 0, 1, 0, 0, 0, 0, which is why DOL is the one option in the listing
  // below. Fields carry no names, so their order and widths must match what the restore reads.
  out.int32(0, Colour::pink, 1, 0, 0, 0, 0, /* line options */ 0, 1, 0, 0, 0, 0);
  out.real(0);
  out.int32(2);

  StreamRecord record = xysdata(out.stream());
  const Owned line{break_line(unset)};
  must(restore_yourself(line, &record, {document}));
  EXPECT_EQ(listing(line, Method::list),
            "BREAK AFTER region / DOL CONTENTS=\"toc\" SUMMARIZE COLOR=PINK ;\n");

  // Any objects will do as columns.
  const Owned columns{must(manager().make<Collection<Object>>())};
  for (const Object column : {Object{manager()}, Object{line}}) must(columns.add(column));
  // The position from the stream picks the second of the two columns, which is the line itself.
  must(line.restore_owner_from_index(columns));
  EXPECT_TRUE(line.is_owned_by(line));
  must(line.set_owner(manager()));
  must(line.store_owner_as_index(columns));
  // The owner is cleared so that the next call can only get it back from the stored position.
  must(line.set_owner({}));
  must(line.restore_owner_from_index(columns));
  EXPECT_TRUE(line.is_owned_by(manager()));
}

}  // namespace
}  // namespace vyx::test
