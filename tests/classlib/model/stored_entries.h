// Stored reports of every version, put together byte by byte without the class library's writer.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::test::stored {

using Records = std::vector<std::string>;

// The most significant byte comes first. Negative numbers arrive sign-extended, so their low bytes
// are the two's complement: -10 in four bytes is FF FF FF F6.
inline std::string big_endian(std::uint64_t value, int width) {
  std::string bytes;
  while (width-- > 0) bytes += static_cast<char>(value >> 8 * width);
  return bytes;
}
inline std::string i16(auto... values) { return (big_endian(values, 2) + ...); }
inline std::string i32(auto... values) { return (big_endian(values, 4) + ...); }
inline std::string f64(double value) { return big_endian(std::bit_cast<std::uint64_t>(value), 8); }
inline std::string counted(const std::string& text) { return i16(text.size()) + text; }
inline std::string field(std::string text, std::size_t width, char filler = ' ') {
  text.resize(width, filler);
  return text;
}
// The name takes 24 bytes whatever its length, which makes 28 with the two numbers; without
// arguments all of them are zero.
inline std::string colour_name(const std::string& name = "", int value = 0) {
  return i16(name.size()) + field(name, 24, '\0') + i16(value);
}

/// The places of the records in `Version::entry`.
enum Place : std::size_t {
  tag_record,
  header_record,
  region_record,
  region_font,
  region_header_count,
  // Skips the records without a place of their own: the first header text, the next count and the
  // second text.
  units_record = region_header_count + 4,
  units_source_count,
  break_record = units_source_count + 3,
  break_text,
  break_source_count,
  break_font = break_source_count + 3,
  rbreak_record,
  first_end_record,
};

struct Version {
  std::string tag;
  // The conversion stops at the first letter, so 606b and 606C both give 606. The tag has to be
  // declared first, because this reads it.
  int number = std::stoi(tag);

  bool fixed() const { return number < 700; }

  std::string header(const std::string& description = "Units by region") const {
    // deferred, CENTER, SHOWALL, PS, LS, COLWIDTH, SPACING, PANELS, PSPACE, columns, break lines
    const std::string start = field(tag, 8) + i16(3) + f64(7) + f64(2) + i16(1) +
                              (fixed() ? i16('#') : "# ") + i16(1, 0, 1, 40, 70, 12, 3, 2, 5, 1, 1);
    // WRAP, NOHEADER, NAMED, HEADLINE, HEADSKIP, BOX, the top rule, MISSING
    const std::string switches = i16(1, 0, 1, 1, 0, 1, 0, 1);
    if (fixed()) {
      return start + field(description, 40) + "WORK    SHELF   SALES   " + field("", 8, '\0') +
             field("", 8) + switches;
    }
    // Versions after 802 end in five more numbers; the load test reads the last three back as
    // pctldef 4, complete rows and no complete columns.
    return start + i16(2, 1, 7) + counted("|+") + counted(description) + "WORK    " +
           counted("SHELF") + counted("SALES") + field("", 8) + counted("") + switches +
           (number > 802 ? i16(3, 1, 4, 1, 0) : "");
  }

  // The flags and has_source must agree with the records that entry() puts after the column: units
  // has a source and no font, while region, with 0x11, has a font and no source.
  struct Column {
    bool more;
    std::string name, alias, format;
    int type, usage, statistic, flags, has_source;
  };

  /// Its spacing is 1, its width 7; it is right-justified, red, NOZERO, ORDER=FREQ and ID.
  std::string main_record(const Column& c) const {
    const std::string kind = i16(c.type, c.usage, 1, 0, c.statistic, 0, 1, 1, 2);
    const std::string looks =
        i16(c.flags >> 4) + colour_name("TEAL", 9) + colour_name() + colour_name() + colour_name();
    if (fixed()) {
      return i16(c.more) + '+' + field(c.name, 8, '\0') + kind + field(c.format, 16) + i16(8, 7) +
             "tip     " + i16(c.flags, 0, 1, 0, 99, c.has_source, 0) + field(c.alias, 8, '\0') +
             i16(3, 0, 1) + looks;
    }
    // Name and alias carry counts here. The format field grows from 16 bytes to 40 at version 900,
    // and the four numbers with the weight variable come in after 701.
    return i16(c.more) + '+' + counted(c.name) + kind + field(c.format, number < 900 ? 16 : 40) +
           i16(8, 7) + field("tip", 32) + i16(c.flags, 0, 1, 0, c.has_source, 0) +
           counted(c.alias) + i16(3, 0, 1) + (number > 701 ? i16(0, 1, 0, 1) + counted("w") : "") +
           looks;
  }

  std::string region(const std::string& name = "region", const std::string& format = "") const {
    return main_record({true, name, name, format, 2, 11, -1, 0x11, 0});
  }
  // The leading number is 0 because this is the last column; a test that puts a column after it
  // must set that number to 1.
  std::string units(const std::string& format = "COMMA8.", int statistic = 4) const {
    return main_record({false, "units", "avg", format, 1, 2, statistic, 0, 1});
  }

  /// AFTER region, with OL, SKIP, SUMMARIZE, SUPPRESS, green, a text, a source and a font.
  std::string region_break(int owner = 0, int further = 0x10) const {
    // The owner is the index of a column counted from 0, so 0 is region; -1 leaves the break line
    // without an owner.
    return i16(1) + (fixed() ? "region  " : counted("region")) + i16(1, 1, 0, 2, 0, 4) +
           i16(1, 0, 0, 0, 1, 0) + i16(4, 1, further, 0, owner, 1) + i16(0x11) +
           colour_name("OLIVE", 5) + colour_name();
  }

  /// BEFORE, with DUL.
  std::string rbreak(const std::string& name = "        ") const {
    const std::string options =
        i16(0, 0, 0, 1, -1, 0) + i16(0, 0, 0, 1, 0, 0) + i16(0, 0, 0, 0, -1, 0);
    if (fixed()) return i16(0) + name + options;
    return i16(0) + counted(name) + options + i16(0) + colour_name() + colour_name();
  }

  // clang-format off
  Records entry() const {
    // The records must stay in the order of Place. A count before source text includes its NUL, as
    // 5 does for x=1; and 8 for line x; and a count of 0 ends the source.
    return {field(tag, 8), header(),
            region(), i16(0x10) + i32(0, 5) + "Serif", i16(1) + i32(4), "area", i16(0) + i32(5), "Sales",
            units(), i16(5), field("x=1;", 5, '\0'), i16(0),
            region_break(), "note", i16(8), field("line x;", 8, '\0'), i16(0), i16(0x10) + i32(0, -10),
            rbreak(),
            i16(0), i16(0), i16(0)};
  }
  // clang-format on
};

}  // namespace vyx::test::stored
