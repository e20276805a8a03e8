// The functions on numbers and on texts.
#include "host/compiler/functions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostif/ascii.h"

namespace vyx::host {
namespace {

// Implements the built-in functions, which the executor calls through a table with their arguments
// and a result cell. A routine either fills the cell and returns an empty outcome, or returns a
// condition and leaves the missing result to the caller. Positions and lengths in texts count
// UTF-8 characters, not bytes, with bytes_of converting between the two. The translator uses the
// same table to find a function by name and to check the number and types of its arguments.
double number_at(Arguments arguments, std::size_t position, double absent = kMissing) {
  return position < arguments.size() ? arguments[position]->cell.number : absent;
}

std::string_view text_at(Arguments arguments, std::size_t position) {
  return arguments[position]->cell.text;
}

Outcome give(Cell& result, double number) {
  result.number = number;
  return {};
}

// Numbers.

template <double (*kRoutine)(double)>
Outcome of_number(Arguments arguments, Cell& result) {
  return give(result, kRoutine(number_at(arguments, 0)) + 0.0);  // never a negative zero
}

Outcome square_root(Arguments arguments, Cell& result) {
  // A missing argument is not below 0, so it gets past this test and gives a missing result
  // without a condition.
  if (number_at(arguments, 0) < 0) return Condition::invalid_argument;
  return of_number<std::sqrt>(arguments, result);
}

Outcome logarithm(Arguments arguments, Cell& result) {
  if (number_at(arguments, 0) <= 0) return Condition::invalid_argument;
  return of_number<std::log>(arguments, result);
}

Outcome remainder(Arguments arguments, Cell& result) {
  const double dividend = number_at(arguments, 0), divisor = number_at(arguments, 1);
  if (divisor == 0 && !is_missing(dividend)) return Condition::division_by_zero;
  // The result has the sign of the dividend: MOD(-7, 3) is -1. Adding 0.0 turns the negative zero
  // of MOD(-6, 3) into 0.
  return give(result, std::fmod(dividend, divisor) + 0.0);
}

/// Halves go away from zero, also those that a decimal fraction such as 1.005 only just misses.
double nearest_whole(double value) {
  constexpr double kSlack = 4 * std::numeric_limits<double>::epsilon();
  constexpr double kMostSlack = 1e-6;
  // The slack has the sign of the value, so it pushes away from zero on both sides. 1.005 * 100
  // comes out just below 100.5, and the slack lifts it over the half to 101. The cap keeps the
  // push small for large values.
  return std::round(value + std::clamp(value * kSlack, -kMostSlack, kMostSlack)) + 0.0;
}

Outcome round_to_unit(Arguments arguments, Cell& result) {
  const double value = number_at(arguments, 0), unit = number_at(arguments, 1, 1);
  if (unit <= 0) return Condition::invalid_argument;
  // Dividing by 100 gives the number that the decimal stands for; multiplying by 0.01 may not.
  const double parts = std::round(1 / unit);
  // Taken for units that are one part of a whole number: 0.01 gives 100 parts. A unit of 5 gives 0
  // parts and fails the test, so 13 becomes 2.6, then 3, then 15.
  if (1 / parts == unit) return give(result, nearest_whole(value * parts) / parts);
  return give(result, nearest_whole(value / unit) * unit);
}

// Statistics of the arguments that are not missing.

struct Tally {
  explicit Tally(Arguments arguments) {
    for (const Operand* argument : arguments) {
      const double value = argument->cell.number;
      if (is_missing(value)) continue;
      // The first value replaces the missing start, so a sum over nothing but missing values stays
      // missing.
      sum = count++ == 0 ? value : sum + value;
      // std::fmin and std::fmax pass over a NaN, so the first value takes the place of the missing
      // start.
      lowest = std::fmin(lowest, value);
      highest = std::fmax(highest, value);
    }
    // Without any values the missing sum makes the mean missing too, although the count is 0.
    mean = sum / count;
  }

  double count = 0, sum = kMissing, mean, lowest = kMissing, highest = kMissing;
};

template <double Tally::*kStatistic>
Outcome statistic(Arguments arguments, Cell& result) {
  return give(result, Tally{arguments}.*kStatistic);
}

Outcome missing(Arguments arguments, Cell& result) {
  const Operand& value = *arguments[0];
  // A text counts as missing when nothing but blanks is in it.
  return give(result, value.is_character() ? trimmed(value.cell.text).empty()
                                           : is_missing(value.cell.number));
}

// Texts.

bool starts_character(char byte) { return (byte & 0xC0) != 0x80; }

double characters_in(std::string_view text) {
  // Continuation bytes are left out, so an accented letter of two bytes counts once.
  return static_cast<double>(std::ranges::count_if(text, starts_character));
}

/// The bytes of the first `count` characters, or of all that there are.
std::size_t bytes_of(std::string_view text, double count) {
  // Stops at the byte that would start one character too many, so no character is split. For "aéb"
  // and a count of 2, the two bytes of é are both passed and the result is 3.
  std::size_t end = 0;
  while (end < text.size() && !(starts_character(text[end]) && --count < 0)) ++end;
  return end;
}

/// The part of a text that a position and a length name; it may reach beyond the end.
std::optional<std::string_view> part_of(std::string_view text, Arguments extent) {
  const double position = number_at(extent, 0), length = number_at(extent, 1, kLongestText);
  // Written as a negation so that a missing position or length is refused too. A position behind
  // the end is allowed and gives an empty part.
  if (!(position >= 1 && length >= 0)) return {};
  text.remove_prefix(bytes_of(text, position - 1));
  return text.substr(0, bytes_of(text, length));
}

Outcome substring(Arguments arguments, Cell& result) {
  const auto part = part_of(text_at(arguments, 0), arguments.subspan(1));
  if (!part) return Condition::invalid_argument;
  result.text = *part;
  return {};
}

Outcome length(Arguments arguments, Cell& result) {
  return give(result, characters_in(trimmed(text_at(arguments, 0))));
}

Outcome index_of(Arguments arguments, Cell& result) {
  const std::string_view text = text_at(arguments, 0), sought = text_at(arguments, 1);
  // An empty text would be found at the very start, so it is ruled out first and gives 0, as for a
  // text that is not found.
  const std::size_t found = sought.empty() ? text.npos : text.find(sought);
  // The byte offset is turned into a character position: in "é-a" the "a" is at byte 3 but is
  // character 3 counted from 1.
  return give(result, found == text.npos ? 0 : characters_in(text.substr(0, found)) + 1);
}

Outcome trim(Arguments arguments, Cell& result) {
  result.text = trimmed(text_at(arguments, 0));
  return {};
}

std::string_view without_leading_blanks(std::string_view text) {
  // A text of blanks gives npos, which is cut to the size so that the result is empty.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

Outcome left(Arguments arguments, Cell& result) {
  result.hold(text_at(arguments, 0));
  // The source is part of the field being filled, further back or at the same spot, so the copy
  // has to cope with the overlap.
  fill_field(result.area(), without_leading_blanks(result.text));
  return {};
}

/// Changes the ASCII letters and the accented ones of Latin-1, whose cases differ in the same bit.
template <bool kUpper>
Outcome change_case(Arguments arguments, Cell& result) {
  constexpr char kLatinLead = '\xC3', kCaseBit = 0x20;
  const auto has_cases = [](char trail) {
    // Leaves out the multiplication and division signs, which differ in the case bit but are no
    // letters, and ß and ÿ, whose counterparts are not found by changing that bit.
    return (trail & 0x1F) != 0x17 && (trail & 0x1F) != 0x1F;
  };
  result.hold(text_at(arguments, 0));
  char previous = 0;
  for (char& byte : result.area()) {
    // The trailing byte is changed only behind its lead byte, since the same byte may belong to
    // another character elsewhere. É and é share the lead byte and differ in 0x20 of the second.
    if (is_upper(byte) || is_lower(byte) || (previous == kLatinLead && has_cases(byte))) {
      byte = static_cast<char>(kUpper ? byte & ~kCaseBit : byte | kCaseBit);
    }
    previous = byte;
  }
  return {};
}

constexpr SymbolType kNumber = SymbolType::numeric, kText = SymbolType::character;

// The name is the part of the usage before the bracket. In the parameters, n is a number, t a text
// and ? either; those behind | may be left out, and * repeats the last. The position in the table
// is the number that an instruction carries to the executor.
constexpr Function kFunctions[] = {
    {"ABS(number)", "n", kNumber, of_number<std::fabs>},
    {"CEIL(number)", "n", kNumber, of_number<std::ceil>},
    {"FLOOR(number)", "n", kNumber, of_number<std::floor>},
    {"INT(number)", "n", kNumber, of_number<std::trunc>},
    {"ROUND(number[, unit])", "n|n", kNumber, round_to_unit},
    {"MOD(number, divisor)", "nn", kNumber, remainder},
    {"SQRT(number)", "n", kNumber, square_root},
    {"EXP(number)", "n", kNumber, of_number<std::exp>},
    {"LOG(number)", "n", kNumber, logarithm},
    {"MIN(number, ...)", "n*", kNumber, statistic<&Tally::lowest>},
    {"MAX(number, ...)", "n*", kNumber, statistic<&Tally::highest>},
    {"SUM(number, ...)", "n*", kNumber, statistic<&Tally::sum>},
    {"MEAN(number, ...)", "n*", kNumber, statistic<&Tally::mean>},
    {"N(number, ...)", "n*", kNumber, statistic<&Tally::count>},
    {"MISSING(value)", "?", kNumber, missing},
    {"LENGTH(text)", "t", kNumber, length},
    {"SUBSTR(text, position[, length])", "tn|n", kText, substring},
    {"TRIM(text)", "t", kText, trim},
    {"LEFT(text)", "t", kText, left},
    {"UPCASE(text)", "t", kText, change_case<true>},
    {"LOWCASE(text)", "t", kText, change_case<false>},
    {"INDEX(text, sought)", "tt", kNumber, index_of},
};

std::string justified(std::string_view field, Justify justify) {
  const std::string_view text = without_leading_blanks(trimmed(field));
  // Centering gives an odd blank to the right: a text of 5 in a field of 8 has 1 blank before it
  // and 2 after.
  const std::size_t blanks = field.size() - text.size();
  std::string result(justify == Justify::left    ? 0
                     : justify == Justify::right ? blanks
                                                 : blanks / 2,
                     ' ');
  result.append(text).resize(field.size(), ' ');
  return result;
}

}  // namespace

bool Function::accepts(std::size_t count) const {
  const std::size_t needed = std::min(parameters.find_first_of("|*"), parameters.size());
  // The separator takes up one place and is no parameter. "tn|n" needs 2 and allows 4 - 1 = 3,
  // while "n*" needs 1 and has no upper limit.
  const std::size_t most = parameters.size() - (needed < parameters.size());
  return count >= needed && (count <= most || parameters.ends_with('*'));
}

SymbolType Function::parameter(std::size_t position) const {
  char letter = '?';
  for (const char each : parameters) {
    if (each == '|' || each == '*') continue;
    // The last letter stays in force beyond the end, so each further argument of "n*" is a number
    // too.
    letter = each;
    if (position-- == 0) break;
  }
  return letter == 'n' ? kNumber : letter == 't' ? kText : SymbolType::unknown;
}

std::optional<std::uint16_t> find_function(std::string_view name) {
  const auto found = std::ranges::find(kFunctions, name, [](const Function& each) {
    return each.usage.substr(0, each.usage.find('('));
  });
  if (found == std::end(kFunctions)) return {};
  return found - kFunctions;
}

// The number is not checked, so it has to come from find_function.
const Function& function(std::uint16_t number) { return kFunctions[number]; }

Outcome store_substring(std::span<char> field, Arguments extent, std::string_view text,
                        std::string& scratch) {
  const std::string_view old{field.data(), field.size()};
  const auto part = part_of(old, extent);
  if (!part) return Condition::invalid_argument;

  // The new characters need not take as many bytes as the old ones, so the rest may move.
  const double count = characters_in(*part);
  // The part is a view into the field, so the distance between the two pointers is where it starts
  // in bytes.
  const auto start = static_cast<std::size_t>(part->data() - old.data());
  scratch.assign(text.substr(0, bytes_of(text, count)));
  // A text that is too short is filled up with blanks to the number of characters replaced: "x"
  // over 3 characters becomes "x" and 2 blanks.
  scratch.append(static_cast<std::size_t>(count - characters_in(scratch)), ' ');
  // The tail still lies in the field that is about to be overwritten, which is why everything is
  // put together in scratch first.
  scratch.append(old.substr(start + part->size()));
  fill_field(field.subspan(start), scratch);
  return {};
}

void put(const Operand& value, const Conversion& format, Cell& result) {
  const std::string text = value.is_character()
                               ? xpfc(trimmed(value.cell.text), format.width, format.code)
                               : xpfs(value.cell.number, format.width, format.code);
  if (format.justify == Justify::not_given) return result.hold(text);
  result.hold(justified(text, format.justify));
}

Outcome input(std::string_view text, const Conversion& informat, Operand& result) {
  if (result.is_character()) {
    // The width counts characters, and 0 means no limit.
    text = informat.width > 0 ? text.substr(0, bytes_of(text, informat.width)) : text;
    result.cell.text = without_leading_blanks(text);
    return {};
  }
  const Result<double> number = xfinput(text, informat.width, informat.code);
  // An unreadable number is a condition unless the informat is quiet, which gives a missing value
  // without a note.
  if (failed(number) && !informat.quiet) return Condition::invalid_text;
  return give(result.cell, failed(number) ? kMissing : *number);
}

}  // namespace vyx::host
