// Crossing the COLUMN structure into stacks, counting and walking them, and their variables.
#include <cstring>
#include <map>
#include <sstream>

#include "hostif/class_variable.h"
#include "hostif/symbol.h"
#include "tests/support/report_fixture.h"

namespace vyx::test {
namespace {

class StackTest : public ReportTest {
 protected:
  /// Items are set apart by blanks. "*x" is stacked below what stands before it, "-x" is
  /// contracted, and a name that ends in a digit is an ACROSS column with that many values.
  DefinitionList columns(const std::string& items) {
    const auto list = must(manager().make<DefinitionList>());
    std::istringstream words{items};
    for (std::string word; words >> word;) {
      const std::string name = word.substr(word.find_first_not_of("*-"));
      const bool across = std::isdigit(name.back());
      const Usage usage = name == "(" || name == ")" ? Usage::bracket
                          : across                   ? Usage::across
                                                     : Usage::display;
      const auto column = must(manager().make<Definition>(
          named(Attr::name, std::string_view{name}), named(Attr::usage, usage),
          named(Attr::mark, word[0] == '*' ? Mark::below : Mark::beside),
          named(Attr::contracted, word[0] == '-')));
      if (across) {
        must(column.set_id_number(static_cast<int>(classes.size())));
        must(column.set_class_index(static_cast<std::int64_t>(classes.size())));
        must(column.set_value_count(name.back() - '0'));
        classes.push_back({.value_count = name.back() - '0'});
      }
      must(list.add(column));
      by_name[name] = column;
    }
    return list;
  }

  Result<StackList> generate(DefinitionList list, ExpressionTree into) {
    return StackList::generate(TRY(manager().find_class(StackList::kClass)), list, into, 0,
                               too_deep);
  }
  StackList cross(const std::string& items) { return must(generate(columns(items), tree)); }

  static std::string names_of(Stack stack) {
    std::string names;
    for (const TreeNode* node : must(stack.elements())) names += must(node->payload.name());
    return names;
  }

  static std::string names_of(StackList stacks) {
    std::string names;
    for (const Stack stack : must(stacks.items())) names += names_of(stack) + ' ';
    return std::string{trimmed(names)};
  }

  ExpressionTree tree = must(manager().make<ExpressionTree>());
  std::map<std::string, Definition> by_name;
  std::vector<ClassVariable> classes;
  bool too_deep = false;
};

TEST_F(StackTest, EveryChoiceOfOneItemFromEachGroupIsAStack) {
  const std::tuple<std::string, std::string, int> cases[] = {
      {"a b c", "a b c", 3},
      {"a3 *( b c )", "a3b a3c", 6},
      {"( a2 b3 ) *c", "a2c b3c", 5},
      {"( ( a2 b3 ) *( c d ) )", "a2c a2d b3c b3d", 10},
      {"( x a3 *( b c ) y )", "x a3b a3c y", 8},
      {"a2 *( ( b c ) d )", "a2b a2c a2d", 6},
      {"a2 *( b3 ) *( c d ) *( e )", "a2b3ce a2b3de", 12},
      {"( a b ) *( c d ) *( e f )", "ace acf ade adf bce bcf bde bdf", 8},
      {"-a ( -b ( ) ) c -d ( e )", "c e", 2},
      {") a", "a", 1}};
  for (const auto& [items, expected, count] : cases) {
    const StackList stacks = cross(items);
    EXPECT_EQ(names_of(stacks), expected) << items;
    must(stacks.ncol());
    EXPECT_EQ(must(tree.root())->columns, count) << items;
    EXPECT_TRUE(must(stacks.fetch(-1)).matches_number(must(stacks.num_items())));
  }
  EXPECT_EQ(names_of(cross("a *b")), "a b") << "a comma needs its brackets";
  EXPECT_FALSE(must(cross("-a").start_traversal()));
}

TEST_F(StackTest, ACrossingThatIsTooDeepIsReportedAndTheEarlierOnesKept) {
  std::string items = "x";
  for (int depth = 0; depth < 10; ++depth) items += " (";
  EXPECT_EQ(names_of(cross(items + " y")), "x y");
  EXPECT_FALSE(too_deep);
  EXPECT_EQ(names_of(cross(items + " ( y")), "x");
  EXPECT_TRUE(too_deep);
  EXPECT_THAT(take_log(), testing::HasSubstr("too deeply: more than 10 levels.\n"));
}

TEST_F(StackTest, TheTreeAndItsStacksGoWithoutATrace) {
  const DefinitionList list = columns("( a b ) *( c d )");
  fail_each_allocation([&] {
    Owned own_tree{TRY(manager().make<ExpressionTree>())};
    const StackList stacks = TRY(generate(list, own_tree));
    const Status cleared = own_tree.clear(stacks);
    TRY(stacks.destroy_with_items());
    return cleared;
  });
}

TEST_F(StackTest, ATraversalRepeatsWhatStandsUnderAnAcrossColumn) {
  const StackList stacks = cross("x a2 *( b c ) y");
  std::int64_t used = 0;
  CrossNode record{.positions = &used};
  std::string walk;
  for (Stack stack = must(stacks.start_traversal()); stack;
       stack = must(stacks.incr(&record, classes.data()))) {
    walk += names_of(stack) + ' ';
    if (names_of(stack) == "a2c") ++used;
  }
  EXPECT_EQ(walk, "x a2b a2c a2b a2c y ");

  must(by_name["a2"].set_class_index(-1));
  const Stack last_under_across = must(stacks.item_at(3));
  record.positions = nullptr;
  must(last_under_across.another_across(&record));  // must not look up position -1
}

TEST_F(StackTest, AVariableIsNamedForItsColumnAndStatistic) {
  const auto name_of = [&](std::string_view alias, Statistic statistic, bool no_alias) {
    const Stack stack = must(cross("sales").item_at(1));
    const Definition column = by_name["sales"];
    must(column.set_alias(alias));
    must(stack.create_symbol_name(column, column, statistic, no_alias));
    EXPECT_EQ(must(stack.symbol_length()), 8);
    return must(stack.symbol_name());
  };
  EXPECT_EQ(name_of("sales", Statistic::sum, false), "sales.SUM");
  EXPECT_EQ(name_of("total", Statistic::sum, false), "total");
  EXPECT_EQ(name_of("total", Statistic::mean, true), "sales.MEAN");
  EXPECT_EQ(name_of("total", Statistic::none, false), "total");
}

TEST_F(StackTest, ValuesMoveBetweenRowAndVariablesWithinTheShorterLength) {
  const StackList stacks = cross("text number");
  char text[3];
  double number = 0;
  Symbol symbols[] = {{.type = SymbolType::character, .length = sizeof text, .value = text},
                      {.type = SymbolType::numeric, .length = sizeof number, .value = &number}};
  for (const int index : {0, 1}) {
    const Stack stack = must(stacks.item_at(index + 1));
    const Definition column = must(stack.elements())[0]->payload;
    must(stack.create_symbol_name(column, column, Statistic::none, false));
    must(stack.set_symbol(&symbols[index]));
    must(stack.set_column_number(index + 1));
  }
  struct {
    double number;
    char text[6];
  } row{kEmptyCell, "north"};
  auto* bytes = reinterpret_cast<std::byte*>(&row);
  ColumnRecord first{.number = 1, .kind = CellKind::text, .offset = 8, .length = 5};
  ColumnRecord second{.previous = &first, .number = 2};
  first.next = &second;

  must(stacks.set_symbol_values({}, &first, bytes, -1));
  EXPECT_EQ(symbols[0].text(), "nor");
  EXPECT_EQ(number, -1);
  must(stacks.get_symbol_values(&first, bytes, &first));
  EXPECT_STREQ(row.text, "nor  ");
  EXPECT_EQ(row.number, kEmptyCell) << "a cell without a value stays so";

  row.number = 7;
  const ColumnRecord computing{.number = 1, .kind = CellKind::computed};
  must(stacks.get_symbol_values(&first, bytes, &computing));
  EXPECT_EQ(row.number, 7) << "a computed column changes nothing to its right";
  must(stacks.get_symbol_values(&first, bytes, &first));
  EXPECT_EQ(row.number, -1);
}

TEST_F(StackTest, CrossNodesAreFoundThroughTheStacksIndexes) {
  const StackList stacks = cross("a b c");
  const std::uint8_t marked[] = {0, 1};
  CrossNode third{.index = 2, .first_width = 9};
  CrossNode second{
      .next = &third, .index = 1, .pending = true, .second_width = 4, .markers = marked};
  CrossNode first{.next = &second};
  must(must(stacks.item_at(3)).set_cross_index(2));

  CrossNode* following = nullptr;
  must(stacks.set_to_displayvar_crossnode(1, 2, &second, &first, following));
  EXPECT_EQ(must(must(stacks.item_at(2)).cross_index()), 1);
  EXPECT_EQ(following, &second) << "one link fewer than the third stack's index";

  DisplayNode found;
  must(stacks.get_displayvar_node(
      {.stack_count = 3, .marker = 2, .own = &first, .cross_nodes = &first}, found));
  EXPECT_EQ(found.widest, &third);
  EXPECT_EQ(found.second_width, 4);
  EXPECT_EQ(found.marked, &second);

  must(must(stacks.item_at(3)).set_load_group(5));
  must(stacks.set_loadmatching(&first, 4));
  EXPECT_TRUE(first.load_mark && second.load_mark && !third.load_mark);
}

}  // namespace
}  // namespace vyx::test
