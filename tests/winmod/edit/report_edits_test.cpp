// DELETE in the REPORT window, the clicks that complete a pending MOVE or SPAN, and the small
// routines that write header texts into a field and measure what it holds.
#include "winmod/edit/report_edits.h"
#include "tests/winmod/commands/column_fixture.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

using DeleteTest = ColumnTest;

// Gives DELETE at different places of the report page and checks the message, the column list and
// the page shown afterwards. What goes depends on the cursor: a whole column, one header line, a
// piece of a split header, or a spanning header with its brackets. The remaining tests cover
// DELETE while runs are deferred or a MOVE is pending, and two field routines. Of these shared
// columns, product has two header texts, units has one text split at the slash, and region has
// none, so its name is its header.
const std::string kHeaders = R"(DATA=sales NOCENTER; COLUMN region product units;
  DEFINE product / 'Item' 'sold'; DEFINE units / 'Units/in all';)";

TEST_F(DeleteTest, OnTheRowsRemovesTheColumnAndKeepsItForUndo) {
  show(kHeaders + " DEFINE region / ORDER; BREAK AFTER region / SUMMARIZE;");
  // Nuts is a value in the rows of product, not a header, so the whole column is meant.
  click("Nuts");
  command("delete");
  EXPECT_EQ(message(), "product is removed from the report.");
  EXPECT_EQ(names(), "( region units )");
  EXPECT_THAT(screen(), AllOf(Not(HasSubstr("Nuts")), ContainsRegex("region +in all\n")));
  // The undo list holds the columns as they were before: two brackets and three names.
  EXPECT_EQ(must(winmod::report_data().undo_columns.num_items()), 5);
  EXPECT_EQ(marked_text(), "Units\nin all");  // the column that has taken its place

  click("East");  // a column's break lines go with it
  command("delete");
  EXPECT_EQ(names(), "( units )");
  EXPECT_EQ(must(winmod::report_data().break_lines.num_items()), 0);
}

TEST_F(DeleteTest, OnOneOfSeveralHeaderLinesRemovesThatLine) {
  show(kHeaders);
  click("sold");
  command("delete");
  EXPECT_THAT(message(), ContainsRegex("^The header line in row [0-9]+ is removed.$"));
  // product still has another header text, so the column stays and only "sold" goes.
  EXPECT_EQ(headers(column("product")), "Item");
  // Headers are set against the bottom, so Item moves down into the row of region and "in all".
  EXPECT_THAT(screen(), AllOf(Not(HasSubstr("sold")), ContainsRegex("region +Item +in all\n")));
}

TEST_F(DeleteTest, OnAPieceOfASplitHeaderRemovesThatPiece) {
  show(kHeaders);
  click("Units");
  command("delete");
  EXPECT_THAT(message(), HasSubstr("is removed."));
  // Both pieces belong to one text, 'Units/in all'; the part before the slash goes, and the slash
  // with it.
  EXPECT_EQ(headers(column("units")), "in all");
  EXPECT_THAT(screen(), Not(HasSubstr("Units")));
}

TEST_F(DeleteTest, OnTheOnlyHeaderLineRemovesTheColumn) {
  show(kHeaders);
  // This header is a single line, so deleting it means deleting the column.
  click("region");
  command("delete");
  EXPECT_EQ(message(), "region is removed from the report.");
  EXPECT_EQ(names(), "( product units )");
}

TEST_F(DeleteTest, TheLastPrintedColumnStays) {
  show("DATA=sales NOCENTER; COLUMN units;");
  click("units");
  command("delete");
  EXPECT_EQ(message(), "The report must print at least one column, so units stays.");
  EXPECT_EQ(names(), "( units )");
  EXPECT_THAT(screen(), HasSubstr("units\n"));
}

struct Span {
  const char* columns;
  const char* header;
  // The column list expected after the deletion, brackets included.
  const char* left;
};

// googletest finds this overload by the argument's namespace and prints the columns when a case
// fails, not the bytes of the struct.
void PrintTo(const Span& span, std::ostream* stream) { *stream << span.columns; }

class SpanDeleteTest : public DeleteTest, public testing::WithParamInterface<Span> {};

TEST_P(SpanDeleteTest, ASpanningHeaderGoesWithItsBrackets) {
  const Span& span = GetParam();
  show(fmt::format("DATA=sales NOCENTER; COLUMN {};", span.columns));
  click(span.header);
  command("delete");
  EXPECT_EQ(message(), "The spanning header is removed.");
  // Only the pair that belongs to the clicked header goes. When Outer is deleted, the brackets of
  // Inner around product stay: "( region ( product ) units )".
  EXPECT_EQ(names(), span.left);
  EXPECT_THAT(screen(), Not(HasSubstr(span.header)));
  // The cursor must still mark something, although the header it stood on is gone.
  EXPECT_NE(marked_text(), "");
}

// The first pair ends the list but for the brackets around all columns; the second begins it.
INSTANTIATE_TEST_SUITE_P(
    Groups, SpanDeleteTest,
    testing::Values(Span{"region ('-Sold-' product units)", "Sold", "( region product units )"},
                    Span{"('Where' region product) units", "Where", "( region product units )"},
                    Span{"region ('Outer' ('Inner' product) units)", "Outer",
                         "( region ( product ) units )"}));

TEST_F(DeleteTest, ASpanningHeaderAtTheEndOfTheColumnsGoesToo) {
  // Without a COLUMN statement the list has no brackets around all columns, so the closing bracket
  // of the new span is its very last entry.
  show("DATA=sales NOCENTER;");
  click("product");
  command("span");
  // This click completes the pending SPAN, which then covers product and units.
  click("units");
  ASSERT_EQ(names(), "region ( product units )");
  type("Sold");
  command("delete");
  EXPECT_EQ(message(), "The spanning header is removed.");
  EXPECT_EQ(names(), "region product units");
}

TEST_F(DeleteTest, ASpanningHeaderOverAStackLeavesTheBrackets) {
  show("DATA=sales NOCENTER; COLUMN region ('Sold' product),units; DEFINE product / ACROSS;");
  click("Sold");
  command("delete");
  EXPECT_THAT(message(), HasSubstr("header line"));
  // The brackets also hold together the elements stacked by the comma, so only the text goes, and
  // it is reported as a header line.
  EXPECT_EQ(names(), "( region ( product ) ( units ) )");
  EXPECT_THAT(screen(), Not(HasSubstr("Sold")));
}

TEST_F(DeleteTest, WhileDeferredTheDeletionShowsAtTheNextRun) {
  show("DATA=sales NOCENTER; COLUMN region ('Sold' product units);");
  command("defer on");
  click("Sold");
  command("delete");
  click("region");
  command("delete");
  EXPECT_EQ(names(), "( product units )");
  // The column list has changed already, but the page still comes from the last run and shows both
  // deleted headers.
  EXPECT_THAT(screen(), AllOf(HasSubstr("Sold"), HasSubstr("region")));
  // Drawing the old page again has to work although region is no longer in the column list.
  press(Key::f5);  // the page again, before the run
  command("defer off");
  EXPECT_THAT(screen(), AllOf(Not(HasSubstr("Sold")), Not(HasSubstr("region"))));
  EXPECT_THAT(screen(), ContainsRegex("\n  product +units\n"));
}

TEST_F(DeleteTest, NeedsAHeaderWithText) {
  show(kHeaders);
  // Column 70 lies to the right of the three columns, where no header text stands.
  click(Position{cursor().row, 70});
  command("delete");
  EXPECT_EQ(message(), "Put the cursor on a column header, then give the command again.");
  EXPECT_EQ(names(), "( region product units )");
}

TEST_F(DeleteTest, ClearsTheSubsetsOfTheColumn) {
  show("DATA=sales NOCENTER; COLUMN region product units; DEFINE region / GROUP;");
  run([] {
    ReportWindowData& data = winmod::report_data();
    // Fills the current and the saved subset by hand, so that the deletion has to clear both.
    for (Subset* subset : {&data.subsets[0], &data.saved_subsets[0]}) {
      subset->values = must(report_block().environment_pool->make<std::int64_t>(2));
      subset->count = 2;
      subset->column = column("region");
    }
  });
  click("region");
  command("delete");
  for (const Subset& subset :
       {winmod::report_data().subsets[0], winmod::report_data().saved_subsets[0]}) {
    // All three fields are reset together: a remaining column would name one that has left the
    // report, and a remaining count would promise values that are gone.
    EXPECT_EQ(subset.column, Definition{});
    EXPECT_EQ(subset.values, nullptr);
    EXPECT_EQ(subset.count, 0);
  }
}

TEST_F(DeleteTest, WaitsWhileAMoveIsPending) {
  show(kHeaders);
  click("region");
  command("move");
  click("in all");  // no direction yet: the click completes nothing
  EXPECT_EQ(names(), "( region product units )");
  command("delete");
  // DELETE only cancels the MOVE here. The column under the cursor stays until the command is
  // given again.
  EXPECT_EQ(message(), "MOVE is cancelled. Give your command again.");
  EXPECT_EQ(names(), "( region product units )");
}

TEST_F(DeleteTest, TheHeaderTextsOfAColumnFillAField) {
  show(kHeaders);
  Field field{{1, 1}, 20, FieldKind::entry, Colour::none};
  run([&] { winmod::gethdr(column("product"), field); });
  // The two texts are joined by a slash, and blanks fill the field: 9 characters and 11 blanks
  // make its width of 20.
  EXPECT_EQ(field.text(), "Item/sold           ");
}

struct Measure {
  const char* text;
  int length;
  // Offsets count from 0. For a field with text, length is last - first + 1: "__ab c__  " has
  // first 2 and last 5, so 4. An empty field and "x" both give 0 and 0, and only length tells them
  // apart.
  int first;
  int last;
};

TEST(MeasureTest, AFieldIsMeasuredWithoutItsPadding) {
  // Underscores before the text are padding; a blank before it is not.
  for (const Measure& each : {Measure{"__ab c__  ", 4, 2, 5}, Measure{" _ab", 4, 0, 3},
                              Measure{"_ _ ", 0, 0, 0}, Measure{"x", 1, 0, 0}}) {
    const std::string_view text = each.text;
    // The field is exactly as wide as the text, so set_text has nothing to fill up or cut off.
    Field field{{1, 1}, static_cast<int>(text.size()), FieldKind::entry, Colour::none};
    field.set_text(text);
    // Neither -1 is a valid result, so a getlen that left them unset would fail even where 0 is
    // expected.
    int first = -1;
    int last = -1;
    EXPECT_EQ(winmod::getlen(field, first, last), each.length) << text;
    EXPECT_EQ(std::tuple(first, last), std::tuple(each.first, each.last)) << text;
  }
}

}  // namespace
}  // namespace vyx::test
