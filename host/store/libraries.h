// Libraries: names for directories, and the files of their members.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/services/libraries.h"

namespace vyx::host {

inline constexpr std::string_view kDataSetExtension = ".csv";
inline constexpr std::string_view kCatalogExtension = ".vyxcat";
/// The member of a library that holds its user formats.
inline constexpr std::string_view kFormatsMember = "formats";

/// Whether a text can name a member: 1 to 32 bytes that cannot lead out of a directory.
bool is_member_name(std::string_view name);

/// Names ignore case, and an empty library name means WORK. A failure has set its inserts.
class Libraries {
 public:
  /// WORK is the current directory until it is assigned; VYXHELP is `help` in the installation.
  Libraries();

  /// Assigns a library, or assigns it anew. Its name is a plain name of at most 8 characters, and
  /// its directory is not empty.
  Status assign(std::string_view name, const std::filesystem::path& directory);

  Result<std::filesystem::path> directory(std::string_view library) const;

  /// The file of a member: the one that exists, however its name is cased, else one in lower case.
  Result<std::filesystem::path> file_of(std::string_view library, std::string_view member,
                                        std::string_view extension) const;

  /// Refuses a library that ships with the program, and makes the directory of VYXUSER, which is
  /// not there until something is written into it.
  Status prepare_to_write(std::string_view library) const;

  /// The names of the libraries, and of the members of one, in upper case and sorted.
  std::vector<std::string> names() const;
  Result<std::vector<std::string>> members(std::string_view library,
                                           std::string_view extension) const;

 private:
  std::map<std::string, std::filesystem::path> directories_;
};

}  // namespace vyx::host
