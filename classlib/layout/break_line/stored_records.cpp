// The records of a break line in a stored report: options, text, source, font and LINE statements.
#include "classlib/frame/colours.h"
#include "classlib/frame/look_records.h"
#include "classlib/layout/break_line/break_line_data.h"

namespace vyx::classlib::break_line {
namespace {

// The text is cut to this length on both sides, though the option record may announce more. A text
// of 200 characters is announced as 200, 132 of them are written, and load_text reads min(200,
// 132) = 132.
constexpr std::int64_t kLongestStoredText = 132;
constexpr int kHighestFontNumber = 10;

// The bits by which a record announces further ones.
constexpr int kLinesFollow = 0x1;
// This bit shares a number with kLinesFollow: 0x11 in a font record means that line records come
// after it, 0x10 that it is the last.
constexpr int kFontRecord = 0x10;

constexpr std::size_t kElementRecordLength = 97;

// A generation-6 option record has a name of fixed length, and may end before the colour names.
constexpr std::size_t kOldNameLength = 8;
constexpr std::size_t kOldLengthWithColours = 104;

/// What an option record says about the records after it.
struct Sequel {
  bool more = false;  // another break line follows
  int owner_position = 0;
  int text_length = 0;
  bool has_source = false;
  int further = 0;
};

// load_options reads these fields back in the same order, so a field that is added or moved here
// must be added or moved there too. The flags and the colour names stand at the end, where a short
// old record can do without them.
RecordWriter option_record(const Data& line, const Sequel& sequel) {
  RecordWriter record;
  record.int16(sequel.more);
  record.counted(line.name.view());
  record.int16(line.summarize, line.has_compute, line.line_count, line.location, line.id_number,
               sequel.text_length);
  for (const int option : line.options) record.int16(option);
  record.int16(line.colour, sequel.has_source, sequel.further, line.line_statements,
               sequel.owner_position, line.suppress, static_cast<std::int16_t>(line.flags));
  write_colour_names(record, line.colour_names);
  return record;
}

/// A string's characters are left out: the source has them.
RecordWriter element_record(const LineElement& element) {
  RecordWriter record;
  record.int16(element.next != nullptr);
  record.chars(element.name.whole());
  record.character(static_cast<char>(element.kind));
  for (const int number : {element.length, element.width, element.decimals, element.position}) {
    record.int16(static_cast<std::int16_t>(number));
  }
  record.int16(element.show_name);
  record.chars(element.format.whole());
  return record;
}

// A line record is followed directly by its element records. Its first number tells whether
// another line follows, its second whether it has elements, and each element tells in the same way
// whether another one comes. Loading finds its way through the records by these numbers alone.
Status store_lines(Object owner, CatalogMember* member, const LineRecord* line) {
  for (; line; line = line->next) {
    RecordWriter record;
    record.int16(line->next != nullptr, line->elements != nullptr);
    TRY(writerec(owner, member, record, RecordKind::count));
    for (const LineElement* element = line->elements; element; element = element->next) {
      TRY(writerec(owner, member, element_record(*element), RecordKind::text));
    }
  }
  return Status::ok;
}

/// Fills a new break line from the records that follow in a member.
class Loader {
 public:
  Loader(BreakLine object, Data& line, CatalogMember* member)
      : object_(object), line_(line), member_(member) {}
  ~Loader() { scratch_.release(object_.pool()); }

  /// Answers whether another break line follows.
  Result<bool> load(bool generation_6, Collection<Definition> columns) {
    // The records must be read in the order in which store writes them: options, text, source,
    // then font and lines. The sequel from the first record decides which of the others are
    // expected, so a wrong value there would make a later record be read as the wrong kind.
    const Sequel sequel = TRY(load_options(generation_6));
    TRY(find_sub_owner(columns, sequel.owner_position));
    if (sequel.text_length > 0) TRY(load_text(sequel.text_length));
    if (sequel.has_source) TRY(load_source_lines());
    // With a font and one line, further is 0x11. The font record begins with 0x11 too and leaves 1
    // once its own bit is masked out, so the loop goes on; the line record begins with 0 and ends
    // it.
    for (bool further = sequel.further != 0; further;) further = TRY(load_font_or_line());
    return sequel.more;
  }

 private:
  Result<Sequel> load_options(bool generation_6) {
    RecordReader record = TRY(read_record(object_, member_));
    Sequel sequel;
    int unused = 0;  // the counts of lines, which compiling works out again
    record.int16(sequel.more);
    const std::string name =
        generation_6 ? record.padded(kOldNameLength) : record.counted(kNameLength);
    record.int16(line_.summarize, line_.has_compute, unused, line_.location, line_.id_number,
                 sequel.text_length);
    for (int& option : line_.options) record.int16(option);
    record.int16(line_.colour, sequel.has_source, sequel.further, unused, sequel.owner_position,
                 line_.suppress);
    // A generation-6 record that is shorter leaves the flags and colour names as the new break
    // line had them.
    if (!generation_6 || record.size() >= kOldLengthWithColours) load_extended_colors(record);
    TRY(record.status());

    line_.colour = rescolor(line_.colour);
    TRY(object_.set_name(name));
    return sequel;
  }

  void load_extended_colors(RecordReader& record) {
    record.int16(line_.flags);
    read_colour_names(record, line_.colour_names);
    for (const ColourName& entry : line_.colour_names) {
      // The length comes from the record and could reach past the array. The error is kept in the
      // reader, and load_options returns it when it asks for the status.
      if (entry.length < 0 || entry.length > std::ssize(entry.name)) {
        record.check(Status::record_damaged);
      }
    }
  }

  /// A position outside the list means that the break line has no owner.
  Status find_sub_owner(Collection<Definition> columns, int position) {
    // Stored positions count from 0 and item_at counts from 1, so position 2 fetches item 3. A
    // line that was stored without an owner has a negative position and fails this test.
    if (line_.id_number >= 0 && position >= 0 && position < TRY(columns.num_items())) {
      line_.owner = TRY(columns.item_at(position + 1));
    }
    return Status::ok;
  }

  Status load_text(std::int64_t length) {
    const auto text = read_text(object_, member_, std::min(length, kLongestStoredText), scratch_);
    TRY(whole(text.status));
    return object_.set_text(*text);
  }

  Status load_source_lines() {
    line_.source = TRY(object_.manager().make<SourceList>());
    return whole(loadsrc(object_, line_.source, member_, scratch_));
  }

  /// Answers whether a line record follows. Those are only passed over, as compiling remakes them.
  Result<bool> load_font_or_line() {
    RecordReader record = TRY(read_record(object_, member_));
    const int first = record.int16();
    const bool has_elements = record.int16() != 0;
    TRY(record.status());
    if (first & kFontRecord) {
      release_font(object_.pool(), line_.font);
      if (TRY(read_font(record, kHighestFontNumber, line_.font, object_.pool()))) {
        line_.flags |= kBreakFontSet;
      }
    } else if (has_elements) {
      TRY(skip_elements());
    }
    return (first & ~kFontRecord) != 0;
  }

  Status skip_elements() {
    for (bool more = true; more;) {
      RecordReader record = TRY(read_record(object_, member_));
      if (!record.has(kElementRecordLength)) return Status::record_too_short;
      record.int16(more);
    }
    return Status::ok;
  }

  /// The member must not end within a break line.
  static Status whole(Status status) {
    return masked(status) == Status::end_of_member ? Status::record_too_short : status;
  }

  BreakLine object_;
  Data& line_;
  CatalogMember* member_;
  // The text and the source lines both use this string; the destructor releases it, also when
  // loading fails.
  ManagedString scratch_;
};

}  // namespace

Status store(BreakCall call) {
  const Data& line = call.self;
  const auto [owner_position, more, member] = call.positional(BreakLine::kStore);
  const bool has_font = line.flags & kBreakFontSet;
  const int lines_follow = line.lines ? kLinesFollow : 0;
  // The text length is held to 32767, the most that a signed 16-bit field can take. A longer one
  // could wrap to a negative number, which load would take to mean that there is no text.
  const Sequel sequel{
      .more = more,
      .owner_position = owner_position,
      .text_length = static_cast<int>(std::min<std::int64_t>(line.text.length, INT16_MAX)),
      .has_source = static_cast<bool>(line.source),
      .further = lines_follow | (has_font ? kFontRecord : 0)};
  ManagedString scratch;
  const Finally release{[&] { scratch.release(call.pool()); }};

  TRY(writerec(call.object, member, option_record(line, sequel), RecordKind::break_line));
  if (!line.text.empty()) {
    TRY(write_text(call.object, member, line.text.view().substr(0, kLongestStoredText), scratch));
  }
  if (line.source) TRY(storesrc(call.object, line.source, member, scratch));
  if (has_font) TRY(write_font(call.object, member, kFontRecord | lines_follow, line.font));
  return store_lines(call.object, member, line.lines);
}

Status load(ClassCall<Data> call) {
  const auto [generation, columns, member] = call.positional(BreakLine::kLoad);
  // Until release is called at the end, a failing step destroys the new break line with its owner.
  Owned line{TRY(call.class_object.make<BreakLine>())};
  // The loader is declared after the line and so is destroyed before it, which lets it release its
  // string through the line's pool while the line still exists.
  Loader loader{line, call.data_of(line), member};
  const bool more = TRY(loader.load(call.selector == Method::load_606b, columns));
  const Args results = call.from(3);
  TRY(results.answer(Attr::last, !more));
  return results.answer(Attr::result, line.release());
}

}  // namespace vyx::classlib::break_line
