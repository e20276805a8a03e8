// Column definitions: names, predicates, header texts, copying, merging and listing.
#include "hostif/report_box.h"
#include "tests/support/column_fixture.h"

namespace vyx::test {
namespace {

// Single column definitions are created, changed and then judged by their attributes, exported
// header texts or listed statements. Most tests start from column, or from furnished where a
// column has to own headers, a style and source code. Ownership is the common thread: after a
// copy, repro or merge the headers must point to the column that now holds them. Tests that count
// live blocks put their columns in an inner scope or destroy them by hand, so that the second
// count sees all of them gone.
class DefinitionTest : public ColumnTest {
 protected:
  /// A column that owns one of everything.
  Definition furnished(std::string_view name) {
    const Definition made =
        column(name, Usage::analysis, named(Attr::statistic, Statistic::mean),
               named(Attr::format, "COMMA9."), named(Attr::weight, "w"),
               named(Attr::weight_given, true), named(Attr::spacing, 1), named(Attr::width, 9));
    must(made.set_header_style(must(manager().make<Style>(named(Attr::name, "bold")))));
    must(made.add_text("first"));
    must(made.add_text("second"));
    must(made.add_code("x = 1;"));
    return made;
  }

  static std::string texts_of(Definition column, std::size_t capacity = 80) {
    std::vector<char> buffer(capacity);
    const int length = must(column.export_headers(buffer, '*'));
    // Only the reported length is taken, so a wrong length shows up as a wrong text.
    return {buffer.begin(), buffer.begin() + length};
  }

  static Header first_header(Definition column) { return must(must(column.headers()).item_at(1)); }
};

// The alias is compared with the new name, ignoring case. It equals AGE and takes on that
// spelling, but the next name is different and leaves it alone, although alias and old name were
// equal.
TEST_F(DefinitionTest, TheAliasFollowsOnlyANameThatItEquals) {
  const Definition subject = column("age", Usage::display);
  must(subject.set_name("AGE"));
  EXPECT_EQ(must(subject.alias()), "AGE");

  const std::string long_name = "a b" + std::string(100, 'c');
  must(subject.set_name(long_name));
  EXPECT_EQ(must(subject.name()), long_name);
  EXPECT_EQ(must(subject.alias()), "AGE");
  // The blank makes the name a literal. The alias has a flag of its own, which changes only when
  // the name is copied into it. A bracket is no literal, although it is no plain name either.
  EXPECT_TRUE(must(subject.name_literal()));
  EXPECT_FALSE(must(subject.alias_literal()));

  must(subject.set_alias_from_name());
  EXPECT_TRUE(must(subject.alias_literal()));
  EXPECT_FALSE(must(column("(", Usage::bracket).name_literal()));
}

// Case and trailing blanks do not make an alias, so "X  " is none for x. Digits alone must stand
// between _c and the last underscore for a column number: _c12_ is one, _C_ and _C1x_ are not.
// Those two and _A1 count as aliases, but not as ones of the column's own.
TEST_F(DefinitionTest, AliasesAreToldApartByTheirForm) {
  const struct {
    const char* alias;
    bool aliased, own, column_number;
  } cases[] = {{"X  ", false, false, false},  {"y", true, true, false},
               {"_c12_", true, false, true},  {"_C_", true, false, false},
               {"_C1x_", true, false, false}, {"_A1", true, false, false}};
  for (const auto& [alias, aliased, own, column_number] : cases) {
    const Definition subject = column("x", Usage::display, named(Attr::alias, alias));
    EXPECT_EQ(subject.is_aliased(), aliased) << alias;
    EXPECT_EQ(subject.has_alias(), own) << alias;
    EXPECT_EQ(subject.has_colnum_alias(), column_number) << alias;
  }
}

TEST_F(DefinitionTest, PredicatesPickTheirUsages) {
  const DefinitionList all =
      list_of({column("a", Usage::analysis), column("s", Usage::statistic),
               column("x", Usage::across), column("d", Usage::display, named(Attr::noprint, true)),
               column("g", Usage::group, named(Attr::contracted, true)),
               column("o", Usage::order, named(Attr::error, true)), column("(", Usage::bracket)});
  // The column o is in neither is_classlike nor is_not_classlike, so one is not the negation of
  // the other. Printable and visible differ as well: d, with noprint, is visible only, and the
  // statistic s is printable only.
  const std::pair<Method, std::string_view> cases[] = {
      {Method::is_order_or_group, "g o"},      {Method::is_classlike, "g"},
      {Method::is_not_classlike, "a s x d ("}, {Method::is_class_definition, "x o"},
      {Method::is_printable, "a s x g o"},     {Method::is_visible, "a x d g o"},
      {Method::is_left_bracket, "("},          {Method::is_right_bracket, ""}};
  for (const auto& [predicate, names] : cases) {
    EXPECT_EQ(shape_of(must(all.select_from(predicate)).as<DefinitionList>()), names);
  }
}

TEST_F(DefinitionTest, ACopyOutlivesItsOriginalAndLeaksNothing) {
  const std::size_t before = live_blocks();
  const Definition original = furnished("sales");
  const std::string statements = listing(original, Method::list);
  fail_each_allocation([&] { return TRY(original.copy()).destroy(); });

  const Definition copied = must(original.copy());
  must(original.destroy());
  EXPECT_EQ(listing(copied, Method::list), statements);
  // A header points back to its column, so the copied headers have to be given the copy as owner;
  // the original is already destroyed here.
  EXPECT_EQ(must(first_header(copied).owner()), copied);
  EXPECT_EQ(must(must(copied.header_style()).name()), "bold");
  EXPECT_EQ(source_text(must(must(copied.source()).item_at(1))), "x = 1;");
  must(copied.destroy());
  EXPECT_EQ(live_blocks(), before);
  // The table of statistic names belongs to the block, and destroying columns that use it must
  // leave it whole.
  EXPECT_EQ(must(block.statistic_names.name(Statistic::mean)), "MEAN");
}

// The call goes from the source to the target. The target gives up its own style, header and
// source, takes over the rest including the alias, and keeps only its name, the name's literal
// flag and its mark.
TEST_F(DefinitionTest, ReproMovesHeadersAndSourceButNotTheNameOrMark) {
  const std::size_t before = live_blocks();
  {
    const Owned from{furnished("old name")};
    const Owned to{column("new", Usage::display, named(Attr::mark, Mark::below))};
    must(to.set_column_style(must(manager().make<Style>())));
    must(to.add_text("dropped"));
    must(to.add_code("dropped;"));
    // The handle is taken before the move, to show later that the very same header has changed
    // owner rather than been copied.
    const Header moved = first_header(from);
    must(from.repro(to));

    EXPECT_EQ(must(to.name()), "new");
    EXPECT_FALSE(must(to.name_literal()));
    EXPECT_EQ(must(to.alias()), "old name");
    EXPECT_EQ(must(to.mark()), Mark::below);
    EXPECT_EQ(must(to.weight()), "w");
    EXPECT_EQ(texts_of(to), "first*second");
    EXPECT_EQ(must(moved.owner()), to.handle());
    EXPECT_TRUE(to.has_code());
    EXPECT_FALSE(from.has_code() || from.has_headers());
  }
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(DefinitionTest, MergeReplacesOptionsHeadersAndSource) {
  const std::size_t before = live_blocks();
  {
    const Owned subject{column("n", Usage::statistic, named(Attr::statistic, Statistic::n))};
    const Owned define{furnished("other")};
    must(define.set_usage(Usage::not_given));
    must(subject.merge(define));
    // The second merge shows that the definition still has its headers and source after the first,
    // and that they replace the earlier ones instead of adding to them.
    must(subject.merge(define));
    // The definition gives no usage, so the column keeps its own, and with it the statistic n
    // instead of the definition's mean.
    EXPECT_EQ(must(subject.usage()), Usage::statistic);
    EXPECT_EQ(must(subject.statistic()), Statistic::n);
    EXPECT_EQ(must(subject.alias()), "n");
    EXPECT_EQ(must(subject.format()), "COMMA9.");
    EXPECT_EQ(texts_of(subject), "first*second");
    EXPECT_EQ(must(first_header(subject).owner()), subject.handle());
    EXPECT_TRUE(subject.has_code());

    // Here a usage is given and replaces the old one. Headers and source are replaced even by
    // nothing, so both disappear.
    must(subject.merge(Owned{column("bare", Usage::group)}));
    EXPECT_EQ(must(subject.usage()), Usage::group);
    EXPECT_FALSE(subject.has_code() || subject.has_headers());
  }
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(DefinitionTest, ExportedHeadersStayInsideTheBuffer) {
  const Definition subject = column("x", Usage::display);
  EXPECT_EQ(texts_of(subject), "");
  must(subject.add_text("bcéfgh"));
  // The second argument puts the text in front of the others, and the third keeps it out of the
  // export.
  must(subject.add_text("a", true));
  must(subject.add_text("ignored", false, true));
  // In UTF-8 é takes two bytes, so the full text has 9 and exactly fills a buffer of 9. A
  // shortened text leaves the last byte free: with 8 there is room for 7, which is "a*bc" and
  // three dots.
  const std::pair<std::size_t, std::string_view> cases[] = {
      {9, "a*bcéfgh"}, {8, "a*bc..."}, {5, "a..."}, {4, "..."}, {3, ".."}, {1, ""}, {0, ""}};
  for (const auto& [capacity, text] : cases) EXPECT_EQ(texts_of(subject, capacity), text);

  must(subject.replace_headers("éééé"));
  // Of 7 bytes, 6 can be used and 3 go to the dots. The other 3 would hold one é and half of the
  // next, and the half is dropped.
  EXPECT_EQ(texts_of(subject, 7), "é...");
}

// Boxes are tied to the header object itself. Changing the text of the first header and deleting
// the others keeps those ties, while a new header would lose them.
TEST_F(DefinitionTest, ReplacingHeadersKeepsTheFirstOneWithItsBoxes) {
  const Definition subject = furnished("x");
  const Header kept = first_header(subject);
  BoxOwner owner{.object = kept};
  ReportBox box{.owner = &owner};
  must(kept.add_dep_box(&box));

  must(subject.replace_headers("only"));
  EXPECT_EQ(texts_of(subject), "only");
  EXPECT_EQ(box.owner, &owner);

  must(subject.reset_box_owner(&box));
  // The tie is cut on both sides: the box no longer knows an owner, and the owner no longer knows
  // the header.
  EXPECT_FALSE(box.owner || box.dependent || owner.object);
}

TEST_F(DefinitionTest, HeadersWidenAColumnByLinesOrElseWords) {
  // Without a split character the longest word counts: margin gives 6, and the single letters
  // leave the width at 4, because it is never reduced. A text of blanks has no words and counts in
  // full, 7. Région counts as 6 characters, not as 7 bytes.
  const std::pair<std::string_view, int> cases[] = {{"Total/Sales figures", 5},
                                                    {"Gross margin", 6},
                                                    {"a b c d", 4},
                                                    {"       ", 7},
                                                    {"Région", 6}};
  for (const auto& [text, width] : cases) {
    const Definition subject = column("x", Usage::display, named(Attr::width, 4));
    must(subject.add_text(text));
    must(subject.resolve_cwidth_for_headers('/'));
    EXPECT_EQ(must(subject.width()), width) << text;
  }
}

// The statement names the column by its alias, and trailing blanks of the format are dropped. The
// alias and the weight become quoted literals because they are no plain names. The line size of
// 400 keeps the statement on one line.
TEST_F(DefinitionTest, ListsEveryOptionWithQuotesDoubled) {
  const Definition subject =
      column("x", Usage::group, named(Attr::alias, "it's"), named(Attr::format, "$8.   "),
             named(Attr::width, 8), named(Attr::spacing, 2), named(Attr::justify, Justify::center),
             named(Attr::order, Order::freq), named(Attr::contents, "a\"b"),
             named(Attr::weight, "a w"), named(Attr::item_help, "help"));
  for (const Attr flag : {Attr::id, Attr::noprint, Attr::nozero, Attr::descending, Attr::flow,
                          Attr::page, Attr::contents_given, Attr::preloadfmt, Attr::exclusive,
                          Attr::missing, Attr::mlf, Attr::weight_given}) {
    must(subject.set(flag, true));
  }
  must(subject.set_color_from_name("red"));
  must(subject.add_text("5\" nail"));
  must(subject.add_text("b"));
  EXPECT_EQ(listing(subject, Method::list, 400),
            "DEFINE  'it''s'n / GROUP FORMAT= $8. WIDTH=8     SPACING=2   ID NOPRINT NOZERO "
            "DESCENDING FLOW PAGE CONTENTS=\"a\"\"b\" CENTER ORDER=FREQ COLOR=RED PRELOADFMT "
            "EXCLUSIVE MISSING MLF WEIGHT='a w'n ITEMHELP=help \"5\"\" nail\" \"b\" ;\n");
}

TEST_F(DefinitionTest, ListsNothingThatHasNoValue) {
  block.colour = Colour::green;
  // Statistic 99 and order 9 have no names and the format is blank, so none of them is listed.
  const Definition damaged = column("x", Usage::analysis, named(Attr::statistic, 99),
                                    named(Attr::format, "    "), named(Attr::order, 9));
  EXPECT_EQ(listing(damaged, Method::list), "DEFINE  x / SPACING=-1  ;\n");
  EXPECT_EQ(listing(damaged, Method::list_compute), "");
  // A bracket is an item of the list but has no DEFINE statement of its own.
  EXPECT_EQ(listing(column("(", Usage::bracket), Method::list), "");

  const Definition item = column("mean", Usage::statistic);
  must(item.set_statnum_from_name());
  EXPECT_EQ(must(item.statistic()), Statistic::mean);
  // The statistic is not listed, as the name already says it. The first part takes 15 of the 16
  // places, so the next option starts a new line.
  EXPECT_EQ(listing(item, Method::list, 16), "DEFINE  mean / \nSPACING=-1  ;\n");
}

TEST_F(DefinitionTest, ListsTheComputeBlockWithItsLength) {
  // The number is padded to three places, so 8 is followed by two blanks, while 1200 takes the
  // four it needs. A length of 0 means none was set, and the option is left out.
  const std::pair<int, std::string> cases[] = {{8, " LENGTH=8  "}, {1200, " LENGTH=1200"}, {0, ""}};
  for (const auto& [length, text] : cases) {
    const Definition subject = column("x", Usage::computed, named(Attr::length, length),
                                      named(Attr::type, ValueType::character));
    must(subject.add_code("x = y;"));
    EXPECT_EQ(listing(subject, Method::list_compute),
              "\nCOMPUTE  x / CHAR" + text + ";\nx = y;\nENDCOMP;\n\n");
  }
}

}  // namespace
}  // namespace vyx::test
