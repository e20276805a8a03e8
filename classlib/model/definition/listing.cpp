// A column written back as its DEFINE statement and its COMPUTE block.
#include <string>

#include "classlib/frame/colours.h"
#include "classlib/frame/listing_line.h"
#include "classlib/frame/source_lines.h"
#include "classlib/model/definition/definition.h"
#include "hostif/report_blocks.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition {
namespace {

// Usages without a word of their own give an empty view, which write_word turns into no output at
// all.
constexpr std::string_view keyword(Usage usage) {
  switch (usage) {
    case Usage::across: return "ACROSS";
    case Usage::computed: return "COMPUTED";
    case Usage::display: return "DISPLAY";
    case Usage::group: return "GROUP";
    case Usage::order: return "ORDER";
    default: return {};
  }
}

constexpr std::string_view keyword(Justify justify) {
  switch (justify) {
    case Justify::left: return "LEFT";
    case Justify::center: return "CENTER";
    case Justify::right: return "RIGHT";
    default: return {};
  }
}

/// Empty for the default order.
constexpr std::string_view keyword(Order order) {
  switch (order) {
    case Order::internal: return "INTERNAL";
    case Order::freq: return "FREQ";
    case Order::data: return "DATA";
    default: return {};
  }
}

/// A number, left-aligned in a field that grows when it has to.
std::string number_field(int number, int width) {
  // The negative width asks for left alignment. With a width of 5, 12 becomes "12" and three
  // blanks, while 123456 widens the field to 6 so that no digit is lost.
  return xpis(number, -std::max(width, static_cast<int>(std::to_string(number).size())));
}

/// Writes the start, the value and a blank as one piece, or nothing for an empty value.
void write_option(ListingLine& line, std::string_view start, std::string_view value) {
  // Only the value is tested: an empty one drops the start too, so callers can pass a keyword such
  // as "ORDER=" without checking first.
  if (!value.empty()) writeln(line, std::string{start}.append(value) + ' ');
}

void write_word(ListingLine& line, std::string_view word) { write_option(line, {}, word); }

void write_name_option(ListingLine& line, std::string_view start, std::string_view padded) {
  const std::string_view text = trimmed(padded);
  // The blank padding is trimmed before the test, so a name of blanks alone counts as not given
  // and its keyword is left out.
  if (!text.empty()) write_option(line, start, statement_name(text));
}

// The DEFINE statement and the COMPUTE block both take the column's name from here. They use the
// alias, so the two statements refer to the same column even where its name differs.
void write_alias(ListingLine& line, const DefinitionData& column) {
  writeln(line, statement_name(column.alias.view()));
}

void write_contents(ListingLine& line, std::string_view text) {
  writeln(line, "CONTENTS=\"");
  // Quotes inside the text are doubled so that they do not end the string: Net "A" is written as
  // Net ""A"".
  write_quoted_text(line, doubled(text, '"'), '"');
  writeln(line, "\" ");
}

void write_options(ListingLine& line, const DefinitionData& column) {
  write_word(line, keyword(column.usage));
  if (column.usage != Usage::statistic) {
    // A column with no statistic has no word for it.
    write_word(line, column.statistic_names.name(column.statistic).ignore_failure());
  }
  write_option(line, "FORMAT= ", trimmed(column.format.view()));
  // The width is 0 until one is given, and then no WIDTH= is written.
  if (column.width > 0) write_option(line, "WIDTH=", number_field(column.width, 5));
  write_option(line, "SPACING=", number_field(column.spacing, 3));
  if (column.id) write_word(line, "ID");
  if (column.noprint) write_word(line, "NOPRINT");
  if (column.nozero) write_word(line, "NOZERO");
  if (column.descending) write_word(line, "DESCENDING");
  if (column.flow) write_word(line, "FLOW");
  if (column.page) write_word(line, "PAGE");
  // The flag decides, not the text, so contents given as an empty text are still written, as
  // CONTENTS="".
  if (column.contents_given) write_contents(line, column.contents.view());
  write_word(line, keyword(column.justify));
  write_option(line, "ORDER=", keyword(column.order));
  // A column in the report's own colour gets no COLOR=, since it says nothing new.
  if (column.colour != report_block().colour) write_option(line, "COLOR=", clrname(column.colour));
  if (column.preloadfmt) write_word(line, "PRELOADFMT");
  if (column.exclusive) write_word(line, "EXCLUSIVE");
  if (column.missing) write_word(line, "MISSING");
  if (column.mlf) write_word(line, "MLF");
  // The weight needs both its flag and a name that is not blank; the item help on the next line
  // has no flag and depends on its text alone.
  if (column.weight_given) write_name_option(line, "WEIGHT=", column.weight.view());
  write_name_option(line, "ITEMHELP=", column.item_help.view());
}

}  // namespace

Status list(ColumnCall call) {
  // Brackets are columns in the list too, but they have no DEFINE statement of their own.
  if (is_bracket(call)) return Status::ok;
  ListingLine line;
  TRY(initline(call.pool(), line, ListingTarget::from(call)));
  writeln(line, "DEFINE  ");
  write_alias(line, call.self);
  writeln(line, " / ");
  write_options(line, call.self);
  // The header texts come after the options and before the semicolon, because they are part of the
  // same statement.
  TRY(listhdrs(line, call.self.headers));
  writeln(line, ";");
  writeln(line);
  return Status::ok;
}

Status list_compute(ColumnCall call) {
  const DefinitionData& column = call.self;
  // A column without a source writes nothing, not even an empty COMPUTE block.
  if (!column.source) return Status::ok;
  ListingLine line;
  TRY(initline(call.pool(), line, ListingTarget::from(call)));
  writeln(line);
  writeln(line, "COMPUTE  ");
  write_alias(line, column);
  // Only a character column states its type. A length of 20 gives " / CHAR LENGTH=20 ", with one
  // blank of padding, and a length of 0 gives " / CHAR" alone; other types go straight to the
  // semicolon.
  if (column.type == ValueType::character) {
    writeln(line,
            column.length > 0 ? " / CHAR LENGTH=" + number_field(column.length, 3) : " / CHAR");
  }
  writeln(line, ";");
  writeln(line);
  TRY(listsrc(column.source, line));
  writeln(line, "ENDCOMP;");
  writeln(line);
  writeln(line);
  return Status::ok;
}

/// The line in item 3 knows its own target, which the other items repeat.
Status list_headers(ColumnCall call) {
  // Writes into the caller's line, so unlike list and list_compute it must not set one up with
  // initline; the caller has to have done so.
  return listhdrs(*call.at<0>(Definition::kListHeaders), call.self.headers);
}

}  // namespace vyx::classlib::definition
