// REPORT LAYOUT: its picture of the report, the boxes that the user moves, stretches, adds and
// deletes, and what END and CANCEL make of them; with PROPERTIES and ADD TEXT.
#include <cstring>
#include <set>

#include "host/screen/task_extensions.h"
#include "hostif/display_text.h"
#include "hostif/listing.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/layout/layout.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Gives a picture with two rows of boxes, since the header Sold stands over units, and a break
// area with two options under them.
const std::string kSales = R"(DATA=sales NOCENTER;
  COLUMN region product ('Sold' units);
  DEFINE region / GROUP; DEFINE product / GROUP;
  BREAK AFTER region / OL SUMMARIZE;)";

// Works the layout with commands, the mouse and keys, and compares what the window draws with the
// statements the report would be written as. Boxes are found by their labels in the screen text; a
// box takes 11 cells with its brackets, which is the distance from column to column in the drags.
// END carries the changes into the report, CANCEL drops them.
class LayoutTest : public DisplayTest {
 protected:
  /// Shows the report and opens REPORT LAYOUT over it, as the command does.
  void lay_out(const std::string& statements) {
    show(statements);
    command("LAYOUT");
  }

  /// The report as the statements that would make it: COLUMN and DEFINE, then the breaks. The
  /// brackets around the whole COLUMN statement, which the layout does not keep, are left out.
  std::string statements() {
    std::string text;
    run([&] {
      const auto take = [&](std::string_view line) { (text += trimmed(line)) += '\n'; };
      const ReportWindowData& report = winmod::report_data();
      must(lines_to(take, 200).receive(report.columns, Method::list_column));
      for (const Definition column : must(report.columns.items())) {
        if (!column.is_bracket()) must(lines_to(take, 200).receive(column, Method::list));
      }
      for (const BreakLine line : must(report.break_lines.items())) {
        must(lines_to(take, 200).receive(line, Method::list));
        must(lines_to(take, 200).receive(line, Method::list_compute));
      }
    });
    const std::string wrapped = "COLUMN  ( ";
    const std::size_t end = text.find(" );\n");
    // The bracket is dropped only if it closes the first statement, that is, if its blank stands
    // two before the first semicolon. In "COLUMN  ( region units );" both numbers are 22, and the
    // text becomes "COLUMN  region units;". A header has a quote right after its bracket and does
    // not match.
    if (text.starts_with(wrapped) && end == text.find(";\n") - 2) {
      text = "COLUMN  " + text.substr(wrapped.size(), end - wrapped.size()) + text.substr(end + 2);
    }
    return text;
  }

  /// The first line of the statements: the COLUMN statement.
  std::string column_statement() {
    const std::string text = statements();
    return text.substr(0, text.find('\n'));
  }

  template <class Work>
  void in_view(Work work) {
    run([&] { work(*winmod::layout_view()); });
  }

  /// The first cell of the box that shows a label.
  Position box_of(std::string_view label) {
    Position place = find(label);
    // columns_of counts from 0 and positions from 1, so column - 2 is the cell to the left. With
    // the bracket in column 5 and the label in column 7, the walk stops at 6 and the answer is 5.
    while (place.column > 1 && columns_of(line(place.row), place.column - 2, 1) != "[") {
      --place.column;
    }
    return {place.row, place.column - 1};
  }

  /// A break made here and one of the report's, both on region, whose box is then deleted.
  void delete_region_with_its_breaks() {
    lay_out(kSales);
    command("BREAK BEFORE");
    EXPECT_EQ(title(), "REPORT COLUMNS");
    click("region");
    press(Key::f3);
    EXPECT_THAT(window_text(), HasSubstr("Break before region"));
    click(middle_of("region"));
    // Deleting the column's box also takes both breaks on region out of the picture; whether they
    // leave the report is decided by END or CANCEL.
    command("DELETE");
    EXPECT_THAT(window_text(), Not(HasSubstr("Break after region")));
    EXPECT_THAT(window_text(), Not(HasSubstr("Break before region")));
  }

  /// Where a box is taken to be moved: away from its edges, which stretch it.
  Position middle_of(std::string_view label) {
    const Position first = box_of(label);
    // With 11 cells to a box, 5 cells on from the first is its middle.
    return {first.row, first.column + 5};
  }
};

TEST_F(LayoutTest, ShowsEachColumnAndBreakAsABox) {
  lay_out(kSales);
  EXPECT_EQ(title(), "REPORT LAYOUT");
  const Position region = find("region");
  const Position sold = find("Sold");
  const Position units = find("units");
  EXPECT_EQ(sold.row, region.row);
  // The header takes the top row beside the other columns, and the column it covers stands in the
  // row below it.
  EXPECT_EQ(units.row, region.row + 1);
  EXPECT_THAT(window_text(), HasSubstr("[region   ][product  ][ Sold    ]"));
  EXPECT_THAT(window_text(), HasSubstr("Break after region"));
  EXPECT_THAT(window_text(), HasSubstr("[Options: Summarize/Overline"));
}

TEST_F(LayoutTest, ATextWiderThanItsBoxEndsInAMarkAndShowsWholeWhileSelected) {
  lay_out(R"(DATA=sales NOCENTER; COLUMN region units product;
    DEFINE units / 'Units sold'; DEFINE product / 'Product/name';)");
  // Each box keeps its width, nine characters inside, and its closing bracket.
  EXPECT_THAT(window_text(), HasSubstr("[region   ][Units so…][Product/…]"));

  const Position region = middle_of("region");
  // 20 cells on from the middle of the first box is the fourth cell of the third. Selecting that
  // box draws its text over the bracket; selecting another cuts it again to eight characters and
  // the mark.
  click(Position{region.row, region.column + 20});
  EXPECT_THAT(window_text(), HasSubstr("[region   ][Units so…][Product/name"));
  click(region);
  EXPECT_THAT(window_text(), HasSubstr("[region   ][Units so…][Product/…]"));
}

// Opening the layout and ending it at once gives back the report as it was.
struct Untouched {
  const char* name;
  const char* statements;
  const char* line_as_written = nullptr;  // a LINE statement, which the layout writes anew
  const char* line_rewritten = nullptr;
};

// GoogleTest calls this to print a parameter; without it a failure would show the bytes of the
// struct, which are mere pointers.
void PrintTo(const Untouched& sample, std::ostream* stream) { *stream << sample.name; }

class UntouchedLayoutTest : public LayoutTest, public testing::WithParamInterface<Untouched> {};

TEST_P(UntouchedLayoutTest, EndingAtOnceKeepsTheReport) {
  const Untouched& sample = GetParam();
  show(sample.statements);
  std::string before = statements();
  // The report still lists the LINE statement as it was typed, so the expected text is changed to
  // the layout's form before the comparison: double quotes and names in upper case.
  if (sample.line_as_written) {
    const std::size_t at = before.find(sample.line_as_written);
    ASSERT_NE(at, std::string::npos);
    before.replace(at, std::strlen(sample.line_as_written), sample.line_rewritten);
  }
  command("LAYOUT");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(statements(), before);
}

// The last argument names each test after its sample, so the names have to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, UntouchedLayoutTest,
    testing::Values(Untouched{"plain", "DATA=sales; COLUMN region product units;"},
                    Untouched{"groups_and_breaks", R"(DATA=sales NOCENTER;
          COLUMN region ('Sold' product units); DEFINE region / GROUP; DEFINE product / GROUP;
          BREAK AFTER region / OL SUMMARIZE SKIP; RBREAK AFTER / DOL SUMMARIZE;)"},
                    Untouched{"two_header_levels", R"(DATA=sales;
          COLUMN ('All' region ('Sold' product units));)"},
                    Untouched{"lines", R"(DATA=sales; COLUMN region units; DEFINE region / GROUP;
          BREAK AFTER region / SUMMARIZE;
          COMPUTE AFTER region; LINE 'Region ' region $6. ' sold ' units.sum 5.; ENDCOMP;)",
                              "LINE 'Region ' region $6. ' sold ' units.sum 5.;",
                              R"(LINE "Region " REGION $6. " sold " UNITS.SUM 5.;)"}),
    [](const auto& sample) { return std::string{sample.param.name}; });

TEST_F(LayoutTest, OnADisplayOfSixteenColoursTheBevelsAreLitInWhite) {
  lay_out(kSales);
  run([] {
    const LayoutColour* colours = report_block().layout_colours;
    EXPECT_EQ(colours[1].red, 0x5DFF);  // the shaded sides
    EXPECT_EQ(colours[3].red, 0xFFFF);  // the lit sides
  });
}

TEST_F(LayoutTest, CancelLeavesTheReportAsItWas) {
  lay_out(kSales);
  const std::string before = statements();
  click("product");
  command("DELETE");
  EXPECT_THAT(window_text(), Not(HasSubstr("product")));
  command("RBREAK AFTER");
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(statements(), before);
}

TEST_F(LayoutTest, DeletedColumnsAreGoneAfterEnd) {
  lay_out(kSales);
  click("product");
  command("DELETE");
  press(Key::f3);
  EXPECT_EQ(column_statement(), R"(COLUMN  region ("Sold"  units );)");
}

TEST_F(LayoutTest, ADroppedBoxTakesItsColumnToItsNewPlace) {
  lay_out("DATA=sales; COLUMN region product units;");
  const Position units = middle_of("units");
  // Boxes come every 11 cells, so this is the free place after units. region leaves a gap, which
  // the other two close by moving left.
  drag(middle_of("region"), {units.row, units.column + 11});
  EXPECT_THAT(window_text(), HasSubstr("[product  ][ units   ][region   ]"));
  press(Key::f3);
  EXPECT_EQ(column_statement(), "COLUMN  product units region;");
}

TEST_F(LayoutTest, TheKeyboardDragsAsTheMouseDoes) {
  lay_out("DATA=sales; COLUMN region product units;");
  // The pointer starts in the corner of the area, on the frame, one cell left of the boxes.
  const Position first = box_of("region");
  press(Key::down);
  // Five cells from the bracket to the middle and one more for the start on the frame: 6 steps.
  press(Key::right, middle_of("region").column - first.column + 1);
  type("d");
  EXPECT_THAT(line(24), HasSubstr("Space Drop"));
  press(Key::right, 33);  // three columns on, just right of units
  press(Key::enter);
  EXPECT_THAT(window_text(), HasSubstr("[product  ][ units   ][region   ]"));
}

TEST_F(LayoutTest, ABoxDroppedOutsideItsAreaIsDeleted) {
  lay_out("DATA=sales; COLUMN region product units;");
  drag(middle_of("units"), {find("REPORT LAYOUT").row + 12, 40});
  EXPECT_THAT(window_text(), Not(HasSubstr("units")));
  press(Key::f3);
  EXPECT_EQ(column_statement(), "COLUMN  region product;");
}

TEST_F(LayoutTest, ABoxStretchedOverTwoColumnsGroupsThemUnderIt) {
  lay_out(R"(DATA=sales; COLUMN ('Sold' units) region product;)");
  // Move region and product below the header, then stretch the header over both.
  const Position units = middle_of("units");
  drag(middle_of("region"), {units.row, units.column + 11});
  drag(middle_of("product"), {units.row, units.column + 22});
  EXPECT_THAT(window_text(), HasSubstr("[ units   ][region   ][product  ]"));
  const Position sold = box_of("Sold");
  const Position right_edge{sold.row, sold.column + 9};
  // The edge is taken 9 cells on from the bracket, and 16 cells more end inside the third column.
  // The box snaps to whole columns, so the header covers three, 33 cells in all.
  drag(right_edge, {sold.row, right_edge.column + 16});  // one and a half columns wider
  const std::string three_columns = "[ units   ][region   ][product  ]";
  EXPECT_EQ(columns_of(line(sold.row), sold.column - 1, 33).back(), ']');
  EXPECT_EQ(columns_of(line(sold.row + 1), sold.column - 1, 33), three_columns);
  press(Key::f3);
  EXPECT_EQ(column_statement(), R"(COLUMN  ("Sold"  units region product );)");
}

TEST_F(LayoutTest, APressSelectsOneBoxOrKeepsAGroupAndABandSelectsWhatItMeets) {
  lay_out("DATA=sales; COLUMN region product units;");
  const auto selected = [&] {
    std::set<std::string> names;
    in_view([&](winmod::LayoutView& view) {
      for (const ReportBox* box : view.selected()) {
        names.emplace(must(box->owner->object.as<Definition>().name()));
      }
    });
    return names;
  };
  using Names = std::set<std::string>;
  const Position region = middle_of("region");
  const Position empty{region.row + 1, region.column};
  // A drag that begins on no box opens a band, and touching a box is enough to select it.
  drag(empty, middle_of("product"));  // a band from below, up into both
  EXPECT_EQ(selected(), (Names{"region", "product"}));
  // A press on a box of the group must not reduce the selection, or several boxes could not be
  // dragged together.
  mouse(Key::press, middle_of("product"));
  EXPECT_EQ(selected(), (Names{"region", "product"}));
  mouse(Key::release, middle_of("product"));
  click(middle_of("units"));
  EXPECT_EQ(selected(), Names{"units"});
  click(empty);
  EXPECT_EQ(selected(), Names{});
}

TEST_F(LayoutTest, AReportBreakMadeHereIsSummarizedAndTakesTheReportColour) {
  lay_out(kSales);
  command("RBREAK AFTER");
  EXPECT_THAT(window_text(), HasSubstr("After the report"));
  EXPECT_THAT(window_text(), HasSubstr("[Options: Summarize/Double overline"));
  command("RBREAK BEFORE");
  // The second command for the same place adds nothing: with the one after the report, two breaks
  // are pending, not three.
  command("RBREAK BEFORE");
  in_view([](winmod::LayoutView& view) { EXPECT_EQ(must(view.pending_breaks.num_items()), 2); });
  press(Key::f3);
  EXPECT_THAT(statements(), HasSubstr("RBREAK AFTER  / DOL SUMMARIZE ;"));
  EXPECT_THAT(statements(), HasSubstr("RBREAK BEFORE  / SUMMARIZE ;"));
}

TEST_F(LayoutTest, TextsOfBreakLinesAreQuotedWithTheirQuotesDoubled) {
  lay_out(kSales);
  command("RBREAK BEFORE");
  const Position title_place = find("Before the report");
  click({title_place.row + 1, title_place.column});  // inside its box, below its title
  command("ADD STRING");
  EXPECT_EQ(title(), "ADD TEXT");
  type(R"(Say "hi")");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr(R"([Say "hi")"));
  press(Key::f3);
  EXPECT_THAT(statements(), HasSubstr(R"(LINE "Say ""hi""";)"));
}

TEST_F(LayoutTest, AHeaderTypedInAddTextGoesOverTheColumnsItIsStretchedOver) {
  lay_out("DATA=sales; COLUMN region product units;");
  command("ADD HEADER");
  type("Where");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("[ Where   ][region   ][product  ][ units   ]"));
  const Position where = box_of("Where");
  // The header comes first in the top row with nothing below it. The two places in the row below
  // are filled first, at 5 and 16 cells from its bracket, and then its edge is drawn 11 cells to
  // the right to cover the second as well.
  drag(middle_of("region"), {where.row + 1, where.column + 5});
  drag(middle_of("product"), {where.row + 1, where.column + 5 + 11});
  drag({where.row, where.column + 9}, {where.row, where.column + 9 + 11});
  press(Key::f3);
  EXPECT_EQ(column_statement(), R"(COLUMN  ("Where"  region product ) units;)");
}

TEST_F(LayoutTest, ObservationLimit) {
  lay_out(kSales);
  const auto limit_after = [&](std::string_view command_text) {
    command(command_text);
    std::int64_t limit = 0;
    run([&] { limit = report_block().observation_limit; });
    return limit;
  };
  EXPECT_EQ(limit_after("ROPTIONS OBS=250"), 250);
  EXPECT_EQ(limit_after("ROPTIONS OBS=-5"), 1);
  EXPECT_EQ(limit_after("ROPTIONS OBS"), 1);
  EXPECT_EQ(limit_after("ROPTIONS OBS=MAX"), -1);
  // The limit holds only while the layout is open: after END it is -1 again.
  command("ROPTIONS OBS=7");
  press(Key::f3);
  run([] { EXPECT_EQ(report_block().observation_limit, -1); });
}

TEST_F(LayoutTest, TheWholeScreenArrangementKeepsTheBoxes) {
  lay_out(kSales);
  click("units");
  // LAYOUT given inside the layout switches to the whole screen, and given once more it switches
  // back. The selection has to survive the switch.
  command("LAYOUT");
  EXPECT_EQ(title(), "REPORT LAYOUT");
  EXPECT_THAT(window_text(), HasSubstr("[region   ][product  ][ Sold    ]"));
  in_view([](winmod::LayoutView& view) {
    EXPECT_EQ(view.mode, winmod::DisplayMode::whole_screen);
    EXPECT_EQ(view.selection_count, 1);
  });
  command("LAYOUT");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
}

// The LINE statement puts two elements into the break, a text without a format and a statistic
// with one, which the tests of PROPERTIES need.
const std::string kLines = R"(DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP;
  BREAK AFTER region / SUMMARIZE;
  COMPUTE AFTER region; LINE 'Total' units.sum 6.; ENDCOMP;)";

TEST_F(LayoutTest, ADoubleClickDefinesWhatIsUnderThePointer) {
  lay_out(kLines);
  const Position region = middle_of("region");
  double_click({region.row + 1, region.column});  // the column area, under no box
  EXPECT_EQ(title(), "ROPTIONS");
  press(Key::escape);
  const Position total = middle_of("Total");
  double_click({total.row - 1, total.column});  // the break, under no element
  EXPECT_EQ(title(), "BREAK");
  press(Key::escape);
  double_click(middle_of("units"));
  EXPECT_EQ(title(), "DEFINITION");
  run([] { EXPECT_TRUE(winmod::repwpk(WindowId::layout_definition)); });
}

TEST_F(LayoutTest, PropertiesPlaceAnElementAndGiveItAFormat) {
  lay_out(kLines);
  double_click(middle_of("UNITS.SUM"));
  EXPECT_EQ(title(), "PROPERTIES");
  EXPECT_THAT(window_text(), HasSubstr("UNITS.SUM"));
  EXPECT_EQ(focused_text(), "________");  // no pointer control yet
  // The kind of pointer control is chosen first, then its number. In the statement the control
  // stands before the element and the format after it.
  click("@ Column");
  fill("Number or name", "120");
  fill("Format", "8.2");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT LAYOUT");
  press(Key::f3);
  EXPECT_THAT(statements(), HasSubstr(R"(LINE "Total" @120 UNITS.SUM 8.2;)"));
}

TEST_F(LayoutTest, PropertiesOfATextHaveNoFormatAndTheFirstOfALineStandsAtAColumn) {
  lay_out(kLines);
  double_click(middle_of("Total"));
  EXPECT_EQ(title(), "PROPERTIES");
  EXPECT_THAT(window_text(), Not(HasSubstr("Format")));
  fill("Number or name", "col");  // a gap, which the first element cannot have
  press(Key::f3);
  press(Key::f3);
  EXPECT_THAT(statements(), HasSubstr(R"(LINE @COL "Total" UNITS.SUM 6.;)"));
}

TEST_F(LayoutTest, ATextAddedHereCanBePlacedBeforeItIsInAnyStatement) {
  lay_out(kLines);
  const Position total = middle_of("Total");
  click(total);
  click({total.row - 1, total.column});  // the break's badge: nothing is selected there
  command("ADD STRING");
  type("Note");
  press(Key::f3);
  double_click(middle_of("Note"));
  EXPECT_EQ(title(), "PROPERTIES");
  // The text is placed while it exists only in the layout; the first F3 keeps the place and the
  // second writes the new text before Total.
  fill("Number or name", "3");
  press(Key::f3);
  press(Key::f3);
  EXPECT_THAT(statements(), HasSubstr(R"(LINE @3 "Note" "Total" UNITS.SUM 6.;)"));
}

TEST_F(LayoutTest, AValueOfTheReportJoinsTheLineOfABreak) {
  lay_out(kLines);
  const Position total = middle_of("Total");
  // Chooses the break as the target of the command; the picked column is written before the
  // elements already in its line.
  click({total.row - 1, total.column});
  command("ADD REPTVAR");
  EXPECT_EQ(title(), "REPORT COLUMNS");
  click("region");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT LAYOUT");
  press(Key::f3);
  // The data set holds region in four characters.
  EXPECT_THAT(statements(), HasSubstr(R"(LINE region $4. "Total" UNITS.SUM 6.;)"));
}

TEST_F(LayoutTest, ABreakLeftWithNothingToDoIsDeletedOnce) {
  lay_out(
      R"(DATA=sales; COLUMN region units; DEFINE region / GROUP; BREAK AFTER region / SUPPRESS;)");
  press(Key::f3);
  EXPECT_THAT(statements(), Not(HasSubstr("BREAK")));
  EXPECT_EQ(title(), "REPORT");
}

TEST_F(LayoutTest, EndDeletesTheBreaksOfADeletedColumnOnce) {
  delete_region_with_its_breaks();
  // END has to drop the report's own break and the one made here together with their column, and
  // neither of them twice.
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(column_statement(), R"(COLUMN  product ("Sold"  units );)");
  EXPECT_THAT(statements(), Not(HasSubstr("BREAK")));
}

TEST_F(LayoutTest, CancelKeepsTheBreaksOfADeletedColumnAndDeletesTheNewOnes) {
  delete_region_with_its_breaks();
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(column_statement(), R"(COLUMN  region product ("Sold"  units );)");
  // The break of the report was only out of the picture and comes back; the one made in the layout
  // never gets into the report.
  EXPECT_THAT(statements(), HasSubstr("BREAK AFTER region"));
  EXPECT_THAT(statements(), Not(HasSubstr("BREAK BEFORE")));
}

TEST_F(LayoutTest, ColumnsAddedFromTheListsAndComputedVarComeFirstInTheTopRow) {
  lay_out(kSales);
  command("ADD VAR");
  EXPECT_EQ(title(), "DATA COLUMNS");
  click("units");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("[ units   ][region   ][product  ][ Sold    ]"));
  command("ADD COMPUTED");
  EXPECT_EQ(title(), "COMPUTED VAR");
  type("ratio");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT LAYOUT");
  EXPECT_THAT(window_text(), HasSubstr("[ ratio   ][ units   ][region   ]"));
  press(Key::f3);
  // The later addition comes first. units is in the report already, so its second use needs a name
  // of its own and gets the alias _A1.
  EXPECT_EQ(column_statement(), R"(COLUMN  ratio units=_A1 region product ("Sold"  units );)");
}

TEST_F(LayoutTest, AHeaderIsChangedInAddTextWithAllItsLines) {
  lay_out(R"(DATA=sales; COLUMN region ('Sold/so far' units);)");
  double_click(middle_of("Sold"));
  EXPECT_EQ(title(), "ADD TEXT");
  EXPECT_THAT(window_text(), HasSubstr("Sold/so far___"));
  press(Key::erase_line);
  type("In all");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("[In all   ]"));
  press(Key::f3);
  EXPECT_EQ(column_statement(), R"(COLUMN  region ("In all"  units );)");
}

TEST_F(LayoutTest, ThePointerScrollsThePictureAtTheEdgeOfTheArea) {
  lay_out(R"(DATA=sales; COLUMN region units; DEFINE region / GROUP;
    BREAK AFTER region / SUMMARIZE; RBREAK AFTER / SUMMARIZE;)");
  EXPECT_THAT(window_text(), Not(HasSubstr("After the report")));
  // The pointer starts at the top, and a step that would leave the area at its foot moves the
  // picture instead.
  press(Key::down, 12);
  EXPECT_THAT(window_text(), HasSubstr("After the report"));
  EXPECT_THAT(window_text(), Not(HasSubstr("Report columns")));
  const Position area = find("After the report");
  for (int turn = 0; turn < 2; ++turn) mouse(Key::wheel_up, area);
  EXPECT_THAT(window_text(), HasSubstr("Report columns"));
}

TEST_F(LayoutTest, PageDownMovesByWholeRowsAndTheScrollBarFollows) {
  lay_out(R"(DATA=sales; COLUMN region units; DEFINE region / GROUP;
    BREAK AFTER region / SUMMARIZE; RBREAK AFTER / SUMMARIZE;)");
  const auto vertical_position = [&] {
    std::int64_t position = 0;
    in_view([&](winmod::LayoutView& view) { position = view.vertical.position; });
    return position;
  };
  // Every corner at the foot of a box or an area has its edge beside it, and no text stands on
  // an edge.
  const auto edges_are_whole = [&] {
    const std::string text = window_text();
    for (std::size_t at = 0; (at = text.find("└", at)) != text.npos; ++at) {
      // Each of these signs takes three bytes in UTF-8, so strlen gives the step to the next one.
      // A corner without its edge would mean that the picture was cut in the middle of a row or
      // that text was drawn over it.
      if (text.compare(at + std::strlen("└"), std::strlen("─"), "─") != 0) return false;
    }
    return true;
  };
  for (const int pages : {1, 2}) {
    SCOPED_TRACE(pages);
    press(Key::page_down);
    EXPECT_TRUE(edges_are_whole()) << window_text();
    EXPECT_THAT(window_text(), HasSubstr("[Options: Summarize"));
    EXPECT_THAT(window_text(), HasSubstr("After the report"));
    EXPECT_GT(vertical_position(), 0);
  }
  press(Key::page_up);
  EXPECT_THAT(window_text(), HasSubstr("Report columns"));
  EXPECT_THAT(window_text(), HasSubstr("[region   ][ units   ]"));
  // One page back is enough after two forward, so the second press forward was stopped at the end
  // of the picture.
  EXPECT_EQ(vertical_position(), 0);
}

TEST_F(LayoutTest, ScrollingStopsAtTheEndsOfThePicture) {
  lay_out(kSales);
  run([] {
    Window& layout = *winmod::repwpk(WindowId::layout);
    winmod::LayoutView& view = winmod::data_of<winmod::LayoutView>(layout);
    const auto origin_after = [&](ScrollAction action, ScrollAxis axis) {
      winmod::dsgnscl(action, 0, axis, &layout);
      const GraphicsState state = yugstat(view.area);
      return axis == ScrollAxis::vertical ? state.origin_y : state.origin_x;
    };
    using enum ScrollAction;
    // The picture moves by whole rows of boxes and whole characters, and its last page ends at
    // the first row that takes in the maximum.
    const int row = view.box_height + view.row_gap;
    const int character = view.box_width / 10;
    const int beyond_last_page = static_cast<int>(view.vertical.maximum - view.vertical.page);
    // Rounds up to a whole row: with rows of 16 and 40 beyond the last page, (40 + 15) / 16 * 16
    // gives 48.
    const int last_page = (beyond_last_page + row - 1) / row * row;
    EXPECT_EQ(view.vertical.page % row, 0);
    EXPECT_EQ(view.horizontal.page % character, 0);
    EXPECT_EQ(origin_after(line_forward, ScrollAxis::vertical), row);
    // Twenty pages are far more than the picture has; the line after them must not move it any
    // further.
    for (int i = 0; i < 20; ++i) winmod::dsgnscl(page_forward, 0, ScrollAxis::vertical, &layout);
    EXPECT_EQ(origin_after(line_forward, ScrollAxis::vertical), last_page);
    EXPECT_EQ(view.vertical.position, last_page);
    EXPECT_EQ(origin_after(start, ScrollAxis::vertical), 0);
    EXPECT_EQ(origin_after(line_back, ScrollAxis::vertical), 0);
    EXPECT_EQ(origin_after(line_forward, ScrollAxis::horizontal), character);
  });
}

TEST_F(LayoutTest, AContractedColumnHasNoBoxButKeepsItsPlace) {
  show("DATA=sales; COLUMN region product units;");
  run([] {
    // The inner must unwraps the column that was found, the outer one checks the change. The
    // report is run again so that the layout opens on the contracted column.
    must(must(winmod::report_data().columns.find_by_name("product")).set_contracted(true));
    must(winmod::rerun_report());
  });
  command("LAYOUT");
  EXPECT_THAT(window_text(), Not(HasSubstr("product")));
  const Position region = middle_of("region");
  drag(middle_of("units"), {region.row + 1, region.column});  // stacks units under region
  press(Key::f3);
  std::string names;
  run([&] {
    for (const Definition item : must(winmod::report_data().columns.items())) {
      names += std::string{must(item.name())} + ' ';
    }
  });
  // product has no box that could be moved, so it stays right after region, and the stacking puts
  // units into brackets without a header.
  EXPECT_EQ(names, "region product ( units ) ");
}

// Filled by the function that replaces bdvext2. The lambdas passed in the test have no captures,
// so what they record has to be kept outside it.
struct TracedWindow {
  TraceExit* exit = nullptr;
  Window* window = nullptr;
};
TracedWindow traced;
std::vector<std::string> trace_lines;

TEST_F(LayoutTest, ADisplayContextCanReadThePictureAsText) {
  int context = 0;
  // Only the presence of a context counts here, so the address of a plain int will do. It has to
  // be set before lay_out, as the layout hands over its exit while it opens.
  session.part<host::TaskExtensions>().display_context =
      reinterpret_cast<DisplayContext*>(&context);
  session.provide(
      bdvext2, [](DisplayContext*, TraceMode mode, HostWindow*, TraceExit* exit, Window* window) {
        if (mode == TraceMode::add) traced = {exit, window};
      });
  lay_out(kSales);
  ASSERT_TRUE(traced.exit);
  run([] {
    traced.exit(
        nullptr, [](std::string_view line) { trace_lines.emplace_back(line); }, traced.window);
  });
  EXPECT_EQ(trace_lines.front(), "LAYOUT START");
  EXPECT_EQ(trace_lines.back(), "LAYOUT END");
  for (const char* line : {"TOP BOXES:", "STRING: region", "STRING: Sold",
                           "SUM BOXES:", "SUMMARY BOXES:", "STRING: Options: Summarize/Overline"}) {
    EXPECT_THAT(trace_lines, testing::Contains(line));
  }
  // Column 6, row 12, 40 wide and 11 high, both ends counted: the box from row 12 to 22 and from
  // column 6 to 45.
  EXPECT_THAT(trace_lines, testing::Contains("DRAWBEVEL: 6 12 40 11"));  // region's box
  // The picture is shown from its top left corner.
  EXPECT_THAT(trace_lines, testing::Contains(testing::StartsWith("CLIPPED: 0  0 ")));
}

// The rules of the boxes, worked out on a view of its own.

winmod::LayoutView view_for_rules() {
  // Small numbers to reckon with: the first row is 6 + 6 = 12 and the next 10 + 6 = 16 further;
  // the first column is 2 + 4 = 6 and the next 40 + 4 = 44 further. target_columns() makes the
  // column area the one that boxes snap to.
  winmod::LayoutView view;
  view.title_height = 6;
  view.box_height = 10;
  view.box_width = 40;
  view.row_gap = 6;
  view.column_gap = 4;
  view.frame = {.row = 6, .column = 2, .end_row = 70, .end_column = 276};
  view.target_columns();
  return view;
}

struct Snap {
  const char* name;
  ReportBox given;
  int row, column, end_column;
};

TEST(LayoutBoxTest, ABoxSnapsToTheNearestRowAndColumnAndToWholeColumns) {
  // Rows begin at 12 and come every 16 units; columns begin at 6 and come every 44.
  const Snap cases[] = {
      {"in place", {.row = 12, .column = 6, .end_row = 22, .end_column = 45}, 12, 6, 45},
      {"a little low", {.row = 19, .column = 6, .end_row = 29, .end_column = 45}, 12, 6, 45},
      {"nearer the next row", {.row = 20, .column = 6, .end_row = 30, .end_column = 45}, 28, 6, 45},
      {"nearer the next column",
       {.row = 12, .column = 30, .end_row = 22, .end_column = 69},
       12,
       50,
       89},
      {"too narrow", {.row = 12, .column = 50, .end_row = 22, .end_column = 60}, 12, 50, 89},
      {"one and a half columns",
       {.row = 12, .column = 6, .end_row = 22, .end_column = 67},
       12,
       6,
       89},
  };
  const winmod::LayoutView view = view_for_rules();
  for (const Snap& snap : cases) {
    // snap_box changes the box itself, hence the copy. Row 20 is 8 from both 12 and 28 and goes to
    // the later; column 30 is 24 from 6 but 20 from 50. A width of 62 units becomes two columns, 2
    // * 44 - 4 = 84, and ends at 6 + 84 - 1 = 89.
    ReportBox box = snap.given;
    winmod::snap_box(view, box);
    EXPECT_EQ(box.row, snap.row) << snap.name;
    EXPECT_EQ(box.column, snap.column) << snap.name;
    EXPECT_EQ(box.end_column, snap.end_column) << snap.name;
  }
}

TEST(LayoutBoxTest, ABoxInABreakKeepsItsPlaceAcrossTheLine) {
  winmod::LayoutView view = view_for_rules();
  // Its rows begin at 86 + 6 = 92 and come every 16 units, so 110 goes to 108, two units off, and
  // not to 124.
  ReportBox summary{.row = 86, .column = 2, .end_row = 124, .end_column = 276};
  view.target = &summary;
  ReportBox box{.row = 110, .column = 33, .end_row = 119, .end_column = 90};
  winmod::snap_box(view, box);
  EXPECT_EQ(box.row, 108);  // the rows of a break begin one title below its top
  EXPECT_EQ(box.column, 33);
  EXPECT_EQ(box.end_column, 90);
}

TEST(LayoutBoxTest, AnEntryOfBlanksAndUnderscoresHasNoLength) {
  const auto length_of = [](std::string_view text) {
    Field field{{1, 1}, static_cast<int>(text.size()), FieldKind::entry, Colour::none};
    field.set_text(text);
    int first = 0;
    int last = 0;
    return winmod::getlength(field, first, last);
  };
  EXPECT_EQ(length_of("__  _"), 0);
  // Counted from the first real character to the last, so the blank inside counts: a, b, blank, c.
  EXPECT_EQ(length_of("_ab c__"), 4);
  EXPECT_EQ(length_of("x"), 1);
}

}  // namespace
}  // namespace vyx::test
