// Moving, spanning, adding to, resizing, contracting and expanding the columns of the REPORT
// window.
#include "winmod/commands/column_commands.h"
#include "tests/winmod/commands/column_fixture.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

using ColumnCommandTest = ColumnTest;

// Drives the REPORT window with simulated clicks, commands and keys on small reports, then reads
// back the column list, the messages and the drawn screen. A test shows a report, puts the cursor
// on a column with a click and gives a command that acts on that column. MOVE and SPAN take two
// steps: the command leaves its state in report_block() and the next click supplies the target, so
// the order of clicks and commands matters. Expected orders are written as names() gives them,
// where an inner pair of brackets marks a stack or a span.
const std::string kGroups = R"(DATA=sales NOCENTER; COLUMN region product units;
  DEFINE region / GROUP; DEFINE product / GROUP;)";

// The second DEFINE of region adds to the one in kGroups: the usage stays GROUP while header and
// width are new. The screen then shows the header in place of the name, so the click has to look
// for Area.
TEST_F(ColumnCommandTest, MoveTakesTheColumnWithItsSettingsAndBreaksToItsPlace) {
  show(kGroups + R"( DEFINE region / GROUP 'Area' WIDTH=6;
                     BREAK BEFORE region / SUMMARIZE; BREAK AFTER region / SUMMARIZE;)");
  click("Area");
  command("move right");
  // This click names the target. Region lands on the side of it that the command gave, here after
  // units.
  click("units");
  EXPECT_EQ(names(), "( product units region )");
  EXPECT_EQ(must(column("region").width()), 6);
  EXPECT_EQ(must(column("region").usage()), Usage::group);
  EXPECT_THAT(screen(), ContainsRegex("product +units +Area\n"));
  const std::vector<BreakLine> lines = must(winmod::report_data().break_lines.items());
  ASSERT_EQ(lines.size(), 2u);
  // column() looks region up afresh in the list after the move, so a break line tied to anything
  // but the moved column would differ here.
  for (const BreakLine line : lines) EXPECT_EQ(must(line.owner()), column("region"));
}

struct Move {
  const char* direction;
  Usage usage;
  const char* columns;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it, so
// a failure shows the direction and not the raw bytes of the struct.
void PrintTo(const Move& move, std::ostream* stream) { *stream << move.direction; }

class MoveTest : public ColumnCommandTest, public testing::WithParamInterface<Move> {};

// Stacking changes the usage as well as the place. ABOVE puts units into a bracket under region,
// BELOW puts region into a bracket under units, and either way region becomes ACROSS. LEFT only
// reorders, so region stays GROUP.
TEST_P(MoveTest, AClassColumnStackedAboveOrBelowGoesAcross) {
  show(kGroups);
  click("region");
  command(std::string{"move "} + GetParam().direction);
  click("units");
  EXPECT_EQ(names(), GetParam().columns);
  EXPECT_EQ(must(column("region").usage()), GetParam().usage);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MoveTest,
    testing::Values(Move{"above", Usage::across, "( product region ( units ) )"},
                    Move{"below", Usage::across, "( product units ( region ) )"},
                    Move{"left", Usage::group, "( product region units )"}));

struct BrokenMove {
  const char* usage;
  const char* direction;
};

void PrintTo(const BrokenMove& move, std::ostream* stream) {
  *stream << move.usage << ' ' << move.direction;
}

class BrokenMoveTest : public ColumnCommandTest, public testing::WithParamInterface<BrokenMove> {};

// Stacked, the column would go across and leave its break nothing to break on.
TEST_P(BrokenMoveTest, AClassColumnThatABreakNeedsStaysWhereItIs) {
  const auto [usage, direction] = GetParam();
  show(kGroups + " DEFINE region / " + usage + "; BREAK AFTER region / SUMMARIZE;");
  // Read back from the report, because region has two DEFINE statements here: GROUP from kGroups,
  // then the usage of the parameter.
  const Usage before = must(column("region").usage());
  click("region");
  command(std::string{"move "} + direction);
  // The move is refused at this click and not at the command, since the target column is known
  // only now.
  click("units");
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("A break needs a GROUP or ORDER column."));
  EXPECT_EQ(names(), "( region product units )");
  EXPECT_EQ(must(column("region").usage()), before);
  // The refusal also drops the pending move, so a later click has nothing left to carry out.
  EXPECT_EQ(report_block().pending_moves, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stackings, BrokenMoveTest,
                         testing::Values(BrokenMove{"GROUP", "above"}, BrokenMove{"GROUP", "below"},
                                         BrokenMove{"ORDER", "above"}));

// MOVE remembers region but no side. The click puts the cursor on units, and ADD_LEFT then
// supplies the side with that column as the target: region goes left of units instead of the
// ADDING window opening.
TEST_F(ColumnCommandTest, MoveWithoutADirectionWaitsForAnAddCommand) {
  show(kGroups);
  click("region");
  command("move");
  EXPECT_EQ(message(), "Say where to move region: MOVE LEFT, RIGHT, ABOVE or BELOW.");
  click("units");  // a click alone does not say where
  EXPECT_EQ(names(), "( region product units )");
  command("add_left");
  EXPECT_EQ(names(), "( product region units )");
}

TEST_F(ColumnCommandTest, MoveOntoItselfOrNowhereChangesNothing) {
  show(kGroups);
  click("region");
  command("move right");
  click("region");
  EXPECT_EQ(names(), "( region product units )");
  EXPECT_EQ(message(), "");

  // With NOCENTER these narrow columns end well before column 70, so the cursor keeps its row but
  // is on no column.
  click(Position{cursor().row, 70});
  command("move left");
  EXPECT_EQ(message(), "Put the cursor on the column to move, then give MOVE.");
  // Had the refused MOVE left something pending, this click would carry it out.
  click("units");
  EXPECT_EQ(names(), "( region product units )");
}

TEST_F(ColumnCommandTest, AnotherCommandCancelsAPendingMove) {
  show(kGroups);
  click("region");
  command("move right");
  // The command that cancels is itself not carried out: the title stays REPORT, where BREAK AFTER
  // on a GROUP column would open the BREAK window.
  command("break after");
  EXPECT_EQ(message(), "MOVE is cancelled. Give your command again.");
  EXPECT_EQ(title(), "REPORT");
  click("units");
  EXPECT_EQ(names(), "( region product units )");
}

/// A column that is not in the report, as a copy of one of its columns never is.
Definition stray_copy(std::string_view name) {
  return must(must(winmod::report_data().columns.find_by_name(name)).copy());
}

TEST_F(ColumnCommandTest, AMoveThatCannotTakeItsColumnOutLeavesTheReportAsItWas) {
  show(kGroups);
  // Sets by hand the state of a pending MOVE RIGHT, but with a column that the report's list does
  // not hold. The click that follows then fails at taking the column out, and the list has to come
  // through unchanged.
  run([] {
    MoveNode* node = must(report_block().environment_pool->make<MoveNode>());
    node->column = stray_copy("region");
    report_block().pending_moves = node;
    report_block().pending_move = Placement::right;
  });
  click("units");
  EXPECT_EQ(names(), "( region product units )");
  EXPECT_EQ(report_block().pending_moves, nullptr);
  EXPECT_EQ(title(), "MESSAGES");
}

TEST_F(ColumnCommandTest, ASpanningHeaderCanBeNeitherMovedNorDefined) {
  show("DATA=sales NOCENTER; COLUMN region ('Sold' product units);");
  click("Sold");
  command("move right");
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("A spanning header cannot be moved."));
  EXPECT_EQ(report_block().pending_moves, nullptr);
  // MESSAGES has to be closed first, so that the next click and command reach the REPORT window.
  press(Key::f3);
  click("Sold");
  command("define");
  EXPECT_EQ(message(),
            "A spanning header has nothing to define. Put the cursor on a column under it.");
}

// SPAN takes the start of the range from the cursor and its end from the next click. The cursor is
// then in the new, still empty header, so typing fills it, and F5 has the page drawn with it.
TEST_F(ColumnCommandTest, ASpanningHeaderIsMadeOverTheRangeAndTakesTypedText) {
  show("DATA=sales NOCENTER; COLUMN region product units;");
  click("product");
  command("span");
  click("units");
  EXPECT_EQ(names(), "( region ( product units ) )");
  type("Sold");
  press(Key::f5);
  EXPECT_THAT(screen(), ContainsRegex("\n +Sold\n +region +product +units\n"));
  // Counted from one, the third item of "( region ( product units ) )" is the bracket that opens
  // the span, and the bracket holds the header text.
  EXPECT_EQ(headers(must(columns().item_at(3))), "Sold");
}

TEST_F(ColumnCommandTest, SpanIsRefusedOrCancelledWithoutChangingTheColumns) {
  show("DATA=sales NOCENTER; COLUMN region product units;");
  click("units");
  command("span");
  click("region");  // the end lies before the start
  EXPECT_EQ(names(), "( region product units )");

  click("region");
  command("span");
  // PAGE leaves the pending span alone, unlike DEFINE below, so the click on product still
  // completes it.
  command("page");
  click("product");
  EXPECT_EQ(names(), "( ( region product ) units )");

  click("units");
  command("span");
  command("define");
  EXPECT_EQ(message(), "SPAN is cancelled. Give your command again.");
  click("units");
  // An empty Definition means that no span is waiting for its end.
  EXPECT_EQ(report_block().pending_span, Definition{});
}

// Without headers there is nothing on the screen to span, so the command must not wait for a
// second click.
TEST_F(ColumnCommandTest, SpanWithoutHeadersLeavesNothingPending) {
  show("DATA=sales NOHEADER NOCENTER;");
  command("span");
  EXPECT_EQ(report_block().pending_span, Definition{});
}

// Without an argument the command asks in ADDING what to add. With one it goes straight to the
// window for that choice.
TEST_F(ColumnCommandTest, AddOpensTheWindowThatChoosesWhatToAdd) {
  const struct {
    const char* command;
    const char* title;
  } cases[] = {{"add_left", "ADDING"},
               {"add_below", "ADDING"},
               {"add_right var", "DATA COLUMNS"},
               {"add_above statistics", "STATISTICS"}};
  show(kGroups);
  for (const auto& add : cases) {
    click("product");
    command(add.command);
    EXPECT_EQ(title(), add.title) << add.command;
    // Leaves the window without adding anything, so each case starts from the same three columns.
    press(Key::escape);
  }
  click(Position{cursor().row, 70});
  command("add_right");
  EXPECT_EQ(message(),
            "Put the cursor on the column beside which to add, then give the command again.");
}

TEST_F(ColumnCommandTest, AddToAReportWithoutColumnsOpensTheDataColumns) {
  show(kGroups);
  const DefinitionList kept = columns();
  // Empties only the list in the window's data. The handle in kept still refers to the columns,
  // and the last step puts it back before the session ends.
  run([] { winmod::report_data().columns = {}; });
  click(Position{cursor().row, 70});
  command("add_left");
  EXPECT_EQ(title(), "DATA COLUMNS");
  // With no column to be left of, the command is turned into ADD_RIGHT, whichever side was asked
  // for.
  EXPECT_EQ(winmod::report_window().code, Command::add_right);
  run([&] { winmod::report_data().columns = kept; });
}

TEST_F(ColumnCommandTest, ADDINGAddsAHeaderLineToTheColumnUnderTheCursor) {
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE units / 'Units';");
  // Taken before the line is added, because the new blank line above pushes the text down by one
  // row.
  const int header_row = find("Units").row;
  click("Units");
  command("add_above");
  ASSERT_EQ(title(), "ADDING");
  click("Header line");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(headers(column("units")), " |Units");
  EXPECT_EQ(find("Units").row, header_row + 1);
}

// Headers are aligned at the bottom. After both commands units has three lines, blank, Units and
// blank, and the last of them shares its row with region. Units is drawn twice, once under each
// product, but it is a single definition with one set of headers.
TEST_F(ColumnCommandTest, AHeaderLineGoesBelowOrAboveTheHeaders) {
  show(
      "DATA=sales NOCENTER; COLUMN region product,units; DEFINE product / ACROSS;"
      "DEFINE units / 'Units';");
  click("Units");
  command("add_below header");
  EXPECT_EQ(headers(column("units")), "Units| ");
  command("add_above header");
  EXPECT_EQ(headers(column("units")), " |Units| ");
  EXPECT_THAT(screen(), ContainsRegex("Nuts\n\n +Units +Units\n  region\n"));

  click("product");
  command("add_above header");
  EXPECT_THAT(message(), HasSubstr("An ACROSS column has no header lines"));
  // The refusal must leave the one header that the column already had.
  EXPECT_EQ(must(must(column("product").headers()).num_items()), 1);
}

struct Resize {
  const char* header;
  int width;
  const char* command;
  // Width after the command. It equals the starting width when the command is refused.
  int expected;
  // Empty when the resize succeeds.
  const char* message;
};

void PrintTo(const Resize& resize, std::ostream* stream) {
  *stream << resize.command << " " << resize.width;
}

class WidthTest : public ColumnCommandTest, public testing::WithParamInterface<Resize> {};

// Each command changes the width by one, for example 8 to 9 or 8 to 7. The floor is 1, or 2 when
// the header has a character that takes two screen cells, and the ceiling is the line size, set to
// 64 here.
TEST_P(WidthTest, StaysWithinWhatTheHeaderAndTheLineTake) {
  const Resize& resize = GetParam();
  show(fmt::format("DATA=sales NOCENTER LS=64; COLUMN units; DEFINE units / '{}' WIDTH={};",
                   resize.header, resize.width));
  click(resize.header);
  command(resize.command);
  EXPECT_EQ(must(column("units").width()), resize.expected);
  EXPECT_EQ(message(), resize.message);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, WidthTest,
    testing::Values(Resize{"Units", 8, "cgrow", 9, ""}, Resize{"Units", 8, "cshrink", 7, ""},
                    Resize{"U", 1, "cshrink", 1, "The column cannot be narrower than 1."},
                    Resize{"数", 2, "cshrink", 2,
                           "The header has wide characters: the column cannot be narrower than 2."},
                    Resize{"Units", 64, "cgrow", 64,
                           "The column cannot be wider than the line size, 64."}));

// The units header is aligned right, so added width shows as blanks before it: two at width 5,
// four at width 7 after two CGROWs, three at width 6.
TEST_F(ColumnCommandTest, WideningRedrawsThePage) {
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE units / WIDTH=5;");
  EXPECT_THAT(screen(), HasSubstr("region  units\n"));
  click("units");
  command("cgrow; cgrow");
  EXPECT_THAT(screen(), HasSubstr("region    units\n"));
  command("cshrink");
  EXPECT_THAT(screen(), HasSubstr("region   units\n"));
}

TEST_F(ColumnCommandTest, NarrowingAColumnOfNoGivenWidthGivesTheNarrowest) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  click("units");
  // A width of 0 stands for no given width. Taking one from it would go below zero, so the result
  // is the floor of 1, with the same message as at that floor.
  run([] { must(column("units").set_width(0)); });
  command("cshrink");
  EXPECT_EQ(must(column("units").width()), 1);
  EXPECT_EQ(message(), "The column cannot be narrower than 1.");
}

// The comma stacks units under product, while price stands beside the stack. East therefore reads
// 12 for Bolts, 8 for Nuts and 1 + 2 = 3 for price.
const std::string kLevels = R"(DATA=prices NOCENTER; COLUMN region product,units price;
  DEFINE region / GROUP; DEFINE product / ACROSS; DEFINE price / SUM;)";

class LevelTest : public ColumnCommandTest {
 protected:
  // The file must exist before show() starts a report on it.
  LevelTest() {
    directory.write("prices.csv",
                    "region,product,units,price\nEast,Bolts,12,1\nEast,Nuts,8,2\nWest,Bolts,5,3\n");
  }
};

TEST_F(LevelTest, ContractHidesAnAcrossLevelAndExpandBringsItBack) {
  show(kLevels);
  EXPECT_THAT(screen(), ContainsRegex("Bolts +Nuts"));
  click("product");
  command("contract");
  EXPECT_TRUE(must(column("units").contracted()));
  // With units hidden, the cells under Bolts and Nuts hold counts: East has one row of each
  // product, hence 1 and 1, while price keeps its sum of 3.
  EXPECT_THAT(screen(), AllOf(Not(HasSubstr("units")), ContainsRegex("East +1 +1 +3\n")));

  // EXPAND is given from region, so the hidden level need not be under the cursor or next to it.
  click("region");
  command("expand");
  EXPECT_FALSE(must(column("units").contracted()));
  EXPECT_THAT(screen(), ContainsRegex("East +12 +8 +3\n"));
}

TEST_F(LevelTest, ExpandBringsBackALevelHiddenAtTheVeryLeft) {
  show(kLevels);
  click("region");
  command("contract");
  ASSERT_TRUE(must(column("region").contracted()));
  ASSERT_THAT(screen(), Not(HasSubstr("East")));

  // Nothing of region is left on the screen to click, so EXPAND has to find the hidden level from
  // a column to its right.
  click("Bolts");
  command("expand");
  EXPECT_FALSE(must(column("region").contracted()));
  EXPECT_THAT(screen(), ContainsRegex("East +12 +8 +3\n"));
}

TEST_F(LevelTest, ContractAndExpandSayWhenThereIsNothingToDo) {
  show(kLevels);
  click("price");
  command("expand");
  EXPECT_EQ(message(), "No level of the report is hidden.");
  click(Position{cursor().row, 70});
  command("contract");
  EXPECT_EQ(message(), "Put the cursor on an ACROSS column, then give CONTRACT.");
  command("expand");
  EXPECT_EQ(message(), "Put the cursor on a column, then give EXPAND.");
}

// BREAK and DEFINE act on the column under the cursor and check it before a window opens. BREAK
// tells a column of the wrong usage from no column at all, with a message for each. Without a
// location it asks for one in LOCATION; with one it goes straight to BREAK.
TEST_F(ColumnCommandTest, BreakAndDefineNeedAFittingColumn) {
  show(kGroups);
  click("units");
  command("break after");
  EXPECT_EQ(message(), "A break needs a GROUP or ORDER column.");
  click(Position{cursor().row, 70});
  command("define");
  EXPECT_EQ(message(), "Put the cursor on a column, then give DEFINE.");
  command("break");
  EXPECT_EQ(message(), "Put the cursor on a GROUP or ORDER column, then give BREAK.");

  click("region");
  command("break");
  EXPECT_EQ(title(), "LOCATION");
  press(Key::escape);
  command("break before");
  EXPECT_EQ(title(), "BREAK");
  EXPECT_THAT(window_text(), HasSubstr("region"));
  press(Key::escape);
  command("rbreak after");
  EXPECT_EQ(title(), "BREAK");
  // RBREAK is for the whole report, so its window names no column although the cursor was last put
  // on region.
  EXPECT_THAT(window_text(), Not(HasSubstr("region")));
  press(Key::escape);
  click("units");
  command("define");
  EXPECT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), HasSubstr("units"));
}

}  // namespace
}  // namespace vyx::test
