// Binds and writes LINE statements.
#include "host/report/engine/line_statement.h"

#include <algorithm>

#include "host/report/errors.h"
#include "host/report/pages/text.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

// Binds LINE statements to the symbols they show, and later writes them with the values of the
// moment. Binding turns the elements of each statement into parts: a string, a move of the
// pointer, or a value with its width and format. Writing goes through the parts from left to
// right, keeps a column that starts at 0, and lays each text over the line at that column. The
// parts hold pointers to symbols, so a bound statement may be used as long as those symbols exist.
constexpr int kListWidth = 12;  // the most that a number without a format takes

// A symbol must have a value cell and be numeric or character. An unknown type as the wanted one
// accepts both.
Result<const Symbol*> find_symbol(Compiler compiler, std::string_view name, SymbolType wanted) {
  const Symbol* symbol = TRY(compiler.get_symbol(name));
  if (!symbol || !symbol->value || !(symbol->is_numeric() || symbol->is_character())) {
    return fail(Msg::line_variable_unknown, name);
  }
  if (wanted != SymbolType::unknown && symbol->type != wanted) {
    return fail(wanted == SymbolType::numeric ? Msg::line_needs_number : Msg::line_needs_text,
                name);
  }
  return symbol;
}

int amount_of(const Symbol& symbol, int limit) {
  const double value = symbol.number();
  // Limited while still a double, since converting a value outside the range of int is undefined:
  // 1e12 with a limit of 132 gives 132. A missing value counts as 0.
  return is_missing(value) ? 0 : static_cast<int>(std::clamp<double>(value, -limit, limit));
}

/// Writes a text at a column, from 0, over whatever stands there.
void overwrite(std::string& line, int column, std::string_view text) {
  // Measured in display columns, while the rest is cut off by the size of the covered piece in
  // bytes. Writing "XY" at column 2 of "abcdef" covers "abcd", keeps "ab" and "ef", and gives
  // "abXYef".
  const std::string_view covered = cut_to_width(line, column + display_width(text));
  line = fitted(line, column) + std::string{text} + line.substr(covered.size());
}

}  // namespace

Result<std::vector<LineStatement>> LineStatement::bind(BreakLine block, Compiler compiler) {
  std::vector<LineStatement> statements;
  for (const LineRecord* line = TRY(block.lines()); line; line = line->next) {
    // Each record goes to the front, so the statements come out in the reverse order of the chain.
    LineStatement& statement = *statements.emplace(statements.begin());
    for (const LineElement* element = line->elements; element; element = element->next) {
      TRY(statement.add(*element, compiler));
    }
  }
  return statements;
}

Status LineStatement::add(const LineElement& element, Compiler compiler) {
  const std::string_view name = element.name.view();
  if (element.kind == ElementKind::inert) return Status::ok;
  if (element.kind == ElementKind::string) {
    parts_.push_back({element.kind, printable(element.string())});
    return Status::ok;
  }
  if (element.is_pointer_control()) {
    parts_.push_back({.kind = element.kind, .amount = element.position});
    // With a variable, its value at the time of writing takes the place of the fixed amount.
    if (!name.empty()) parts_.back().symbol = TRY(find_symbol(compiler, name, SymbolType::numeric));
    return Status::ok;
  }
  // The variable right after a $VARYING value gives that value's length and is not shown itself.
  // Once the length is set, the next variable is a value again.
  if (!parts_.empty() && parts_.back().kind == ElementKind::varying && !parts_.back().length) {
    parts_.back().length = TRY(find_symbol(compiler, name, SymbolType::numeric));
    return Status::ok;
  }

  const bool formatted = element.format_length > 0;
  // A numeric element without a format may turn out to be either type; with a format it must be a
  // number. Any other kind needs text.
  const SymbolType type = element.kind != ElementKind::numeric ? SymbolType::character
                          : formatted                          ? SymbolType::numeric
                                                               : SymbolType::unknown;
  Part part{.kind = element.kind, .symbol = TRY(find_symbol(compiler, name, type))};
  if (element.show_name) part.text = printable(part.symbol->name) + '=';
  if (formatted) {
    const FormatInfo format = TRY(xfrname(zspltfm(element.format.view()).name, FormatKind::format));
    // The decimals are added to the format's code; a negative count is taken as 0.
    part.format = format.reference + std::max(element.decimals, 0);
    part.width = element.width > 0 ? element.width : format.default_width;
  } else if (element.last_column > 0) {
    // Columns 5 to 12 become a move to 5 and a width of 12 - 5 + 1 = 8. The move must enter the
    // list before the value, which is added at the end.
    parts_.push_back({.kind = ElementKind::position, .amount = element.position});
    part.width = element.last_column - element.position + 1;
    if (element.decimals > 0) {
      part.format = TRY(xfrname("", FormatKind::format)).reference + element.decimals;
    }
  }
  parts_.push_back(std::move(part));
  return Status::ok;
}

std::string LineStatement::value_of(const Part& part) {
  const Symbol& symbol = *part.symbol;
  if (symbol.is_numeric()) {
    if (part.width > 0) return xpfs(symbol.number(), part.width, part.format);
    return std::string{stripped(xpfs(symbol.number(), kListWidth, part.format))};
  }
  if (part.length) {
    const int most = part.width > 0 ? part.width : symbol.length;
    // With a width of 20, a length of 5 gives 5 columns and one of 30 gives 20. A missing or
    // negative length gives none.
    return fitted(symbol.text(), std::max(amount_of(*part.length, most), 0));
  }
  if (part.width > 0) return xpfc(trimmed(symbol.text()), part.width, part.format);
  return printable(stripped(symbol.text()));
}

TextLine LineStatement::write(int width) const {
  TextLine line;
  int column = 0;
  bool after_loose_value = false;
  for (const Part& part : parts_) {
    if (part.kind == ElementKind::position || part.kind == ElementKind::offset) {
      const bool absolute = part.kind == ElementKind::position;
      const int amount =
          part.symbol ? amount_of(*part.symbol, width) : std::min(part.amount, width);
      // Positions count from 1 and columns from 0, so position 10 is column 9 and position 0 ends
      // up at column 0. The upper bound is the present column if that is already past the width:
      // from column 90 at width 80, a move of +5 stays at 90.
      column = std::clamp(absolute ? amount - 1 : column + amount, 0, std::max(column, width));
      // Set by any absolute position, and by a relative move if that is what the line begins with.
      line.placed |= absolute || &part == &parts_.front();
      after_loose_value = false;
      continue;
    }
    // Two values without formats would run into each other.
    if (after_loose_value && part.symbol) ++column;
    // Values 5 and 7 give "5 7", but a string after a value follows at once, as in "5kg". A value
    // with a width or a $VARYING length does not ask for the blank.
    after_loose_value = part.symbol && part.width == 0 && !part.length;
    const std::string text = part.symbol ? part.text + value_of(part) : part.text;
    overwrite(line.text, column, text);
    column += display_width(text);
  }
  return line;
}

}  // namespace vyx::report
