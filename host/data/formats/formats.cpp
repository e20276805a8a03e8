// The table of formats, and the services that look them up and apply them.
#include "host/data/formats/formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <list>

#include "host/data/formats/built_in.h"
#include "host/data/values.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/store/libraries.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

struct BuiltIn {
  std::string_view name;
  int default_width;
  Writer* write = nullptr;  // null for a format for text
  Reader* read = nullptr;
  Justify justify = Justify::right;
};

constexpr BuiltIn kBuiltIns[] = {
    {"BEST", 12, write_best, read_plain},
    {"", 12, write_fixed, read_plain},
    {"F", 12, write_fixed, read_plain},
    {"COMMA", 12, write_comma, read_amount},
    {"DOLLAR", 12, write_dollar, read_amount},
    {"PERCENT", 6, write_percent, read_percent},
    {"E", 12, write_scientific, read_plain},
    {"Z", 8, write_zero_filled, read_plain},
    {"FRACT", 10, write_fraction},
    {"SSN", 11, write_ssn},
    {"ROMAN", 15, write_roman, nullptr, Justify::left},
    {"WORDS", 40, write_words, nullptr, Justify::left},
    {"WORDF", 40, write_words_and_fraction, nullptr, Justify::left},
    {"DATE", 9, write_date, read_ddmmyy},
    {"DDMMYY", 10, write_ddmmyy, read_ddmmyy},
    {"MMDDYY", 10, write_mmddyy, read_mmddyy},
    {"YYMMDD", 10, write_yymmdd, read_yymmdd},
    {"DATETIME", 18, write_datetime},
    {"HHMM", 5, write_hhmm},
    {"HOUR", 2, write_hour},
    {"$", 0},
    {"$F", 0},
    {"$VARYING", 0},
};
constexpr const BuiltIn& kBest = kBuiltIns[0];

constexpr int kMostDecimals = 32;
constexpr int kLargestWidth = INT16_MAX;

// A reference is a format's number times this step, so no count of decimals that is added to it
// reaches the next. The host's formats are numbered from 1, and user formats follow them.
constexpr FormatCode kStep = FormatCode{1} << 32;

FormatCode reference_of(std::size_t index) { return static_cast<FormatCode>(index + 1) * kStep; }
std::size_t index_of(FormatCode code) { return (code + kStep / 2) / kStep - 1; }
int decimals_of(FormatCode code) {
  return std::clamp(static_cast<std::int32_t>(code), 0, kMostDecimals);
}

/// BEST stands in for a code that is none of the host's formats for numbers.
const BuiltIn& numeric_format_of(FormatCode code) {
  const std::size_t index = index_of(code);
  return index < std::size(kBuiltIns) && kBuiltIns[index].write ? kBuiltIns[index] : kBest;
}

/// The user formats that have been asked for. A library's file is read once, when first needed.
class FormatLibraries {
 public:
  Result<FormatInfo> look_up(const std::string& name) {
    for (const auto& [defined_name, format] : defined_) {
      if (defined_name == name) return describe(name, format);
    }
    std::vector<std::string> libraries = session().part<Libraries>().names();
    libraries.insert(libraries.begin(), "WORK");
    for (const std::string& library : libraries) {
      const UserFormats& formats = formats_of(library);
      if (const auto found = formats.find(name); found != formats.end())
        return describe(name, found->second);
    }
    return Status::no_such_format;
  }

  const UserFormat* at(std::size_t index) const {
    return index < in_use_.size() ? in_use_[index] : nullptr;
  }

  void define(const std::string& name, UserFormat format) {
    defined_.emplace_front(name, std::move(format));
  }

  /// A file with a fault is logged and gives no formats.
  const UserFormats& formats_of(std::string_view library) {
    const auto file =
        *session().part<Libraries>().file_of(library, kFormatsMember, kDataSetExtension);
    const auto [entry, fresh] = by_file_.try_emplace(file);
    std::error_code absent;
    if (fresh && exists(file, absent)) {
      Result<UserFormats> formats = read_user_formats(file);
      if (failed(formats)) xprrlog(nullptr, formats.status);
      entry->second = std::move(formats).ignore_failure();
    }
    return entry->second;
  }

 private:
  FormatInfo describe(std::string_view name, const UserFormat& format) {
    const std::size_t index = std::ranges::find(in_use_, &format) - in_use_.begin();
    if (index == in_use_.size()) in_use_.push_back(&format);
    return {.reference = reference_of(std::size(kBuiltIns) + index),
            .default_width = format.widest_label(),
            .type = name.starts_with('$') ? ValueType::character : ValueType::numeric,
            .user_defined = true};
  }

  std::map<std::filesystem::path, UserFormats> by_file_;
  std::list<std::pair<std::string, UserFormat>> defined_;  // the newest first
  std::vector<const UserFormat*> in_use_;
};

Result<FormatInfo> look_up(std::string_view written, FormatKind kind) {
  const std::string name = upper_case(stripped(written.substr(0, written.find('\0'))));
  const BuiltIn* const found = std::ranges::find(kBuiltIns, name, &BuiltIn::name);
  const bool informat = kind == FormatKind::informat;
  if (found == std::end(kBuiltIns))
    return informat ? Status::no_such_format : session().part<FormatLibraries>().look_up(name);
  if (informat && found->write && !found->read) return Status::no_such_format;
  return FormatInfo{.reference = reference_of(found - kBuiltIns),
                    .default_width = informat ? 0 : found->default_width,
                    .type = found->write ? ValueType::numeric : ValueType::character};
}

FormatRange::Bound view_of(const std::optional<UserFormat::Value>& bound) {
  if (!bound) return {};
  return std::visit([](const auto& value) { return FormatRange::Bound{value}; }, *bound);
}

Result<std::vector<FormatRange>> definition_of(LibraryName library, std::string_view name,
                                               MemberType type) {
  const UserFormats& formats = session().part<FormatLibraries>().formats_of(library.view());
  const auto found = formats.find(upper_case(stripped(name)));
  if (found == formats.end() || found->first.starts_with('$') != (type == kTextFormatType))
    return Status::no_such_format;
  std::vector<FormatRange> ranges;
  for (const UserFormat::Range& range : found->second.ranges())
    ranges.push_back({view_of(range.start), view_of(range.end), range.label});
  return ranges;
}

int size_in(std::string_view digits) {
  if (digits.empty()) return FormatParts::kNotGiven;
  int size = kLargestWidth;
  std::from_chars(digits.begin(), digits.end(), size);
  return std::min(size, kLargestWidth);
}

/// A text that is no format is all name, and so will not be found.
FormatParts split(std::string_view text) {
  text = stripped(text.substr(0, text.find('\0')));
  const std::string_view head = text.substr(0, text.find('.'));
  const std::string_view decimals = text.substr(std::min(head.size() + 1, text.size()));
  if (!std::ranges::all_of(decimals, is_digit)) return {upper_case(text)};
  const std::size_t name_end = head.find_last_not_of("0123456789") + 1;
  return {upper_case(head.substr(0, name_end)), size_in(head.substr(name_end)), size_in(decimals)};
}

/// The range of a user format that a number falls into first, if any.
const UserFormat::Range* range_of(const UserFormat* user_format, double value) {
  if (!user_format) return nullptr;
  const auto ranges = user_format->ranges_of(value);
  return ranges.empty() ? nullptr : ranges.front();
}

/// A number as its format writes it, before it is padded to the width, which is settled here. A
/// label is already fitted to the width. The one text is filled and returned, and not copied.
std::string written_number(double value, int& width, FormatCode code) {
  const BuiltIn& format = numeric_format_of(code);
  const UserFormat* const user_format = user_format_of(code);
  if (width <= 0) width = user_format ? user_format->widest_label() : format.default_width;
  const UserFormat::Range* const range = range_of(user_format, value);
  std::string text = range                  ? fitted(range->label, width)
                     : std::isfinite(value) ? format.write(value, width, decimals_of(code))
                                            : std::string(is_missing(value), '.');
  if (text.empty()) text.assign(width, '*');
  return text;
}

std::string format_number(double value, int width, FormatCode code) {
  std::string text = written_number(value, width, code);
  const bool left = numeric_format_of(code).justify == Justify::left;
  return text.insert(left ? text.size() : 0, width - text.size(), ' ');
}

/// What `format_number` gives, without the blanks at either end.
std::string format_number_unpadded(double value, int width, FormatCode code) {
  std::string text = written_number(value, width, code);
  if (text.ends_with(' ')) text.erase(text.find_last_not_of(' ') + 1);
  if (text.starts_with(' ')) text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string format_text(std::string_view text, int width, FormatCode code) {
  if (const UserFormat* user_format = user_format_of(code)) {
    if (width <= 0) width = user_format->widest_label();
    const auto ranges = user_format->ranges_of(std::string{trimmed(text)});
    if (!ranges.empty()) text = ranges.front()->label;
  }
  return width > 0 ? fitted(text, width) : printable(text);
}

Result<double> number_or_failure(std::optional<double> number) {
  if (!number) return Status::not_a_number;
  return *number;
}

Result<double> read_number(std::string_view text, int width, FormatCode code) {
  text = stripped(width > 0 ? cut_to_width(text, width) : text);
  if (text.empty() || text == ".") return kMissing;
  Reader* const read = numeric_format_of(code).read;
  return number_or_failure(read ? read(text, decimals_of(code)) : std::nullopt);
}

}  // namespace

const UserFormat* user_format_of(FormatCode code) {
  const std::size_t index = index_of(code);
  if (code < kStep || index < std::size(kBuiltIns)) return nullptr;
  return session().part<FormatLibraries>().at(index - std::size(kBuiltIns));
}

void define_user_format(const std::string& name, UserFormat format) {
  session().part<FormatLibraries>().define(name, std::move(format));
}

void install_formats(Session& host) {
  host.provide(xfrdefn, definition_of);
  host.provide(zspltfm, split);
  host.provide(xfrname, look_up);
  host.provide(xpfs, format_number);
  host.provide(xpfsu, format_number_unpadded);
  host.provide(xpfc, format_text);
  host.provide(xfinput, read_number);
  host.provide(
      xfxin, [](std::string_view text) { return number_or_failure(parse_number(stripped(text))); });
}

}  // namespace vyx::host
