// Catalog entries whose records are lines of text: help, menus and key definitions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/screen.h"
#include "hostif/services/catalogs.h"

namespace vyx::host {

using TextLines = std::vector<std::string>;

Result<TextLines> read_text_entry(const MemberReference& entry);
Result<TextLines> read_text_entry(const EntryName& name, MemberType type);

Status write_text_entry(const MemberReference& entry, const TextLines& lines);

/// The two sides of a line "name = value", without the blanks around them.
std::pair<std::string_view, std::string_view> split_setting(std::string_view line);

}  // namespace vyx::host
