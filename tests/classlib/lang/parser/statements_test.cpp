// What correct statements make of the procedure's area and of the report model.
#include "hostif/model/stack_list.h"
#include "tests/classlib/lang/parser/parser_fixture.h"

namespace vyx::test {
namespace {

using testing::ElementsAre;
using Value = ProcedureValue;

class StatementsTest : public ParserTest {
 protected:
  static std::vector<std::string> source_of(SourceList source) {
    std::vector<std::string> lines;
    for (const std::string_view line : must(source.items())) lines.emplace_back(source_text(line));
    return lines;
  }

  /// The whole model as statements.
  std::string listed(int width) {
    // The COLUMN statement comes first, then each column with its compute block, then each break
    // line with its own. The blocks in page_before and page_after are not included.
    std::string text = listing(parsed.columns, Method::list_column, width);
    for (const Definition item : must(parsed.columns.items())) {
      text += listing(item, Method::list, width) + listing(item, Method::list_compute, width);
    }
    for (const BreakLine line : must(parsed.break_lines.items())) {
      text += listing(line, Method::list, width) + listing(line, Method::list_compute, width);
    }
    return text;
  }
};

TEST_F(StatementsTest, EveryFlagOfTheProcedureStatementSetsItsOwnBit) {
  using enum ProcedureFlag;
  // Spellings of one flag stand together in a row and must agree on one bit. The last row starts
  // with a semicolon, which ends the TREPORT statement, so that its words form a BY statement.
  const std::pair<std::string, ProcedureFlag> cases[] = {{"windows wd fs", windows},
                                                         {"prompt", prompt},
                                                         {"nowindows nowd nofs", no_windows},
                                                         {"showall", show_all},
                                                         {"list", list},
                                                         {"wrap", wrap},
                                                         {"noheader", no_header},
                                                         {"named", ProcedureFlag::named},
                                                         {"command", command},
                                                         {"norkeys norkeys$", no_keys_window},
                                                         {"headline", headline},
                                                         {"headskip", headskip},
                                                         {"missing", missing},
                                                         {"center", center},
                                                         {"nocenter", no_center},
                                                         {"nofixed nofixedcolumn", no_fixed_column},
                                                         {"border", border},
                                                         {"box", box},
                                                         {"noexec noexecute", no_exec},
                                                         {"frame", frame},
                                                         {"useform", use_form},
                                                         {"noalias", no_alias},
                                                         {"exclnpwgt exclnpwgts", exclnpwgt},
                                                         {"completerows", complete_rows},
                                                         {"nocompletecols", no_complete_columns},
                                                         {"nocompleterows", no_complete_rows},
                                                         {"completecols", complete_columns},
                                                         {"threads", threads},
                                                         {"nothreads", no_threads},
                                                         {"spanrows", span_rows},
                                                         {"; by notsorted", not_sorted}};
  for (const auto& [words, flag] : cases) {
    EXPECT_EQ(parse_text("treport " + words + ';'), 0) << take_log();
    // The whole word is compared, so a flag that sets a second bit fails too. The value of the
    // enumerator is the number of the bit, and the 1 is shifted as a 64-bit number.
    EXPECT_EQ(parsed.procedure_area->flags, std::uint64_t{1} << static_cast<int>(flag)) << words;
  }
}

TEST_F(StatementsTest, TheValuesOfTheProcedureStatementReachTheirSlots) {
  // The where text has a bracket inside quotes, which must not end the option. Two slots are given
  // twice: PCTLDEF=2 and QNTLDEF=3 share one, and OUTREPT= is repeated. In both the later value
  // stands.
  ASSERT_EQ(parse_text(R"(REPORT data=work.sales(where=((x1 > 1) and region ne ')')) out='a.b/o.csv'
      ls=80 ps=99999999999 split='*' spacing=4 panels=2 pspace=5 colwidth=7 glue=1 vardef=wgt
      qmarkers=9 qmethod=p2 pctldef=2 qntldef=3 bypageno=6 help=a.b profile=c.d contents='it''s'
      caption="" formchar(1 to 5 by 2, 7)='abcd' outrept=old report=solo outrept=lib.cat.ent.rept
      style(header)=big;
    by descending region x1-x2; freq x3; wgt w;)"),
            0)
      << take_log();
  const StatementArea& area = *parsed.procedure_area;

  // A page size too large for an int is held as INT_MAX. WGT is choice 2 of VARDEF=, and P2 is
  // choice 2 of QMETHOD=.
  const std::pair<Value, int> numbers[] = {
      {Value::line_size, 80},  {Value::page_size, INT_MAX},  {Value::panels, 2},
      {Value::panel_space, 5}, {Value::column_width, 7},     {Value::glue, 1},
      {Value::vardef, 2},      {Value::quantile_markers, 9}, {Value::quantile_method, 2},
      {Value::pctldef, 3},     {Value::by_page_number, 6}};
  for (const auto& [slot, number] : numbers) EXPECT_EQ(area[slot].integer(), number);
  // A name of two parts is split over two slots and put in capitals, and the doubled quote in
  // CONTENTS= becomes one.
  const std::pair<Value, std::string_view> texts[] = {
      {Value::split, "*"},           {Value::help_library, "A"},    {Value::help_catalog, "B"},
      {Value::profile_library, "C"}, {Value::profile_catalog, "D"}, {Value::contents, "it's"},
      {Value::caption, ""},          {Value::formchar, "abcd"}};
  for (const auto& [slot, text] : texts) EXPECT_EQ(area[slot].text(), text);

  EXPECT_EQ(parsed.spacing, 4);
  EXPECT_EQ(xoinfo(area.data_set()).member, "SALES");
  EXPECT_EQ(area[Value::data].record<DataSetOption>()->where, "(x1 > 1) and region ne ')'");
  EXPECT_EQ(area[Value::out].record<DataSetOption>()->request(OpenMode::output).path, "a.b/o.csv");
  // 1 to 5 by 2 gives 1, 3 and 5, and 7 is added: four positions for the four characters of abcd.
  EXPECT_THAT(area[Value::formchar_positions].list<double>(), ElementsAre(1, 3, 5, 7));

  const auto parts = [&](Value slot) {
    const StoredReportName& name = *area[slot].record<StoredReportName>();
    return std::vector{name.library.view(), name.catalog.view(), name.entry.view(),
                       name.type.view()};
  };
  // A name of one part fills the catalog and leaves the library empty, while four parts fill the
  // fields in order.
  EXPECT_THAT(parts(Value::report), ElementsAre("", "SOLO", "", ""));
  EXPECT_THAT(parts(Value::outrept), ElementsAre("LIB", "CAT", "ENT", "REPT"));

  using testing::FieldsAre;
  // The numbers are places in the data set, where region is 1 and x1 is 2. DESCENDING holds for
  // the next name alone, so x1 and x2 are not marked.
  EXPECT_THAT(area[Value::by].list<ByItem>(),
              ElementsAre(FieldsAre(1, true), FieldsAre(2, false), FieldsAre(3, false)));
  EXPECT_EQ(area[Value::freq].variable(), 4);
  EXPECT_EQ(area[Value::weight].variable(), 6);
}

TEST_F(StatementsTest, EachSpellingOfAChoiceGivesItsValue) {
  const std::tuple<std::string, Value, int> cases[] = {{"vardef=df", Value::vardef, 1},
                                                       {"vardef=weight", Value::vardef, 2},
                                                       {"vardef=n", Value::vardef, 3},
                                                       {"vardef=wdf", Value::vardef, 4},
                                                       {"qmethod=os", Value::quantile_method, 1},
                                                       {"qmethod=hist", Value::quantile_method, 2},
                                                       {"qntldef=4", Value::pctldef, 4}};
  for (const auto& [option, slot, expected] : cases) {
    ASSERT_EQ(parse_text("report " + option + ';'), 0) << take_log();
    EXPECT_EQ((*parsed.procedure_area)[slot].integer(), expected) << option;
  }
  ASSERT_EQ(parse_text("report fc$(2 3)='ab';"), 0) << take_log();
  EXPECT_THAT((*parsed.procedure_area)[Value::formchar_positions].list<double>(),
              ElementsAre(2, 3));
  EXPECT_EQ((*parsed.procedure_area)[Value::formchar].text(), "ab");

  // Fonts are kept for a break line only; a column's are told to be ignored.
  EXPECT_EQ(parse_text("report data=sales; define x1 / font='A' lfont=2 sum;"
                       "break after region / font=3 dfcolor=lime;"
                       "compute before _page_ / ol dol dul color=green right; endcomp;"),
            0);
  EXPECT_THAT(take_log(), testing::StartsWith("warning: Fonts"));
  EXPECT_EQ(must(defined("x1").statistic()), Statistic::sum);
  // DFCOLOR= gives a colour by name, which sets the flag for the foreground, while the flag for
  // the background must stay off.
  EXPECT_EQ(must(break_line(1).break_flags()), kForegroundNamed | kBreakFontSet);
  EXPECT_EQ(must(break_line(1).colour_name(ColourRole::foreground)).view(), "LIME");
  for (const LineOption option : {LineOption::ol, LineOption::dol, LineOption::dul}) {
    EXPECT_TRUE(must(parsed.page_before.get_option(option)));
  }
  EXPECT_FALSE(must(parsed.page_before.get_option(LineOption::ul)));
  EXPECT_EQ(must(parsed.page_before.colour()), Colour::green);
}

TEST_F(StatementsTest, ColumnItemsBecomeBracketsAndMarks) {
  // A comma binds the next item alone, and that item gets brackets: a, b=c d keeps d outside.
  // Numbered ranges may run down, x: takes the names that begin with x, and the ranges with -- and
  // -numeric- go by the order of the data set. A range after a comma is bracketed as one item, and
  // statement words can serve as names.
  const std::pair<std::string, std::string> cases[] = {
      {"column a, b=c d", "( a ,( b=c ) d )"},
      {"cols$ a, b, (c) ('h' d)", "( a ,( b ) ,( c ) ( d ) )"},
      {"col x3-x1 x: region--x1", "( x3 x2 x1 x1 x2 x3 region x1 )"},
      {"columns region-numeric-x2 x3-char-w", "( x1 x2 Origin State )"},
      {"column _numeric_ _char_ a, x1-x2", "( x1 x2 x3 w region Origin State a ,( x1 x2 ) )"},
      {"column define 'a b'n=column", "( define a b=column )"},
  };
  for (const auto& [statement, shape] : cases) {
    parse(statement + ';');
    EXPECT_EQ(shape_of(parsed.columns), shape);
  }
  parse("column n mean;");
  // The opening bracket is item 1 and n is item 2, so mean is the third.
  EXPECT_EQ(must(must(parsed.columns.item_at(3)).usage()), Usage::statistic);
  EXPECT_EQ(must(must(parsed.columns.item_at(3)).statistic()), Statistic::mean);
}

TEST_F(StatementsTest, StackedGroupsCrossItemByItem) {
  // The numbers are columns: (a b), (c d) gives 2 x 2 = 4, and in the third row x and y add one
  // each to the two of a. Brackets inside brackets add no level, so a, ((b c) d) gives 3.
  const std::tuple<std::string, std::string, int> cases[] = {{"a, (b c)", "ab ac ", 2},
                                                             {"(a b), (c d)", "ac ad bc bd ", 4},
                                                             {"x a, (b c) y", "x ab ac y ", 4},
                                                             {"a, ((b c) d)", "ab ac ad ", 3}};
  for (const auto& [items, expected, columns] : cases) {
    parse("column " + items + ';');
    // The elements of the stacks are nodes of this tree, so it has to live as long as they are
    // read.
    const Owned tree{must(manager().make<ExpressionTree>())};
    bool too_deep = false;
    const StackList stacks = must(StackList::generate(must(manager().find_class(StackList::kClass)),
                                                      parsed.columns, tree, 0, too_deep));
    std::string names;
    for (const Stack stack : must(stacks.items())) {
      for (const TreeNode* node : must(stack.elements())) names += must(node->payload.name());
      names += ' ';
    }
    EXPECT_EQ(names, expected);
    // The answer is not used; the count compared next is the one that the root holds after this
    // call.
    must(stacks.ncol());
    EXPECT_EQ(must(tree.root())->columns, columns) << items;
  }
}

TEST_F(StatementsTest, EveryDefineOptionReachesEveryItemOfTheStatement) {
  parse(R"(define x2 / width=3; define other / order;
    define x1-x3 / across noprint nozero page descending f=comma8.2 spacing=1 right color=pink
      itemhelp=tip flow id glue=2 lbcolor=a dfcolor=b dbcolor=c lfcolor=d preloadfmt exclusive
      missing weight=w contents='c' mlf order=freq 'one' "two" p95;
    define n / 'count';)");
  // These are x1, x2, x3, other and n: x2 is defined twice but stays one item.
  EXPECT_EQ(must(parsed.defines.num_items()), 5);
  // The listing has its own order of options, whatever the order in the statement. GLUE= and the
  // four colours from LBCOLOR= to LFCOLOR= are accepted but not listed.
  const std::string options =
      "SPACING=1   ID NOPRINT NOZERO DESCENDING FLOW PAGE CONTENTS=\"c\" RIGHT ORDER=FREQ "
      "COLOR=PINK PRELOADFMT EXCLUSIVE MISSING MLF WEIGHT=W ITEMHELP=TIP \"one\" \"two\" ;\n";
  EXPECT_EQ(listing(defined("x1"), Method::list), "DEFINE  x1 / P95 FORMAT= comma8.2 " + options);
  // WIDTH=3 from the first statement is kept, which makes this listing twelve characters longer,
  // and a width of 300 holds it on one line.
  EXPECT_EQ(listing(defined("x2"), Method::list, 300),
            "DEFINE  x2 / P95 FORMAT= comma8.2 WIDTH=3     " + options);
  EXPECT_EQ(must(defined("x3").length()), 8);
  EXPECT_EQ(must(defined("x3").decimals()), 2);
  // P95 comes after ACROSS in the statement and leaves x3 an analysis item.
  EXPECT_EQ(must(defined("x3").usage()), Usage::analysis);
  EXPECT_EQ(must(defined("other").usage()), Usage::order);
  EXPECT_EQ(must(defined("n").usage()), Usage::statistic);

  // Statistics are numbered from 1, and their names are taken from the table in block, so parsing
  // and the table must agree on each number.
  for (int number = 1; number <= kStatistics; ++number) {
    const auto statistic = static_cast<Statistic>(number);
    parse("define a / " + std::string{must(block.statistic_names.name(statistic))} + ';');
    EXPECT_EQ(must(defined("a").statistic()), statistic);
  }
}

TEST_F(StatementsTest, ARepeatedDefineTakesOverTheItemNearestTheHead) {
  // The items of each statement go to the head of the list, the last named first; an item named
  // again leaves its place for that of the new one, which it takes with all it had.
  const std::tuple<std::string, std::string, std::string_view> cases[] = {
      {"define x1 / width=1; define region / display; define x1 / order;", "x1 region", "x1"},
      {"define x1-x3 / display; define x2 / order;", "x2 x3 x1", "x2"},
      {"define x1-x3 / display; define w / display; define x2-x3 / order;", "x3 x2 w x1", "x3"},
      {"define x1 / width=1; define x2 / display; define x1 / 'h'; define x2 / display;"
       " define w / display; define x1 / order;",
       "x1 w x2", "x1"},
  };
  // The third case goes from x3 x2 x1 to w x3 x2 x1. Then the new x3 and x2 go to the head and the
  // old places are given up, which leaves x3 x2 w x1.
  for (const auto& [statements, shape, ordered] : cases) {
    parse(statements);
    EXPECT_EQ(shape_of(parsed.defines), shape) << statements;
    EXPECT_EQ(must(defined(ordered).usage()), Usage::order) << statements;
  }
  // In the last case WIDTH=1 comes from the first of three statements about x1, so it has been
  // handed on twice.
  EXPECT_EQ(must(defined("x1").width()), 1);
}

TEST_F(StatementsTest, StatementsAboutOnePlaceShareItsBreakLine) {
  parse(R"(break after region / ol dul skip summarize; rbreak before / ;
    break after REGION / dol ul page suppress box color=red dbcolor=tan contents='c' font='Big';
    compute after region; x = 1; endcomp;
    compute after _page_ / ul left; endcomp; compute after _page_ / skip; y = 1; endcomp;)");
  ASSERT_EQ(must(parsed.break_lines.num_items()), 2);
  const BreakLine line = break_line(1);
  // OL, DUL and SKIP come from the first BREAK, and DOL, UL and PAGE from the second, so a later
  // statement adds to the break line and does not replace it.
  for (int option = 0; option < kLineOptions; ++option) {
    EXPECT_TRUE(must(line.get_option(static_cast<LineOption>(option)))) << option;
  }
  EXPECT_TRUE(must(line.summarize()) && must(line.suppress()) && must(line.box()));
  EXPECT_TRUE(must(line.has_compute()));
  EXPECT_EQ(must(line.colour()), Colour::red);
  EXPECT_EQ(must(line.colour_name(ColourRole::background)).view(), "TAN");
  EXPECT_EQ(must(line.contents()), "c");
  EXPECT_EQ(must(line.break_flags()), kForegroundNamed | kBackgroundNamed | kBreakFontSet);
  EXPECT_EQ(trimmed(must(break_line(2).name())), "");

  EXPECT_FALSE(parsed.page_before);
  EXPECT_EQ(must(parsed.page_after.page_location()), Location::after);
  // UL comes from the first block for this place and the statement from the second. The first had
  // no statements, so the second is not refused as a repeated block.
  EXPECT_TRUE(must(parsed.page_after.get_option(LineOption::ul)));
  EXPECT_THAT(source_of(must(parsed.page_after.source())), ElementsAre("y = 1;"));
}

TEST_F(StatementsTest, AComputeBlockIsKeptStatementByStatement) {
  // ENDCOMP closes a block where it starts a statement. Here it also stands in a quoted text, in a
  // comment and after an equals sign, and none of these may end the block.
  parse(R"(column c; compute c / char length=12;
      if a then c = 'endcomp;';  /* endcomp; */
      else
        c = endcomp; ;
    endcomp; define c / width=4;)");
  // What DEFINE says is in a list of its own until merge brings it to the items of COLUMN.
  must(parsed.columns.merge(parsed.defines));
  const Definition item = must(parsed.columns.item_at(2));
  // A comment goes with the statement after it, a line break between words becomes one blank, and
  // an empty statement keeps its own entry.
  EXPECT_THAT(source_of(must(item.source())),
              ElementsAre("if a then c = 'endcomp;';", "/* endcomp; */ else c = endcomp;", ";"));
  EXPECT_EQ(must(item.type()), ValueType::character);
  EXPECT_EQ(must(item.length()), 12);
  EXPECT_EQ(must(item.width()), 4) << "a DEFINE after the block still counts";
}

TEST_F(StatementsTest, AListingParsesBackWhereverItsLinesBreak) {
  // These texts are hard to break: they have doubled quotes, quotes of the other kind, runs of
  // letters beyond ASCII, and operators such as || without blanks round them.
  parse(
      R"(column 'Origin State'n ('say "a" and ""b"", it''s "so" "very" long, é é é é é é' x1, (n mean=m)) c;
    define 'Origin State'n / group order=data descending format=$12. contents='a "b"' "it's";
    define x1 / across width=6 left color=blue; define m / weight=w format=8.2 'one' 'two';
    define c / computed;
    compute c / char length=3; if x1.sum<=-1 then c='a''b'||"c"; else c=put(z{1},$3.); endcomp;
    break after 'Origin State'n / ol summarize suppress skip contents='q"q' page color=red;
    rbreak before / dul summarize;
    compute before; line @3 'it''s' x comma8.2 +2 y $10.; endcomp;)");
  must(parsed.columns.merge(parsed.defines));
  const std::string expected = listed(200);
  std::vector<std::string> listings;
  // The listings are all made before the loop below, because parse throws away the model they come
  // from. Widths from 22 to 44 move the line breaks through the statements one character at a
  // time.
  for (int width = 22; width < 45; ++width) listings.push_back(listed(width));

  // The brackets round the whole statement are the parser's own and are not listed, so the
  // listing of a listing is the same text.
  for (const std::string& text : listings) {
    parse(text);
    must(parsed.columns.merge(parsed.defines));
    ASSERT_EQ(listed(200), expected) << text;
  }
}

TEST_F(StatementsTest, StylesGoToTheElementsOfTheirStatement) {
  // STYLE= without an element gives way to STYLE(COLUMN)= for the column and still holds for the
  // header.
  parse(R"(define x1-x2 / style=old style(column)=plain[font=("A", 8pt) Color='a b' width=1.5in];
    rbreak after / style(summary)={}; compute before _page_ / style={just=l}; endcomp;)");
  for (const auto* name : {"x1", "x2"}) {
    const Style style = must(defined(name).column_style());
    EXPECT_EQ(must(style.name()), "plain");
    EXPECT_TRUE(must(style.has_settings()));
    // A value in brackets is kept as written, with its inner quotes, while a quoted value loses
    // them. Attributes are found by small letters although Color was written.
    EXPECT_EQ(must(must(style.overrides()).look_up("font")), "(\"A\", 8pt)");
    EXPECT_EQ(must(must(style.overrides()).look_up("color")), "a b");
    EXPECT_EQ(must(must(style.overrides()).look_up("width")), "1.5in");
    EXPECT_EQ(must(must(defined(name).header_style()).name()), "old");
  }
  // Empty braces make a style that has no settings, and the lines of the same break line get no
  // style at all.
  EXPECT_FALSE(must(must(break_line(1).summary_style()).has_settings()));
  EXPECT_FALSE(must(break_line(1).lines_style()));
  EXPECT_TRUE(must(parsed.page_before.lines_style()));
}

TEST_F(StatementsTest, EachStyleTextStandsByItself) {
  const Owned subject{must(manager().make<Parser>())};
  bool error = false;
  // The text must be one STYLE= without an element and with nothing after its semicolon. One
  // parser takes these texts in turn, so a failure must not disturb the next.
  for (const auto* text :
       {"STYLE=", "STYLE(column)=a", "STYLE=a; COLUMN x", "STYLE=a; RBREAK AFTER/",
        "STYLE=a; REPORT REPORT=a.b; DEFINE x / F=8."}) {
    EXPECT_FALSE(must(subject.parse_style(text, {}, error))) << text;
    EXPECT_TRUE(error) << text;
  }
  const Owned style{must(subject.parse_style("STYLE={color=red};", {}, error))};
  // error was still true from the texts above, so parse_style sets it back when it succeeds.
  EXPECT_FALSE(error);
  EXPECT_EQ(must(must(style.overrides()).look_up("color")), "red");
  EXPECT_FALSE(must(subject.parse_style("STYLE={color=", {}, error))) << "nothing of the last";
  EXPECT_TRUE(error);
}

TEST_F(StatementsTest, ACompileParserTurnsLineStatementsIntoElements) {
  const Owned owner{must(BreakLine::make(manager(), Location::after))};
  // The compile parser works in a parse state of its own, and this one must be current again once
  // that parser is gone.
  ParseState* const outer = &parse_state();
  {
    ParseState* context = nullptr;
    const Owned lines{must(Parser::new_compile_parser(must(manager().find_class(Parser::kClass)),
                                                      current_task(), {}, owner, context))};
    context->user_routine = must(lines.semantic_routine());
    xttpshi(xtanch());
    xttpsh(xtanch(), "line @3 'a' +gap x.sum= comma8.2-L t $varying9.; line y 11-20 .2;");
    while (xttkst(xtanch()) == StatementStart::plain) {
      EXPECT_EQ(xsstmt(*must(lines.statement_handle())), Status::ok) << take_log();
    }
  }
  EXPECT_EQ(&parse_state(), outer);
  EXPECT_EQ(must(owner.line_statements()), 2);

  std::vector<std::string> elements;
  for (const LineRecord* line = must(owner.lines()); line; line = line->next) {
    for (const LineElement* e = line->elements; e; e = e->next) {
      // An element is written as its kind, name or string, position-last column and
      // width.decimals: x.sum= comma8.2 becomes n X.SUM= 0-0 8.2, where the equals sign stands for
      // show_name.
      elements.push_back((std::ostringstream{}
                          << static_cast<char>(e->kind) << ' ' << e->name.view() << e->string()
                          << (e->show_name ? "= " : " ") << e->position << '-' << e->last_column
                          << ' ' << e->width << '.' << e->decimals)
                             .str());
    }
  }
  // +gap keeps the name of a variable where @3 keeps a number, names are in capitals, and the
  // width of 'a' is its length. y 11-20 .2 has its columns and 2 decimals but a width of 0.
  EXPECT_THAT(elements, ElementsAre("@  3-0 0.0", "s a 0-0 1.0", "+ GAP 0-0 0.0",
                                    "n X.SUM= 0-0 8.2", "v T 0-0 9.0", "n Y 11-20 0.2"));
}

}  // namespace
}  // namespace vyx::test
