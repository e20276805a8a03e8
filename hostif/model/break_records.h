// The records that break lines exchange with the parser, the main module and the windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/colour_name.h"
#include "hostif/fields.h"
#include "hostif/object.h"

namespace vyx {

struct LineRecord;

enum class ElementKind : char {
  none = 0,
  inert = ' ',  // a pointer control that was taken back in the windows
  position = '@',
  offset = '+',
  numeric = 'n',    // a variable; one without a format may turn out to be character
  character = 'c',  // a variable with a character format
  varying = 'v',    // a variable with the format $VARYING
  string = 's',
};

/// One item of a LINE statement. A pointer control stands directly before the item it places.
struct LineElement {
  LineElement* next = nullptr;
  LineElement* previous = nullptr;
  Padded<44> name;  // upper case: the variable, or the one that holds a pointer control's value
  ElementKind kind = ElementKind::none;
  std::int32_t length = 0;
  char* text = nullptr;    // of a string: a pool block of `length` characters
  void* symbol = nullptr;  // free for whoever prints the line
  Padded<40> format;       // as it was written
  std::int32_t format_length = 0;
  std::int32_t last_column = 0;  // of a variable with a range of columns, which `position` begins
  std::int64_t format_reference = 0;
  std::int32_t width = 0;  // of the format, or of the string
  std::int32_t decimals = 0;
  std::int32_t position = 0;  // of a pointer control without a name
  Flag16 show_name;           // written as "name="
  LineRecord* line = nullptr;

  std::string_view string() const { return {text, static_cast<std::size_t>(length)}; }
  bool is_pointer_control() const {
    return kind == ElementKind::position || kind == ElementKind::offset;
  }
};
static_assert(sizeof(LineElement) == 168);

/// One LINE statement.
struct LineRecord {
  LineRecord* next = nullptr;
  LineElement* elements = nullptr;
  std::int64_t buffer_size = 0;
  char* buffer = nullptr;  // a block of the break line's pool, which goes with the line
  Object break_line;
};

/// The colour names of a break line, by their index.
enum class ColourRole : std::int32_t { foreground, background };

// The bits of a break line's `break_flags`.
inline constexpr std::int64_t kForegroundNamed = 0x1;
inline constexpr std::int64_t kBackgroundNamed = 0x2;
inline constexpr std::int64_t kBreakFontSet = 0x10;
// A page line's location holds the LEFT, CENTER or RIGHT that was written; without this bit none
// was, and its lines go where the report goes.
inline constexpr std::int64_t kJustificationGiven = 0x20;

// The id numbers of break lines that stand at no column.
inline constexpr int kReportLevel = -1;
inline constexpr int kUnusableName = -2;

/// What an attached cell refers to, as far as a break line looks at it.
struct AttachedRecord {
  void* main_module_words[20] = {};
  char* level_key = nullptr;
};

/// A chain that the main module makes in a break line's pool. The cells are the break line's.
struct AttachedCell {
  AttachedRecord* record = nullptr;
  AttachedCell* next = nullptr;
};

/// A chain of columns, against which the names of break lines are validated.
struct ColumnCell {
  const ColumnCell* next = nullptr;
  std::int32_t variable_number = 0;  // in the input data set
  Object column;
};

/// What `export_to_row` tells the main module about a break line.
struct BreakRow {
  char spare_1[140] = {};
  std::int32_t line_count = 0;
  char spare_2[8] = {};
  Colour colour = Colour::none;
  char spare_3[6] = {};
  std::int16_t location = 0;
  char spare_4[2] = {};
  Flag16 dul, ul, dol, ol;
  char spare_5[2] = {};
  Flag16 skip;
  char spare_6[38] = {};
  Object lines_style;  // a duplicate, which the receiver deletes
};
static_assert(offsetof(BreakRow, colour) == 152 && offsetof(BreakRow, location) == 162 &&
              offsetof(BreakRow, dul) == 166 && offsetof(BreakRow, skip) == 176 &&
              offsetof(BreakRow, lines_style) == 216);

/// The paging state of a report's break lines: one pool block, whose entries follow this head.
struct SavedBreakState {
  struct Entry {
    Flag16 summary_done;
    Flag16 compute_done;
  };

  SavedBreakState* next = nullptr;  // free for the caller
  std::int64_t count = 0;

  static Result<SavedBreakState*> make(Pool& pool, int count) {
    return new (TRY(pool.make<char>(size_for(count)))) SavedBreakState{.count = count};
  }

  /// Gives the block back to the pool of the list that saved it.
  void release(Pool& pool) {
    char* block = reinterpret_cast<char*>(this);
    pool.free(block, size_for(count));
  }

  std::span<Entry> entries() {
    return {reinterpret_cast<Entry*>(this + 1), static_cast<std::size_t>(count)};
  }

 private:
  static std::size_t size_for(std::int64_t count) {
    return sizeof(SavedBreakState) + count * sizeof(Entry);
  }
};

}  // namespace vyx
