// The definition list: the shape of the COLUMN statement, and the work on all its columns.
#include "tests/support/column_fixture.h"

namespace vyx::test {
namespace {

using ::testing::HasSubstr;

// The tests describe a column list as a line of words, build it with shaped, act on it, and
// compare what shape_of gives back with the words expected. In that notation a comma puts an item
// below the one before it, an equals sign gives an alias, and brackets are items of the list
// themselves, so they count in the positions that item_at takes, which start at 1. Where a call
// has to fail, its status is compared instead of being passed through must. Messages and error
// flags are read back through the log and the block that the fixture shares with the columns.
class DefinitionListTest : public ColumnTest {};

// Right of a column that heads a stack means right of the whole stack: n placed right of a in "a
// ,( b c ) d" lands behind the closing bracket. An anchor that itself stands below something is
// bracketed first, so that n can leave the stack: "a ,b c" becomes "a ,( b ) n c". Placement
// within_stack does the reverse and brackets n together with the anchor, so that both share what
// is below them.
TEST_F(DefinitionListTest, ANewColumnIsPlacedAgainstItsAnchor) {
  const struct {
    std::string before;
    int anchor;
    Placement placement;
    std::string after;
  } cases[] = {{"a b", 1, Placement::right, "a n b"},
               {"a b", 2, Placement::after, "a b n"},
               {"a ,( b c ) d", 1, Placement::right, "a ,( b c ) n d"},
               {"a ,( b c ) d", 3, Placement::right, "a ,( b n c ) d"},
               {"( a b ) c", 1, Placement::right, "( a b ) n c"},
               {"a ,b c", 2, Placement::right, "a ,( b ) n c"},
               {"a ,( b c ) d", 2, Placement::right, "a ,( ( b c ) ) n d"},
               {"a b", 2, Placement::left, "a n b"},
               {"a b", 1, Placement::below, "a ,( n ) b"},
               {"a ,( b )", 1, Placement::below, "a ,( n ,( b ) )"},
               {"( a ) b", 2, Placement::above, "( n ,( a ) ) b"},
               {"( a b ) c", 1, Placement::above, "n ,( ( a b ) ) c"},
               {"a b", 1, Placement::within_stack, "a n b"},
               {"a b", 2, Placement::within_stack, "a b n"},
               {"a ,( b )", 1, Placement::within_stack, "( a n ) ,( b )"},
               {"a ,b ,c", 2, Placement::within_stack, "a ,( b n ) ,c"},
               {"a", 1, Placement{99}, "a"}};
  for (const auto& [before, anchor, placement, after] : cases) {
    const DefinitionList columns = shaped(before);
    // The unknown placement 99 gives back a column too, although the list stays "a". The result
    // alone therefore does not tell that the list has grown; the shape does.
    EXPECT_TRUE(must(columns.add_new("n", named(Attr::placement, placement),
                                     named(Attr::index, must(columns.item_at(anchor))))));
    EXPECT_EQ(shape_of(columns), after) << before;
  }
}

TEST_F(DefinitionListTest, WithoutAnAnchorAColumnFollowsTheLastOneAdded) {
  block.colour = Colour::pink;
  const DefinitionList columns = shaped("");
  // In an empty list there is nothing to be below. The call still succeeds and hands back an empty
  // Definition, so a caller has to test the value as well as the status.
  EXPECT_FALSE(must(columns.add_new("x", named(Attr::placement, Placement::below))));
  EXPECT_THAT(take_log(), HasSubstr("no column to place"));
  EXPECT_TRUE(block.logged_error);

  must(columns.add_new("c"));
  must(columns.add_new("a", named(Attr::placement, Placement::left), named(Attr::index, 1)));
  // An empty Definition as index counts as no anchor. The column added last is a, which went in to
  // the left of c, so b lands between them; appending at the end would give "a c b".
  const Definition b = must(columns.add_new("b", named(Attr::index, Definition{})));
  EXPECT_EQ(shape_of(columns), "a b c");
  EXPECT_EQ(must(b.usage()), Usage::not_given);
  // Colour and spacing come from the block. Pink was set there beforehand, so a colour that was
  // not taken over would show.
  EXPECT_EQ(must(b.colour()), Colour::pink);
  EXPECT_EQ(must(b.spacing()), block.spacing);
  // A number is checked against the list: it holds three columns, so 4 fails with a status, unlike
  // the missing anchor at the start.
  EXPECT_EQ(columns.add_new("x", named(Attr::index, 4)).status, Status::index_out_of_range);
}

// The range grows until its brackets pair up and no stack is cut. In "( a b ) c" the span from b
// to c, items 3 to 5, pulls in the opening bracket and gives "( ( a b ) c )". A span that exactly
// fills existing brackets, items 2 to 3 there, gets no second pair.
TEST_F(DefinitionListTest, ASpanCoversTheSmallestBalancedRange) {
  const struct {
    std::string before;
    int first, last;
    std::string after;
    int left_bracket;
  } cases[] = {{"a b c", 2, 2, "a ( b ) c", 2},
               {"a b ,( c ) d", 1, 2, "( a b ,( c ) ) d", 1},
               {"( a b ) c", 2, 3, "( a b ) c", 1},
               {"( a b ) c", 3, 5, "( ( a b ) c )", 1},
               {"a ( b c ) d", 1, 3, "( a ( b c ) ) d", 1},
               {"( a ) ( b )", 2, 5, "( ( a ) ( b ) )", 1},
               {"a ( ( b ) c ) d", 1, 3, "( a ( ( b ) c ) ) d", 1},
               {"a ,b c d", 2, 3, "a ,( ( b ) c ) d", 2}};
  for (const auto& [before, first, last, after, left_bracket] : cases) {
    const DefinitionList columns = shaped(before);
    // The end of the span is the first argument and its start the second.
    const Bounds range =
        must(columns.find_bounds(must(columns.item_at(last)), must(columns.item_at(first))));
    const Bounds brackets = must(columns.create_group(range));
    EXPECT_EQ(shape_of(columns), after) << before;
    // For a span that was already bracketed this is the old bracket, at position 1, so callers get
    // usable bounds whether or not a pair was added.
    EXPECT_EQ(must(columns.index_of(brackets.left)), left_bracket) << before;
    EXPECT_TRUE(brackets.right.is_right_bracket());
  }
}

TEST_F(DefinitionListTest, ARangeThatRunsBackwardsIsNoSpan) {
  const DefinitionList columns = shaped("a b");
  // With a as the end and b as the start, the search still succeeds but yields empty bounds and a
  // message. Only create_group turns them into a failing status.
  const Bounds none = must(columns.find_bounds(must(columns.item_at(1)), must(columns.item_at(2))));
  EXPECT_THAT(take_log(), HasSubstr("a stands before b"));
  EXPECT_TRUE(block.message_waiting);
  EXPECT_EQ(columns.create_group(none).status, Status::bad_argument);
}

// Brackets go once nothing is left inside them, also when nested: "( ( x ) ) b" shrinks to "b".
// What follows x takes over its position: in "a x ,( b )" the group moves up beside a, while in "a
// ,x ,b" b stays below a because x was below it.
TEST_F(DefinitionListTest, PruningTakesEmptiedBracketsAlong) {
  const std::pair<std::string, std::string> cases[] = {
      {"a x b", "a b"},     {"a ,( x ) b", "a b"},     {"( ( x ) ) b", "b"},
      {"( x a )", "( a )"}, {"a x ,( b )", "a ( b )"}, {"a ,x ,b", "a ,b"}};
  for (const auto& [before, after] : cases) {
    const std::size_t blocks = live_blocks();
    const DefinitionList columns = shaped(before);
    const Definition x = must(columns.find_by_name("x"));
    EXPECT_EQ(columns.prune(x, {}), Status::ok);
    EXPECT_EQ(shape_of(columns), after) << before;
    // Pruning only unlinks x, so the caller still has to destroy it. The emptied brackets are not
    // destroyed here, and the block count comes out even only if prune has freed them.
    must(x.destroy());
    must(columns.destroy_with_items());
    EXPECT_EQ(live_blocks(), blocks);
  }
}

TEST_F(DefinitionListTest, PruningUnlinksTheChainButSparesTheLastPrintedColumn) {
  const DefinitionList columns = shaped("a b");
  const Definition a = must(columns.item_at(1));
  const Definition b = must(columns.item_at(2));
  // The first and third nodes both stand for a, so one call has to unlink several nodes, including
  // the head.
  AddedItem nodes[3] = {{nullptr, &nodes[1], a.raw()},
                        {&nodes[0], &nodes[2], b.raw()},
                        {&nodes[1], nullptr, a.raw()}};
  AddedItem* chain = nodes;
  must(columns.prune(a, {}, chain));
  // The chain is passed by reference because its head may change. Here only the node of b remains,
  // with both links cleared.
  EXPECT_EQ(chain, &nodes[1]);
  EXPECT_FALSE(chain->previous || chain->next);

  // The refusal comes before anything is unlinked, so the chain is as it was.
  EXPECT_EQ(columns.prune(b, {}, chain), Status::last_printable);
  EXPECT_EQ(chain, &nodes[1]);
  EXPECT_EQ(columns.prune(a, {}), Status::not_found);
}

TEST_F(DefinitionListTest, PruningDeletesEveryBreakLineOfTheColumnUnlessToldNotTo) {
  const DefinitionList columns = shaped("a b c");
  const std::vector<Definition> all = must(columns.items());
  const auto lines = must(manager().make<BreakLineList>());
  for (const Definition owner : all) {
    for (const Location side : {Location::before, Location::after}) {
      must(lines.add(must(BreakLine::make(manager(), side, owner))));
    }
  }
  AddedItem* no_chain = nullptr;
  // Three columns with two lines each make six. This call deletes the two of the first column, and
  // the next one, with its last argument true, leaves those of the second, so four remain.
  must(columns.prune(all[0], lines));
  must(columns.prune(all[1], lines, no_chain, true));
  EXPECT_EQ(must(lines.count(Method::is_owned_by, all[0])), 0);
  EXPECT_EQ(must(lines.num_items()), 4);
}

// A stack below an across column does not help to make x shared, so "across ,( x ) x" with its
// single plain stack gives no marks. Once two plain stacks hold x, the one below the across column
// is marked as well, hence "SSS".
TEST_F(DefinitionListTest, AColumnInSeveralPlainStacksMarksThemAsShared) {
  const std::pair<std::string, std::string> cases[] = {{"x y", "--"},
                                                       {"x ,( a b ) y", "SS-"},
                                                       {"across ,( x ) x", "--"},
                                                       {"x x across ,( x )", "SSS"}};
  for (const auto& [words, expected] : cases) {
    const DefinitionList columns = shaped(words);
    // Two of the lists have no column named across; the failed search then gives an empty
    // Definition and the step is skipped.
    if (const Definition across = columns.find_by_name("across").ignore_failure()) {
      must(across.set_usage(Usage::across));
    }
    bool too_deep = false;
    const StackList stacks =
        must(StackList::generate(must(manager().find_class(StackList::kClass)), columns,
                                 must(manager().make<ExpressionTree>()), 0, too_deep));
    must(must(columns.find_by_name("x")).mark_stacks(stacks));
    std::string marks;
    for (const Stack stack : must(stacks.items())) marks += must(stack.shared()) ? 'S' : '-';
    EXPECT_EQ(marks, expected) << words;
  }
}

// The first column of a name keeps it, and later ones get the next _A number that is free. Names
// and aliases are compared without regard to case: in "_A1 _A1 _a2" the numbers 1 and 2 are taken
// by names, so the repeat becomes _A3. A column with an alias of its own is no repeat.
TEST_F(DefinitionListTest, RepeatedNamesGetAliasesThatNothingElseHas) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"( x ) ( X x=own ) y y", "( x ) ( X=_A1 x=own ) y y=_A2"},
      {"x x=_A1 x", "x x=_A1 x=_A2"},
      // The repeats of the name that comes first are served first.
      {"a b b a b", "a b b=_A2 a=_A1 b=_A3"},
      {"_A1 _A1 _a2", "_A1 _A1=_A3 _a2"}};
  for (const auto& [before, after] : cases) {
    const DefinitionList columns = shaped(before);
    must(columns.add_aliases());
    EXPECT_EQ(shape_of(columns), after);
  }
  const DefinitionList columns = shaped("x=_A1 x=own x=_Apple");
  // The alias _Apple goes as well, so no digits are needed after the _A for an alias to be
  // removed; "own" stays.
  must(columns.remove_aliases());
  EXPECT_EQ(shape_of(columns), "x x=own x");
}

TEST_F(DefinitionListTest, FindsColumnsByNameAndInACopy) {
  const DefinitionList columns = shaped("Age x age=years");
  EXPECT_EQ(must(columns.find_by_name("AGE ")), must(columns.item_at(1)));
  // With false the case has to match, which passes over Age. The third column is found by its name
  // although its alias is years.
  EXPECT_EQ(must(columns.find_by_name("age", false)), must(columns.item_at(3)));
  EXPECT_EQ(must(columns.find_by_name("AGE", true, 2)), must(columns.item_at(3)));
  // The last argument is the position where the search begins. One past the end is simply a search
  // without a find, not an index error.
  EXPECT_EQ(columns.find_by_name("age", true, 4).status, Status::not_found);

  fail_each_allocation([&] { return TRY(columns.copy(&report)).destroy_with_items(); });
  const DefinitionList copied = must(columns.copy(&report));
  const Definition years = must(columns.item_at(3));
  EXPECT_EQ(must(copied.find_matching(years)), must(copied.item_at(3)));
  must(years.set_usage(Usage::group));
  // A match needs more than the same name: after the change of usage the copy no longer has an
  // equal column.
  EXPECT_EQ(copied.find_matching(years).status, Status::not_found);
}

// The column y has the alias z, so the definition of y changes nothing, yet it brings no warning
// because a column of that name exists. The definition of x reaches both x and X, which makes two
// group columns.
TEST_F(DefinitionListTest, MergeGoesByAliasAndWarnsOfUnknownNames) {
  const DefinitionList columns = shaped("x X y=z");
  must(columns.merge(list_of(
      {column("nowhere", Usage::order), column("y", Usage::order), column("x", Usage::group)})));
  EXPECT_EQ(take_log(), "warning: nowhere is defined but is not a column of the report.\n");
  EXPECT_EQ(must(columns.count(Method::matches_use, Usage::group)), 2);
  EXPECT_EQ(must(columns.count(Method::matches_use, Usage::order)), 0);
}

TEST_F(DefinitionListTest, ListsTheColumnStatementAndNumbersItsHeaders) {
  EXPECT_EQ(listing(shaped(""), Method::list_column), "COLUMN ;\n \n");

  // The alias A differs from a only in case and is not listed. The alias it's is no plain name, so
  // it appears as a quoted literal with its quote doubled. Of the two header texts only the
  // bracket's belongs in this statement.
  const DefinitionList columns = shaped("a=A ,b=it's ( c d )");
  must(must(columns.item_at(1)).add_text("of the DEFINE statement"));
  const Definition bracket = must(columns.item_at(3));
  must(bracket.add_text("\"Sold\""));
  EXPECT_EQ(listing(columns, Method::list_column),
            "COLUMN  a,b='it''s'n (\"\"\"Sold\"\"\"  c d );\n \n");

  // The counter holds the last number used: from 10, the header of a gets 11 and that of the
  // bracket 12.
  int counter = 10;
  must(columns.enumerate_headers(counter));
  EXPECT_EQ(counter, 12);
  EXPECT_EQ(must(must(must(bracket.headers()).item_at(1)).sequence()), 12);
}

}  // namespace
}  // namespace vyx::test
