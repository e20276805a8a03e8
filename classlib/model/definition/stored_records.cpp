// The records of a column in a stored report: the main record, fonts, header texts and source.
#include "classlib/frame/colours.h"
#include "classlib/frame/look_records.h"
#include "classlib/model/definition/definition.h"
#include "hostif/report_blocks.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"

namespace vyx::classlib::definition {
namespace {

// Stores a column as a run of catalog records and builds a new column from such a run. The main
// record comes first and announces, through `Sequel`, which font, header and source records
// follow; `store` must therefore know them all before it writes, and `Loader` must read the main
// record before the rest. `Loader` handles two layouts of that record and field widths that depend
// on the version tag. Between the main record and the further ones, `load` ties the column to the
// input data set, and it hands the column over only when everything has succeeded.
constexpr std::size_t kFormatField = 40;
constexpr std::size_t kItemHelpField = 32;
constexpr std::size_t kOldFormatField = 16;  // before version 900
constexpr std::size_t kOldNameField = 8;     // in version 606
constexpr std::size_t kOldLengthWithColours = 199;
constexpr int kHighestFontNumber = 9;

// The bits by which the main record announces further ones.
constexpr int kHeadersFollow = 0x1;
// Font 0 gives 0x10 and font 3 gives 0x80, so the fonts' bits stay clear of `kHeadersFollow`.
constexpr int font_follows(int font) { return 0x10 << font; }

// The bit in the column's own `font_flags`, four places below the one in the sequel: font 2 is 0x4
// here and 0x40 there.
constexpr int font_flag(int font) { return 1 << font; }

/// What a main record says about the records after it.
struct Sequel {
  bool more = false;  // another column follows
  int flags = 0;
  int has_source = 0;
};

/// Writes the low 16 bits of each value.
struct CuttingWriter {
  // A value of 70000 is stored as 4464. Offering `int16` like a reader does lets the transfer
  // functions below serve both directions.
  void int16(const auto&... values) { record.int16(static_cast<std::int16_t>(values)...); }

  RecordWriter& record;
};

// Runs of fields that go into a record as they come out of it.

void transfer_kind(auto& record, auto& column) {
  record.int16(column.type, column.usage, column.variable_number, column.id_number,
               column.statistic, column.decimals, column.spacing, column.justify, column.colour);
}

void transfer_class_options(auto& record, auto& column) {
  record.int16(column.preloadfmt, column.exclusive, column.missing, column.weight_given);
}

void write_name(RecordWriter& record, const ManagedString& name) {
  // The error is noted in the record, since `main_record` returns the record itself and has no
  // status of its own.
  if (name.length > kNameLength) record.check(Status::text_too_long);
  record.counted(name.view());
}

// The sequence and widths of the fields must agree with `read_701`; a field moved on one side
// shifts everything after it on the other.
RecordWriter main_record(const DefinitionData& column, const Sequel& sequel) {
  RecordWriter record;
  CuttingWriter numbers{record};
  record.int16(sequel.more);
  record.character(static_cast<char>(column.mark));
  write_name(record, column.name);
  transfer_kind(numbers, column);
  record.padded(column.format.view(), kFormatField);
  numbers.int16(column.length, column.width);
  // A longer help text loses its tail without an error, unlike a name, which is refused when too
  // long.
  record.padded(column.item_help.view().substr(0, kItemHelpField), kItemHelpField);
  numbers.int16(sequel.flags, column.noprint, column.nozero, column.descending, sequel.has_source,
                column.page);
  write_name(record, column.alias);
  numbers.int16(column.order, column.flow, column.id);
  transfer_class_options(numbers, column);
  write_name(record, column.weight);
  numbers.int16(column.font_flags);
  write_colour_names(record, column.extended_colours);
  return record;
}

/// The last font record of a column without header texts begins with 0 in place of its own bit.
Status store_fonts(ColumnCall call, CatalogMember* member, int unwritten) {
  for (int font = 0; font < std::ssize(call.self.fonts); ++font) {
    if (!(unwritten & font_follows(font))) continue;
    // The font's own bit goes first, so what remains tells whether fonts or headers still follow.
    // With flags 0x31, font 0 leaves 0x21 and is written with 0x10, and font 1 leaves 0x1 and is
    // written with 0x20. With 0x30, font 1 leaves nothing and is written with 0.
    unwritten &= ~font_follows(font);
    TRY(write_font(call.object, member, unwritten ? font_follows(font) : 0, call.self.fonts[font]));
  }
  return Status::ok;
}

Status store_headers(Object owner, CatalogMember* member, std::span<const Header> headers,
                     ManagedString& scratch) {
  for (const Header& header : headers) {
    const std::string_view text = TRY(header.text());
    RecordWriter count;
    // The last header is recognised by its address, so the loop has to take references; a copy
    // would never compare equal.
    count.int16(&header != &headers.back());
    count.int32(text.size());
    TRY(writerec(owner, member, count, RecordKind::count));
    // An empty text has a count record of 0 and no text record; `load_headers` relies on the same
    // rule.
    if (!text.empty()) TRY(write_text(owner, member, text, scratch));
  }
  return Status::ok;
}

/// Fills a new column from the records that follow in a member.
class Loader {
 public:
  Loader(Definition object, DefinitionData& column, CatalogMember* member)
      : object_(object), column_(column), member_(member) {}
  // The scratch text goes back to the column's pool, so the column must outlive the loader.
  ~Loader() { scratch_.release(object_.pool()); }

  bool is_last() const { return !sequel_.more; }

  /// `tag` is the stored report's version tag.
  Status load_main_record(Method layout, std::string_view tag) {
    RecordReader record = TRY(read_record(object_, member_));
    record.int16(sequel_.more);
    column_.mark = static_cast<Mark>(record.character());
    TRY(layout == Method::load_606b ? read_606(record) : read_701(record, tag));
    TRY(record.status());

    column_.colour = rescolor(column_.colour);
    // The statistic counts only for these two usages. Dropping it elsewhere, ahead of the range
    // check, keeps a stray number from condemning the record.
    if (column_.usage != Usage::analysis && column_.usage != Usage::statistic) {
      column_.statistic = Statistic::none;
    }
    // The check relies on the order of the enumerators: a statistic placed after `p80` would be
    // taken for damage.
    const bool known = column_.statistic >= Statistic::none && column_.statistic <= Statistic::p80;
    // The list's nesting is read from the brackets' names, so a bracket by any other name would
    // open or close nothing.
    const std::string_view name = column_.name.view();
    const bool nests = column_.usage != Usage::bracket || name == "(" || name == ")";
    return known && nests ? Status::ok : Status::record_damaged;
  }

  Status load_further_records(Pool& font_pool) {
    TRY(load_fonts(font_pool));
    if (sequel_.flags & kHeadersFollow) TRY(load_headers());
    // Any value other than 1 is read as no source.
    if (sequel_.has_source != 1) return Status::ok;
    column_.source = TRY(object_.manager().make<SourceList>());
    return loadsrc(object_, column_.source, member_, scratch_);
  }

 private:
  Status read_701(RecordReader& record, std::string_view tag) {
    const bool generation_9 = tag.starts_with('9');
    TRY(object_.set_name(record.counted(kNameLength)));
    transfer_kind(record, column_);
    // The format field takes 40 characters under a tag that begins with 9 and 16 under others. The
    // wrong width would misplace every field after it.
    TRY(object_.set_format(record.padded(generation_9 ? kFormatField : kOldFormatField)));
    record.int16(column_.length, column_.width);
    TRY(object_.set_item_help(record.padded(kItemHelpField)));
    record.int16(sequel_.flags, column_.noprint, column_.nozero, column_.descending,
                 sequel_.has_source, column_.page);
    TRY(object_.set_alias(record.counted(kNameLength)));
    record.int16(column_.order, column_.flow, column_.id);
    // Records with other tags go straight from the id to the font flags and colours, so reading
    // these fields there would consume the wrong bytes.
    if (generation_9 || trimmed(tag) == "802") {
      transfer_class_options(record, column_);
      TRY(object_.set_weight(record.counted(kNameLength)));
    }
    read_looks(record);
    return Status::ok;
  }

  /// The record grew with the releases: from the alias on, it may end after any field.
  Status read_606(RecordReader& record) {
    TRY(object_.set_name(record.padded(kOldNameField)));
    transfer_kind(record, column_);
    TRY(object_.set_format(Padded<kOldFormatField>{record.padded(kOldFormatField)}.whole()));
    record.int16(column_.length, column_.width);
    TRY(object_.set_item_help(record.padded(kOldNameField)));
    // This layout has one more number between `descending` and the source flag. It is read only to
    // keep the position.
    int unused = 0;
    record.int16(sequel_.flags, column_.noprint, column_.nozero, column_.descending, unused,
                 sequel_.has_source, column_.page);
    // With too little left for an alias, the record ends here and the name serves as alias.
    if (!record.has(kOldNameField)) return object_.set_alias_from_name();

    TRY(object_.set_alias(record.padded(kOldNameField)));
    // Each number takes 2 bytes. One that the record no longer holds leaves the new column's value
    // as it is.
    if (record.has(2)) record.int16(column_.order);
    if (record.has(2)) record.int16(column_.flow);
    if (record.has(2)) record.int16(column_.id);
    if (record.size() >= kOldLengthWithColours) read_looks(record);
    return Status::ok;
  }

  void read_looks(RecordReader& record) {
    record.int16(column_.font_flags);
    read_colour_names(record, column_.extended_colours);
  }

  Status load_fonts(Pool& pool) {
    for (int font = 0; font < std::ssize(column_.fonts); ++font) {
      if (!(sequel_.flags & font_follows(font))) continue;
      RecordReader record = TRY(read_record(object_, member_));
      // The flag is cleared first and set again only if `read_font` answers true, so the column
      // does not claim a font that was not filled. Fonts without a record keep their flag from the
      // main record.
      column_.font_flags &= ~font_flag(font);
      if (TRY(read_font(record, kHighestFontNumber, column_.fonts[font], pool))) {
        column_.font_flags |= font_flag(font);
      }
    }
    return Status::ok;
  }

  /// The end of the member ends the header texts quietly.
  Status load_headers() {
    for (bool more = true; more;) {
      RecordReader count = TRY(read_record(object_, member_));
      if (count.empty()) break;
      count.int16(more);
      const int length = count.int32();
      TRY(count.status());
      // A negative length adds no header, and no text record is read for it; the loop goes on if
      // more were announced.
      if (length < 0) continue;
      Result<std::string_view> text = std::string_view{};
      // For length 0 there is no text record to read, but a header with empty text is still added,
      // which keeps the number of headers as stored.
      if (length > 0) text = read_text(object_, member_, length, scratch_);
      if (text.status != Status::ok) return text.status;
      TRY(column_.headers.adopt(TRY(
          object_.manager().make<Header>(named(Attr::text, *text), named(Attr::owner, object_)))));
    }
    return Status::ok;
  }

  Definition object_;
  DefinitionData& column_;
  CatalogMember* member_;
  Sequel sequel_;
  ManagedString scratch_;
};

/// Looks the column's format up, and says so when it is unknown or does not suit the variable.
bool format_fits(DefinitionData& column) {
  const std::string_view text = trimmed(column.format.view());
  if (text.empty()) return true;
  const std::string name = zspltfm(text).name;
  const Result<FormatInfo> format = xfrname(name, FormatKind::format);
  if (failed(format)) {
    log_message(Msg::format_not_found, name, column.alias.view());
    return false;
  }
  // Set before the check against the variable, so the reference is filled in even when the answer
  // is false.
  column.format_reference = (*format).reference;

  if (!column.variable || text.starts_with(' ')) return true;
  const bool numeric = column.variable->is_numeric();
  // A format suits when exactly one of the two holds: the variable is numeric, or the format
  // starts with "$". A numeric variable with a "$" format, or a character one without it, gets a
  // message.
  if (numeric != text.starts_with('$')) return true;
  log_message(numeric ? Msg::text_format_for_number : Msg::numeric_format_for_text,
              column.name.view());
  return false;
}

/// Ties a loaded column to the input data set, and answers whether its format is in error. In the
/// windows such a format is dropped instead.
bool look_up_variable(DefinitionData& column) {
  // The variable must be attached before `format_fits`, which compares the format with it.
  column.variable = find_variable(report_block().data_set, column.name.view());
  if (column.variable) column.type = column.variable->type();
  if (format_fits(column)) return false;
  if (!report_block().in_windows) return true;
  column.format.length = 0;
  // `resolve_format` takes only references above this value for a given format, so a dropped one
  // is replaced from the variable or the default.
  column.format_reference = kFormatDropped;
  return false;
}

}  // namespace

Status store(ColumnCall call) {
  const DefinitionData& column = call.self;
  const auto [member, more] = call.positional(Definition::kStore);
  const std::vector<Header> headers = TRY(column.headers.items());
  Sequel sequel{more, headers.empty() ? 0 : kHeadersFollow, column.source ? 1 : 0};
  for (int font = 0; font < std::ssize(column.fonts); ++font) {
    // A font counts only if the column's flag for it is set; the others get no record.
    if (column.font_flags & font_flag(font)) sequel.flags |= font_follows(font);
  }
  ManagedString scratch;
  // Releases the scratch text on the early returns of the writes below as well.
  const Finally release{[&] { scratch.release(call.pool()); }};

  TRY(writerec(call.object, member, main_record(column, sequel), RecordKind::column));
  TRY(store_fonts(call, member, sequel.flags));
  TRY(store_headers(call.object, member, headers, scratch));
  return column.source ? storesrc(call.object, column.source, member, scratch) : Status::ok;
}

Status load(ColumnClassCall call) {
  constexpr std::size_t kTagLength = 8;
  const auto [member, tag, font_pool] = call.positional(Definition::kLoad);
  // Until `release` at the end, a failure in any step disposes of the new column. It is declared
  // before the loader and so outlives it.
  Owned column{TRY(call.class_object.make<Definition>())};
  Loader loader{column, call.data_of(column), member};
  // The tag is taken as exactly 8 characters, with no terminator looked for, so the caller must
  // supply that many.
  TRY(loader.load_main_record(call.selector, {static_cast<const char*>(tag), kTagLength}));
  // Needs the name and format from the main record. A format in error does not stop the load; it
  // is answered beside the column.
  const bool bad_format = look_up_variable(call.data_of(column));
  TRY(loader.load_further_records(*font_pool));

  const Args results = call.from(3);
  TRY(results.answer(Attr::error, bad_format));
  TRY(results.answer(Attr::last, loader.is_last()));
  // Comes last, so the column changes hands only after the other answers have succeeded.
  return results.answer(Attr::result, column.release());
}

}  // namespace vyx::classlib::definition
