// Quoting, the balanced tree, and output tables, through the routines that the image exports.
#include "host/store/output_tables.h"

#include <numeric>
#include <random>

#include "classlib/frame/output/quoting.h"
#include "classlib/frame/output/search_tree.h"
#include "classlib/frame/output/tables.h"
#include "tests/support/document_fixture.h"

namespace vyx::test {
namespace {

using classlib::QuoteMode;
using classlib::SearchNode;
using host::TableCell;
using host::TableColumn;
using ::testing::ElementsAre;
using Quoting = DocumentTest;

// Checks text quoting, a balanced search tree and the building of output tables through their
// exported routines. Quoting works in place in a buffer, the tree links nodes that the caller
// owns, and the table routines fill a table whose contents are read back directly. The routines
// report failure through a return value such as -1, 1 or null, some with a line in the log, so
// several tests read the log as well. The tests on running out of memory repeat a whole sequence
// with allocations failing.
TEST_F(Quoting, EachModeFillsExactlyItsRoomAndRefusesLess) {
  const struct {
    std::string text;
    QuoteMode mode;
    // How many leading characters go inside the quotes, with 0 for the whole text. The rest
    // follows the closing quote and its suffix, so 3 turns a b#2 into 'a b'n#2.
    int inner;
    std::string expected;
  } cases[] = {
      {"a'b", QuoteMode::text, 0, "'a''b'"},
      {"ab", QuoteMode::name_literal, 2, "'ab'n"},
      {"a b#2", QuoteMode::name_literal, 3, "'a b'n#2"},
      {"", QuoteMode::text, 0, "''"},
      {"(a\"')", QuoteMode::macro_text, 0, "\"(a\"\"')\""},
      {"&a(\"%)", QuoteMode::macro_text, 0, "%nrstr(\"&a%(\"\"%%%)\")"},
      {"a&b", QuoteMode::macro_text, 1, "\"a\"&b"},
  };
  // In macro text a quote is doubled, and an & or % within the quoted part brings in %nrstr, where
  // parentheses and percent signs get a % in front. With an inner length of 1 the & in a&b stays
  // outside, so plain quotes do.
  for (const auto& [text, mode, inner, expected] : cases) {
    for (const std::size_t size : {expected.size(), expected.size() - 1}) {
      std::vector<char> room(size);
      // The text is quoted where it lies, so the buffer holds the input first and the result
      // afterwards.
      text.copy(room.data(), size);
      const int length = EXPORTED(quote_me)(room, static_cast<int>(text.size()), mode, inner);
      // A buffer one character short must give -1 and still hold the text as it was.
      const std::string& result = size == expected.size() ? expected : text;
      EXPECT_EQ(length, size == expected.size() ? std::ssize(expected) : -1) << text;
      EXPECT_EQ(std::string(room.data(), result.size()), result);
    }
  }
}

class SearchTree : public DocumentTest {
 protected:
  // The links must come first: walk casts a pointer to them back to the whole node.
  struct Node {
    SearchNode head;
    std::uint32_t key;
  };
  // Tells the tree routines how far the key lies from the start of a node, as they know nothing of
  // this type.
  static constexpr std::size_t kOffset = offsetof(Node, key);

  /// The height of a tree, whose balances must be true and whose keys are listed in order.
  static int walk(const SearchNode* node, std::vector<std::uint32_t>& keys) {
    if (!node) return 0;
    const int left = walk(node->left, keys);
    keys.push_back(reinterpret_cast<const Node*>(node)->key);
    const int right = walk(node->right, keys);
    // A balance is the height on the right less that on the left, so a lone left child gives -1.
    EXPECT_EQ(node->balance, right - left);
    EXPECT_LE(std::abs(right - left), 1);
    return 1 + std::max(left, right);
  }

  SearchNode* root = nullptr;
};

TEST_F(SearchTree, StaysBalancedAndInOrderHoweverItIsFilled) {
  std::vector<std::uint32_t> rising(500);
  // The keys run from 0x7FFFFF00 to 0x800000F3. Compared as signed numbers, the upper ones would
  // sort before the lower ones.
  std::iota(rising.begin(), rising.end(), 0x7FFFFF00u);  // across the sign bit
  auto shuffled = rising;
  std::ranges::shuffle(shuffled, std::mt19937{7});
  for (const auto& order : {rising, {rising.rbegin(), rising.rend()}, shuffled}) {
    root = nullptr;
    std::vector<Node> nodes;
    // All nodes are in the vector before the first is linked. The tree keeps their addresses,
    // which a growing vector would change.
    for (const std::uint32_t key : order) nodes.push_back({{}, key});
    for (Node& node : nodes) ASSERT_EQ(EXPORTED(yembdf)(&root, &node.head, 0, kOffset), &node.head);

    // A key that is already there gives back the node that has it, and the twin is not linked; the
    // final walk would otherwise find 501 keys.
    Node twin{{}, order[17]}, stranger{{}, 3};
    EXPECT_EQ(EXPORTED(yembdf)(&root, &twin.head, 0, kOffset), &nodes[17].head);
    EXPECT_EQ(EXPORTED(yemfdf)(root, &twin.head, 0, kOffset), &nodes[17].head);
    EXPECT_EQ(EXPORTED(yemfdf)(root, &stranger.head, 0, kOffset), nullptr);
    std::vector<std::uint32_t> keys;
    walk(root, keys);
    EXPECT_EQ(keys, rising);
  }
}

TEST_F(SearchTree, AKeyWithALengthIsComparedByItsBytesAndADisorderedTreeIsReported) {
  Node a{{}, 0x0102}, b{{}, 0x0201}, c{{}, 0x0303};  // the low byte comes first
  for (Node* node : {&a, &b}) EXPORTED(yembdf)(&root, &node->head, 2, kOffset);
  // As bytes, 0x0201 is 01 02 and sorts before 02 01, so b goes to the left although its number is
  // greater.
  EXPECT_EQ(root->left, &b.head);
  // The true balance is -1. The next key, 03 03, belongs on the right, so the false 1 makes that
  // side seem too heavy and the rebuilding finds no order that fits.
  root->balance = 1;
  EXPECT_EQ(EXPORTED(yembdf)(&root, &c.head, 2, kOffset), nullptr);
  EXPECT_EQ(take_log(), "error: ztrebld: invalid compare\n");
  EXPECT_EQ(EXPORTED(yembdf2)(), 0);
}

class Tables : public DocumentTest {
 protected:
  OutputTable table_with(std::span<const classlib::ColumnDescriptor> columns) {
    // The routine returns a bare handle that is null on failure, so the reason can be learnt from
    // the log alone.
    return OutputTable{EXPORTED(yemtab)({"Tests", "Test results", columns}, manager())};
  }

  static const host::TableContents& contents(OutputTable table) {
    return *must(table.get<host::TableContents*>(Attr::contents));
  }

  static constexpr classlib::ColumnDescriptor kColumns[] = {
      {"Name", "Test", 'l'}, {"DF", "Degrees", 'd'}, {"Prob", "Pr", 'p'}};
};

TEST_F(Tables, ATableGetsItsColumnsAndRows) {
  const OutputTable table = table_with(kColumns);
  // The row is made before the last three columns, yet it takes cells for all six.
  const OutputRow row = must(table.new_row());
  EXPECT_EQ(EXPORTED(yeminsc)(table, "Note", "Remark", 'c', nullptr), 0);
  EXPECT_EQ(EXPORTED(yeminsc)(table, "Adj", "", 'p', nullptr), 0);
  EXPECT_EQ(EXPORTED(yeminsc)(table, "F", "", 's', nullptr), 0);
  EXPECT_EQ(contents(table).name + ": " + contents(table).label, "Tests: Test results");
  using enum OutputType;
  // The letter of a column settles its type, width, decimals and format: p gives a real of width 6
  // with PVALUE, s a real of width 5 with 2 decimals.
  EXPECT_THAT(contents(table).columns,
              ElementsAre(TableColumn{"Name", "Test", text, 30, 0, -256},
                          TableColumn{"DF", "Degrees", integer, 3},
                          TableColumn{"Prob", "Pr", real, 6, 0, 0, "PVALUE"},
                          TableColumn{"Note", "Remark", text, 9, 0, -32},
                          TableColumn{"Adj", "", real, 6, 0, 0, "PVALUE"},
                          TableColumn{"F", "", real, 5, 2}));

  const std::string lengthy(300, 'x');
  const std::int64_t big = std::int64_t{1} << 40;
  const std::int32_t small = -4;
  const double chance = 0.25;
  // Values travel as untyped pointers, so the letter must match what is pointed at: d reads 64
  // bits, i reads 32. Of the 300 characters, l keeps all and s keeps 256.
  const std::pair<const void*, char> cells[] = {{lengthy.c_str(), 'l'}, {&big, 'd'},
                                                {&chance, 'p'},         {lengthy.c_str(), 's'},
                                                {&chance, 'n'},         {&small, 'i'}};
  int column = 0;
  for (const auto& [value, kind] : cells)
    EXPECT_EQ(EXPORTED(yemaddf)(row, ++column, value, kind), 0);
  EXPECT_THAT(contents(table).rows,
              ElementsAre(ElementsAre(TableCell{lengthy}, TableCell{big},
                                      TableCell{0.25, "PNAME6."}, TableCell{lengthy.substr(44)},
                                      TableCell{0.25, "BEST8."}, TableCell{-4})));
  EXPECT_EQ(take_log(), "");
}

TEST_F(Tables, FailuresAreLoggedAndLeaveNothing) {
  const OutputRow row = must(table_with(kColumns).new_row());
  const double value = 1;
  EXPECT_EQ(EXPORTED(yemaddf)(row, 1, &value, 'q'), 1);
  // The table has three columns and cells count from 1, so 4 is the first position out of range.
  EXPECT_EQ(EXPORTED(yemaddf)(row, 4, &value, 'n'), 1);
  const classlib::ColumnDescriptor unknown[] = {{"A", "", '?'}};
  EXPECT_FALSE(table_with(unknown));
  EXPECT_EQ(take_log(),
            "error: yemaddfact: unknown format q\nerror: There is no item at that position.\n"
            "error: An argument is outside its range.\n");

  const char* format = "old";
  int decimals = 5, width = 7;
  OutputType type = OutputType::text;
  EXPORTED(get_format)('?', &format, &decimals, &type, &width);
  // An unknown letter clears the format and the decimals but leaves the width at 7.
  EXPECT_EQ(std::tuple(format, decimals, type, width), std::tuple(nullptr, 0, OutputType::text, 7));

  fail_each_allocation([&] {
    const Owned table{table_with(kColumns)};
    // A null table carries no status, so the failure is named here.
    return table ? table.new_row().status : Status::no_memory;
  });
}

TEST_F(Tables, MatricesAndVectorsBecomeTables) {
  const double data[] = {1, 2, 3, 4, 5, 6};
  const char* plain[] = {"a", "b", "c"};
  const OutputText* texts[] = {yemtxt("a"), yemtxt("b"), yemtxt("c")};
  const classlib::MatrixNames names{"M", "Matrix", "Some numbers"};
  const OutputTable first = table_with({}), second = table_with({}), vector = table_with({});
  // The values are taken row by row, so the second row is 4, 5, 6, with its name b in a column
  // ahead of them. yemmat takes its names as output texts, yemmatv as plain strings.
  EXPECT_EQ(EXPORTED(yemmat)(first, names, data, {2, 3}, {texts, texts}), 0);
  EXPECT_EQ(EXPORTED(yemmatv)(second, names, data, {2, 3}, {plain, plain}), 0);
  for (const OutputTable table : {first, second}) {
    EXPECT_EQ(contents(table).label, "Some numbers");
    EXPECT_EQ(contents(table).columns.back(), (TableColumn{"M3", "c", OutputType::real, 12, 89}));
    EXPECT_THAT(contents(table).rows.at(1),
                ElementsAre(TableCell{"b"}, TableCell{4.0}, TableCell{5.0}, TableCell{6.0}));
  }
  // A vector fills a single row, one column to a value. A second one for the same table is
  // refused.
  EXPECT_EQ(EXPORTED(yemvec)(vector, names, data, 2, texts), 0);
  EXPECT_THAT(contents(vector).rows, ElementsAre(ElementsAre(TableCell{1.0}, TableCell{2.0})));
  EXPECT_EQ(EXPORTED(yemvec)(vector, names, data, 2, texts), 1);
}

TEST_F(Tables, AKeyIsLookedForUpTheChainOfParents) {
  const OutputSymbols top = must(manager().make<OutputSymbols>());
  const OutputSymbols middle = must(manager().make<OutputSymbols>()), table = table_with({});
  int value = 0;
  // The last argument of yemadvl tells whether the value is an Item to be stored or a bare
  // pointer. Both forms are used to link a parent, so the climb from table to middle to top passes
  // through each.
  Item parent{.count = 1, .data = top.raw()};
  EXPECT_EQ(EXPORTED(yemadvl)(top, yemtxt("n"), &value, false), 0);
  EXPECT_EQ(EXPORTED(yemadvl)(middle, yemtxt("^P_S_T^"), &parent, true), 0);
  EXPECT_EQ(EXPORTED(yemadvl)(table, yemtxt("^P_S_T^"), middle.raw(), false), 0);
  must(middle.add(yemtxt("flag"), {.type = Type::flag, .count = 7}));

  const auto find = [&](const char* key, bool climb) {
    return EXPORTED(yemscvl)(nullptr, table, yemtxt(key), climb);
  };
  EXPECT_EQ(find("n", true), reinterpret_cast<std::intptr_t>(&value));
  // A flag gives its count, while the other kind of value gives its pointer as a number. A missing
  // key gives 0 and logs nothing.
  EXPECT_EQ(find("flag", true), 7);
  EXPECT_EQ(find("n", false), 0);
  EXPECT_EQ(find("other", true), 0);
  EXPECT_EQ(take_log(), "");
}

}  // namespace
}  // namespace vyx::test
