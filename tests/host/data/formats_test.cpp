// Formats, informats and user formats.
#include <cfloat>
#include <cmath>
#include <random>

#include "host/data/formats/user_format.h"
#include "hostif/display_text.h"
#include "tests/host/data/data_fixture.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;

// Checks how numbers, dates and text are written at a fixed width, how text is read back, and how
// ranges loaded from CSV files turn values into labels. Most tests are tables of rows:
// expect_texts sends each row through put, which resolves the format name, calls the writer and,
// for numbers, compares the unpadded writer with it. input goes the other way, from text to a
// value or a failure status. The last tests cover user formats, both through formats.csv and on a
// UserFormat object filled directly.
struct Case {
  const char* format;
  double value;
  // Padding counts, because the whole string is compared. In the table of informats this field
  // holds the input and value the expected result.
  const char* text;
};

// Strips blanks only, at both ends, and returns a view into the argument, which must outlive it.
// For "  2.68" the first kept index is 2 and the last is 5, so four characters remain.
std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An all-blank text has no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

class FormatTest : public DataTest {
 protected:
  /// A number is also written without its padding, which must be the only difference.
  template <class Value>
  static std::string put(Value value, std::string_view format) {
    const int width = zspltfm(format).width;
    // The branch that does not fit the value type is discarded at compile time, so a string
    // literal never has to convert to the number that xpfs takes.
    if constexpr (std::is_arithmetic_v<Value>) {
      std::string text = xpfs(value, width, code_of(format));
      EXPECT_EQ(xpfsu(value, width, code_of(format)), without_blanks(text)) << format;
      return text;
    } else {
      return xpfc(value, width, code_of(format));
    }
  }

  // Asks for the informat kind explicitly, since names such as COMMA are used in both directions
  // here. The Result is returned unopened so that a test can look at either the value or the
  // status.
  static Result<double> input(std::string_view text, std::string_view informat) {
    return xfinput(text, zspltfm(informat).width, code_of(informat, FormatKind::informat));
  }

  static void expect_texts(std::initializer_list<Case> cases) {
    for (const auto& [format, value, text] : cases) EXPECT_EQ(put(value, format), text) << format;
  }
};

// Decimals give way when the width is short: -1234567.891 under COMMA12.2 would need 13 places, so
// one decimal is dropped. PERCENT scales before it rounds: 0.1455 becomes 14.55 and then 14.6%.
TEST_F(FormatTest, WritesNumbers) {
  expect_texts({
      {"6.2", 2.675, "  2.68"},
      {"6.2", -0.125, " -0.13"},
      {"6.2", -0.004, "  0.00"},
      {"6.2", 99.995, "100.00"},
      {"6.2", kMissing, "     ."},
      {"3.", 0.5, "  1"},
      {"best9.", 1200, "     1200"},
      {"BEST9.", 1.0 / 3, "0.3333333"},
      {"BEST9.", 0.1 + 0.2, "      0.3"},
      {"BEST9.", -12345.6789, "-12345.68"},
      {"BEST9.", 0.00001, "  0.00001"},
      {"BEST9.", 1.23456e-7, "1.2346E-7"},
      {"BEST4.", 9.9999, "  10"},
      // A point would leave room for one digit; a whole mantissa shows two or more.
      {"BEST4.", 16801, "17E3"},
      {"BEST5.", -16801, "-17E3"},
      {"BEST5.", 1.6801e10, "168E8"},
      {"BEST3.", 16801, "2E4"},
      {"BEST4.", 99999, " 1E5"},
      {"COMMA12.2", -1234567.891, "-1,234,567.9"},
      {"DOLLAR10.2", -1300, "-$1,300.00"},
      {"PERCENT7.1", 0.1455, "  14.6%"},
      {"Z8.1", -123.45, "-00123.5"},
      {"E12.", 12345.6789, " 1.23457E+04"},
      {"E10.2", 0.0009999, "  1.00E-03"},
      {"FRACT5.", 0.6667, "  2/3"},
      {"FRACT7.", -2.375, " -2-3/8"},
      {"ROMAN7.", 1990, "MCMXC  "},
      {"SSN11.", 1234567, "001-23-4567"},
      {"WORDF15.", 10.9, "ten and 90/100 "},
      {"WORDS25.", 10.9, "ten and ninety hundredths"},
      {"WORDS42.", -2000321, "minus two million three hundred twenty-one"},
  });
}

// A half of the last place shown is taken from the digits that identify the number, so 1.005,
// whose double lies a little below, still rounds up, and a zero is never negative.
TEST_F(FormatTest, RoundsTheNumberAsItIsWritten) {
  // The value 1e15 + 0.5 is exact in a double, so width 17 without decimals must round it up to a
  // final 1, while 18.1 has room to show the half. Rounding may also add a digit, as when fifteen
  // nines and a half become a 1 with fifteen zeros.
  expect_texts({
      {"6.2", 0.125, "  0.13"},
      {"5.2", 1.005, " 1.01"},
      {"4.1", 0.15, " 0.2"},
      {"4.2", 9.995, "10.0"},
      {"3.2", 0.004999, "0.0"},
      {"Z6.2", -2.675, "-02.68"},
      {"Z6.2", -0.001, "000.00"},
      {"COMMA6.2", -0.5, " -0.50"},
      {"COMMA10.2", 1001.285, "  1,001.29"},
      {"DOLLAR10.2", -8765.125, "-$8,765.13"},
      {"DOLLAR12.2", 12345.675, "  $12,345.68"},
      {"PERCENT7.2", 0.01005, "  1.01%"},
      {"16.", 999999999999999.5, "1000000000000000"},
      {"17.", 1e15 + 0.5, " 1000000000000001"},
      {"18.1", 1e15 + 0.5, "1000000000000000.5"},
      {"6.2", -0.0, "  0.00"},
      {"BEST6.", -0.0, "     0"},
      {"BEST12.", -12345678901, "-12345678901"},
      {"6.2", -DBL_TRUE_MIN, "  0.00"},
      {"6.2", DBL_MAX, "18E307"},
  });
}

// Decimals go first, then the point, then the plain notation: 1234.567 keeps one decimal in six
// places, 123456.7 none, and 999999.5 rounds to seven digits and so becomes 1E6. Stars appear when
// even the exponent form is too long, as -1E7 is for three places.
TEST_F(FormatTest, ANumberThatIsTooWideKeepsItsLeadingDigits) {
  expect_texts({
      {"6.2", 1234.567, "1234.6"},
      {"6.2", 123456.7, "123457"},
      {"6.2", 999999.5, "   1E6"},
      {"6.2", 12345678, "1.23E7"},
      {"3.", -12345678, "***"},
      {"COMMA6.", 123456, "123456"},
      {"DOLLAR6.", 12345, "$12345"},
      {"PERCENT5.", 1234, "12E4%"},
      {"Z3.", 12345, "1E4"},
      {"BEST9.", 1234567890123, "1.2346E12"},
      {"BEST9.", INFINITY, "*********"},
      {"ROMAN4.", 1888, "1888"},
  });
}

// Dates count days and times count seconds from the start of 1970, so 11050 is a day in 2000 under
// DATE but 3 hours, 4 minutes and 10 seconds under DATETIME. HHMM rounds to the minute, which
// takes 3599 seconds to 1:00, and its decimals are fractions of a minute: 10 seconds are .17.
TEST_F(FormatTest, WritesDatesAndTimes) {
  constexpr double kDay = 11050;  // 3 April 2000
  expect_texts({
      {"DATE7.", kDay, "03APR00"},
      {"DATE10.", kDay, " 03APR2000"},
      {"DATE11.", -1, "31-DEC-1969"},
      {"DDMMYY8.", kDay, "03/04/00"},
      {"MMDDYY10.", kDay, "04/03/2000"},
      {"YYMMDD10.", kDay, "2000-04-03"},
      {"YYMMDD6.", kDay, "000403"},
      {"YYMMDD10.", 1e9, "**********"},
      {"DATETIME18.", 11050, "01JAN1970:03:04:10"},
      {"DATETIME18.1", -0.5, "31DEC69:23:59:59.5"},
      {"DATETIME13.", 11050, "01JAN70:03:04"},
      {"HHMM5.", 11050, " 3:04"},
      {"HHMM5.", 3599, " 1:00"},
      {"HHMM7.2", 11050, "3:04.17"},
      {"HOUR4.1", 11050, " 3.1"},
  });
}

// Checks only the length and the unpadded form, because many of these combinations leave no room
// for a meaningful text. Width 1 and 900 decimals push the writers into their fallbacks.
TEST_F(FormatTest, EveryFormatFillsItsWidthExactly) {
  for (const char* name : {"BEST", "F", "COMMA", "DOLLAR", "PERCENT", "E", "Z", "FRACT", "SSN",
                           "ROMAN", "WORDS", "WORDF", "DATE", "DATETIME", "HHMM", "HOUR"})
    for (const double value : {0.0, -0.999999, 3.14159, 1e15 - 1, -DBL_MAX, DBL_TRUE_MIN})
      for (const int width : {1, 2, 7, 40})
        for (const int decimals : {0, 3, 900}) {
          // The decimals are carried in the code itself, added to what code_of returns for the
          // bare name.
          const std::string text = xpfs(value, width, code_of(name) + decimals);
          EXPECT_EQ(text.size(), width) << name << value;
          EXPECT_EQ(xpfsu(value, width, code_of(name) + decimals), without_blanks(text))
              << name << value;
        }
}

// Widths count display columns, not bytes: the accented name fills three of five, a combining mark
// takes none, and each Japanese character takes two, so a third does not fit in five. Control
// characters turn into blanks and invalid bytes into question marks. cut_to_bytes does count
// bytes, and drops a character that the limit would split.
TEST_F(FormatTest, TextStaysAlignedAndHarmless) {
  EXPECT_EQ(put("Zoë", "$5."), "Zoë  ");
  EXPECT_EQ(put("Zoe\u0308y", "$F3."), "Zoe\u0308");
  EXPECT_EQ(put("日本語", "$VARYING5."), "日本 ");
  EXPECT_EQ(put("a\x1B[2J\u009B\xFF\xC3", "$."), "a [2J ??");
  EXPECT_EQ(cut_to_bytes("Zoë", 3), "Zo");
}

TEST_F(FormatTest, InformatsReadWhatFormatsWrite) {
  // In the 3.1 row the width admits only "123", and as that has no point, the last digit becomes
  // the decimal: 12.3. Parentheses make an amount negative.
  const Case cases[] = {
      {"8.", -12.5, " -12.5 "},
      {"3.1", 12.3, "12345"},
      {"COMMA12.", -1300.5, "($1,300.50)"},
      {"PERCENT.", 0.25, "25%"},
      {"DATE9.", 11050, "03apr2000"},
      {"DDMMYY.", 11050, "3/4/00"},
      {"MMDDYY.", 11050, "04032000"},
      {"YYMMDD10.", -1, "1969-12-31"},
  };
  for (const auto& [informat, value, text] : cases)
    EXPECT_EQ(must(input(text, informat)), value) << informat;
  // A lone point is a missing value and not an error, unlike the texts below.
  EXPECT_TRUE(is_missing(must(input(" . ", "8."))));
  EXPECT_EQ(input("2023-02-29", "YYMMDD.").status, Status::not_a_number);
  // Spellings that common number parsers accept, such as inf, nan and hexadecimal, must be refused
  // too, as must 1e999, which overflows a double.
  for (const char* text : {"", "1 2", "inf", "nan", "-nan", "0x10", "1e", "--1", "1e999"})
    EXPECT_EQ(xfxin(text).status, Status::not_a_number) << text;
  EXPECT_TRUE(failed(xfrname("ROMAN", FormatKind::informat)));
}

TEST_F(FormatTest, UserFormatsComeFromTheLibraries) {
  const ScratchDirectory other;
  // This Age has no bounds and would label any number Never. As 40 is written as a number below,
  // the format of the same name in the test's own directory replaces it as a whole and is not
  // merged with it.
  other.write("formats.csv",
              "name,start,end,label\nAge,,,Never\n$code,N,N,North\n$code,O,Z,Rest\n");
  must(session.part<host::Libraries>().assign("a", other.path()));
  // The two ranges share 10 to 12, and the first in the file wins, so 12 is Child. The longest
  // label, Teenager, sets the default width of 8.
  directory.write("formats.csv", "name,start,end,label\nage,,12,Child\nage,10,19,Teenager\n");

  EXPECT_EQ(put(12, "age."), "Child   ");
  EXPECT_EQ(put(12.5, "AGE4."), "Teen");
  EXPECT_EQ(put(40, "age."), "      40");
  EXPECT_EQ(put(16801, "age4."), "17E3");
  EXPECT_EQ(put(kMissing, "age2."), " .");
  EXPECT_EQ(put("N ", "$code."), "North");
  EXPECT_EQ(put("South", "$code."), "Rest ");
  EXPECT_EQ(put("East", "$code."), "East ");
  EXPECT_EQ(xfrname("code", FormatKind::format).status, Status::no_such_format);
}

TEST(UserFormat, AValueFindsEveryRangeThatHoldsItInTheOrderOfTheFile) {
  using Bound = std::optional<host::UserFormat::Value>;
  // Joins the labels in the order in which ranges_of returns them, so a wrong order fails as
  // surely as a wrong range.
  const auto labels_of = [](const host::UserFormat& format, const host::UserFormat::Value& value) {
    std::string labels;
    for (const auto* range : format.ranges_of(value))
      (labels += labels.empty() ? "" : " ") += range->label;
    return labels;
  };
  host::UserFormat format;
  // Not in the order of their starts; open, single and overlapping.
  const std::pair<Bound, Bound> bounds[] = {{20.0, 30.0}, {{}, 5.0},  {5.0, 5.0},
                                            {0.0, 100.0}, {25.0, {}}, {10.0, 20.0}};
  // Each label is the position of its range, so the expected strings read as lists of positions.
  for (int n = 0; const auto& [start, end] : bounds) format.add({start, end, std::to_string(n++)});
  // Both ends belong to a range: 20 lies in 20 to 30, in 0 to 100 and in 10 to 20, hence "0 3 5".
  // A missing value is in none, not even in one with an open start.
  const std::pair<double, const char*> cases[] = {{-7, "1"},     {5, "1 2 3"},  {6, "3"},
                                                  {20, "0 3 5"}, {26, "0 3 4"}, {100, "3 4"},
                                                  {101, "4"},    {kMissing, ""}};
  for (const auto& [value, labels] : cases) EXPECT_EQ(labels_of(format, value), labels) << value;
  // Added after the format has been searched, so a lookup must not rely on anything prepared
  // before the last add.
  format.add({{}, {}, "all"});
  EXPECT_EQ(labels_of(format, 6.0), "3 all");

  // Against the plain reading of a range, over many that overlap.
  host::UserFormat many;
  std::vector<std::pair<Bound, Bound>> kept;
  // The fixed seed repeats the same ranges in every run, so a failure can be reproduced.
  std::mt19937 random{7};
  const auto bound = [&]() -> Bound {
    return random() % 8 == 0 ? Bound{} : Bound{static_cast<double>(random() % 60)};
  };
  for (int n = 0; n < 300; ++n) {
    Bound start = bound(), end = bound();
    // Only two closed bounds can be out of order; an open one stays on its side.
    if (start && end && *end < *start) std::swap(start, end);
    kept.emplace_back(start, end);
    many.add({start, end, std::to_string(n)});
  }
  // Steps of one half are exact in binary, so whole values meet the bounds and the others fall
  // between them. The first and last values lie outside 0 to 59, where only open ranges reach.
  for (double value = -1; value <= 61; value += 0.5) {
    std::string expected;
    for (std::size_t n = 0; n < kept.size(); ++n) {
      const auto& [start, end] = kept[n];
      const host::UserFormat::Value held{value};
      if ((!start || *start <= held) && (!end || held <= *end))
        (expected += expected.empty() ? "" : " ") += std::to_string(n);
    }
    EXPECT_EQ(labels_of(many, value), expected) << value;
  }
}

TEST_F(FormatTest, AFaultInTheUserFormatsIsLoggedWithItsLine) {
  directory.write("formats.csv", "name,start,end,label\nage,1,2,Low\nage,x,,High\n");
  EXPECT_TRUE(failed(xfrname("age", FormatKind::format)));
  EXPECT_THAT(take_log(), HasSubstr("formats.csv:3: The bound \"x\""));
}

}  // namespace
}  // namespace vyx::test
