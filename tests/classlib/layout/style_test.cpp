// Style references: their elements, and who owns and who overrides their settings.
#include "hostif/model/style.h"

#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using enum StyleElement;
using Settings = std::initializer_list<std::pair<std::string_view, std::string_view>>;

class StyleTest : public HostTest {
 protected:
  StyleSettings settings(Settings values) {
    const auto made = must(StyleSettings::make_overrides(manager(), session.pool()));
    for (const auto& [name, value] : values) must(made.put(name, value));
    return made;
  }

  Style style(std::string_view name, Settings values,
              const std::vector<StyleElement>& elements = {}) {
    const auto made = must(manager().make<Style>(named(Attr::name, name)));
    if (values.size()) must(made.set_overrides(settings(values)));
    for (const StyleElement element : elements) must(made.set_id(element));
    return made;
  }

  static std::string_view setting(Style of, std::string_view name) {
    return *must(of.overrides()).look_up(name);
  }

  static std::vector<StyleElement> elements_of(Style of) {
    std::vector<StyleElement> all;
    for (int i = 0; i < must(of.element_count()); ++i) all.push_back(must(of.get_id(i)));
    return all;
  }

  Class styles() { return must(manager().find_class(Style::kClass)); }
};

TEST_F(StyleTest, MergingKeepsTheReceiversSettingsOnTop) {
  const Owned own{style("Data", {{"color", "red"}}, {column, header})};
  const Owned other{
      style("Header", {{"COLOR", "blue"}, {"font", "serif"}}, {header, report, report})};
  fail_each_allocation([&] {
    const Owned merged{TRY(own.merge(other))};
    EXPECT_EQ(must(merged.name()), "Header");
    EXPECT_EQ(elements_of(merged), (std::vector{column, header, report}));
    EXPECT_EQ(setting(merged, "color"), "red");
    EXPECT_EQ(setting(merged, "font"), "serif");
    return Status::ok;
  });
}

TEST_F(StyleTest, ElementsAndNamesStayWithinTheirRoom) {
  const std::string long_name(40, 'n');
  const Owned full{style(long_name, {}, std::vector(9, lines))};
  EXPECT_EQ(must(full.element_count()), 8);
  EXPECT_EQ(full.get_id(8).status, Status::index_out_of_range);
  EXPECT_EQ(must(Owned{must(full.dup())}.name()), long_name);
}

TEST_F(StyleTest, BorrowedSettingsAreNeverFreedByTheBorrower) {
  {
    const Owned lender{style("Total", {{"color", "red"}})};
    const Owned other{style("", {{"font", "serif"}})};
    const auto borrow = [&] {
      return Owned{must(Style::flatten(styles(), named(Attr::summary_style, lender.handle())))};
    };
    EXPECT_TRUE(must(borrow().borrowed()));
    EXPECT_FALSE(must(Owned{must(borrow().dup())}.borrowed()));
    must(borrow().repl(other));
    must(borrow().set_overrides(settings({})));
    EXPECT_EQ(setting(lender, "color"), "red");
  }
  EXPECT_EQ(live_blocks(), 0);
}

TEST_F(StyleTest, FlatteningLaysLaterStylesOverTheFirst) {
  {
    const Owned first{style("Base", {{"color", "red"}, {"font", "serif"}})};
    const Owned last{style("Cell", {{"color", "blue"}})};
    const Owned flat{must(Style::flatten(styles(), named(Attr::first_style, first.handle()),
                                         named(Attr::column_style, last.handle())))};
    EXPECT_EQ(must(flat.name()), "Base");
    EXPECT_EQ(setting(flat, "color"), "blue");
    EXPECT_EQ(setting(flat, "font"), "serif");
    EXPECT_EQ(must(Owned{must(Style::flatten(styles()))}.name()), "");
  }
  EXPECT_EQ(live_blocks(), 0) << "without a list to keep them, the style owns its settings";
}

TEST_F(StyleTest, TheDocumentsStyleFillsInWhatTheOverridesLack) {
  const Owned source{must(manager().make<StyleSource>())};
  const Owned document_style{settings({{"color", "blue"}, {"font", "serif"}})};
  must(source.add("HEADER", document_style));

  const Owned subject{style("header", {{"color", "red"}})};
  must(subject.extract_overrides(source));
  EXPECT_EQ(setting(subject, "color"), "red");
  EXPECT_EQ(setting(subject, "font"), "serif");
}

TEST_F(StyleTest, AKeptStyleGoesOnlyWhenTheDeleteSaysSo) {
  const auto kept = must(styles().make<Style>(named(Attr::keep, true)));
  must(kept.destroy());
  EXPECT_EQ(live_blocks(), 1);
  must(kept.destroy(named(Attr::keep, true)));
  EXPECT_EQ(live_blocks(), 0);
}

}  // namespace
}  // namespace vyx::test
