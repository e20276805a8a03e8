// Taking typed formats apart and checking them.
#include "winmod/edit/typed_formats.h"

#include "hostif/ascii.h"

namespace vyx::winmod {

// Takes a typed format apart with zspltfm and completes it from what xfrname knows of the name.
// look_up_format gets its key from format_name, so a lone "$" is looked up as "$F".
// format_type_conflict needs no lookup, as it judges by the name alone.
std::string format_name(std::string_view text) {
  std::string name =
      upper_case(trimmed(std::string_view{zspltfm(text).name}.substr(0, kNameLength)));
  return name == "$" ? "$F" : name;
}

Result<TypedFormat> look_up_format(std::string_view text) {
  const FormatParts parts = zspltfm(text);
  TypedFormat format{.name = format_name(text)};
  // A failed lookup leaves here, before any default is read from info.
  const FormatInfo info = TRY(xfrname(format.name, FormatKind::format));
  format.reference = info.reference;
  format.width = parts.width == FormatParts::kNotGiven ? info.default_width : parts.width;
  format.decimals =
      parts.decimals == FormatParts::kNotGiven ? info.default_decimals : parts.decimals;
  return format;
}

std::optional<Msg> format_type_conflict(std::string_view name, ValueType type) {
  // Only the first character counts, so a name from format_name passes as it stands.
  const bool is_text_format = name.starts_with('$');
  if (type == ValueType::character && !is_text_format) return Msg::numeric_format_for_text;
  if (type == ValueType::numeric && is_text_format) return Msg::text_format_for_number;
  return std::nullopt;
}

}  // namespace vyx::winmod
