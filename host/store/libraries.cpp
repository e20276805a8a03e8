// The assigned libraries, and the services that list them and their members.
#include "host/store/libraries.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "host/kernel/images.h"
#include "host/kernel/log.h"
#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"
#include "hostif/codes.h"

namespace vyx::host {
namespace {

namespace fs = std::filesystem;

/// The user's own directory; empty for a user without a home.
fs::path user_directory() {
  // A relative, empty or unset variable counts as missing, so a stray value can't place the user's
  // directory under the current one.
  const auto absolute = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? fs::path{value} : fs::path{};
  };
  // XDG_DATA_HOME wins over HOME: /data gives /data/vyx, while HOME alone as /home/u gives
  // /home/u/.local/share/vyx.
  if (const fs::path data = absolute("XDG_DATA_HOME"); !data.empty()) return data / "vyx";
  const fs::path home = absolute("HOME");
  return home.empty() ? home : home / ".local/share/vyx";
}

// Every key of directories_ is made here, so " sales " and "SALES" meet in one entry, and a blank
// name becomes WORK.
std::string key_of(std::string_view library) {
  return upper_case(trimmed(library).empty() ? kWorkLibrary.view() : trimmed(library));
}

/// The files with an extension, sorted. A directory that cannot be read has none.
std::set<fs::path> files_in(const fs::path& directory, std::string_view extension) {
  std::set<fs::path> files;
  // With error codes in place of exceptions, an entry whose kind can't be told counts as no
  // regular file and is passed over.
  std::error_code error, unknown_kind;
  for (fs::directory_iterator next{directory, error}, end; next != end; next.increment(error)) {
    if (equal_ignoring_case(next->path().extension().native(), extension) &&
        next->is_regular_file(unknown_kind)) {
      files.insert(next->path());
    }
  }
  return files;
}

Libraries& libraries() { return session().part<Libraries>(); }

Result<LibraryName> next_library(Task*, int& state) {
  // The list is built again on each call, and state is the position in it that comes next. The
  // caller starts at 0 and passes the same variable back until no_more_libraries.
  const std::vector<std::string> names = libraries().names();
  if (state < 0 || state >= std::ssize(names)) return Status::no_more_libraries;
  return LibraryName{names[state++]};
}

// A type other than data set or catalog gets an empty list, not a failure. An unknown library
// fails before the list is allocated.
Result<MemberList*> list_members(Task*, LibraryName library, MemberType type) {
  std::vector<std::string> names;
  if (type == kDataSetType || type == kCatalogType) {
    const auto extension = type == kCatalogType ? kCatalogExtension : kDataSetExtension;
    names = TRY(libraries().members(library.view(), extension));
  }
  MemberList* list = TRY(make_in<MemberList>(session().pool()));
  for (const std::string& name : names) list->names.emplace_back(name);
  return list;
}

}  // namespace

// Bytes are compared unsigned, so those of UTF-8 letters, 0x80 and up, pass. Refusing a leading
// dot rules out "..", and refusing the slash rules out paths.
bool is_member_name(std::string_view name) {
  const auto is_unsafe = [](unsigned char c) { return c < ' ' || c == 0x7F || c == '/'; };
  return !name.empty() && name.size() <= kNameLength && name.front() != '.' &&
         std::ranges::none_of(name, is_unsafe);
}

Libraries::Libraries()
    : directories_{{key_of(kWorkLibrary.view()), "."},
                   {key_of(kHelpLibrary.view()), installation_directory() / "help"}} {
  // Without a home VYXUSER is never entered here, and looking it up fails with no_such_library.
  if (const fs::path user = user_directory(); !user.empty()) {
    directories_[key_of(kUserLibrary.view())] = user;
  }
}

Status Libraries::assign(std::string_view name, const fs::path& directory) {
  if (!is_plain_name(name) || name.size() > sizeof(LibraryName)) {
    return failure(Status::bad_library_name, name);
  }
  if (directory.empty()) return failure(Status::no_library_directory, key_of(name));
  directories_[key_of(name)] = directory;
  return Status::ok;
}

Result<fs::path> Libraries::directory(std::string_view library) const {
  const auto found = directories_.find(key_of(library));
  if (found == directories_.end()) return failure(Status::no_such_library, key_of(library));
  return found->second;
}

Result<fs::path> Libraries::file_of(std::string_view library, std::string_view member,
                                    std::string_view extension) const {
  const fs::path home = TRY(directory(library));
  member = trimmed(member);
  if (!is_member_name(member)) return failure(Status::bad_member_name, member);
  const fs::path usual = home / (lower_case(member) += extension);
  if (std::error_code error; fs::exists(usual, error)) return usual;
  // Reached only when the lower-case file is absent. The files come sorted, so of SALES.csv and
  // Sales.csv the first, SALES.csv, is taken for "sales".
  for (const fs::path& file : files_in(home, extension)) {
    if (equal_ignoring_case(file.stem().native(), member)) return file;
  }
  return usual;
}

// The refusal goes by the library's name, not by its directory. Libraries other than VYXUSER get
// no directory made for them.
Status Libraries::prepare_to_write(std::string_view library) const {
  const std::string key = key_of(library);
  if (key == kHelpLibrary.view()) return failure(Status::read_only_library, key);
  if (key != kUserLibrary.view()) return Status::ok;
  std::error_code reported_by_the_write;
  // A failure to make the directory is dropped, since the write that follows then fails and
  // reports it. A missing VYXUSER still fails here, through TRY.
  fs::create_directories(TRY(directory(library)), reported_by_the_write);
  return Status::ok;
}

std::vector<std::string> Libraries::names() const {
  std::vector<std::string> all;
  for (const auto& [name, path] : directories_) all.push_back(name);
  return all;
}

Result<std::vector<std::string>> Libraries::members(std::string_view library,
                                                    std::string_view extension) const {
  // The set sorts the names and merges those that differ only in case: sales.csv and SALES.csv are
  // listed as one SALES.
  std::set<std::string> found;
  for (const fs::path& file : files_in(TRY(directory(library)), extension)) {
    if (is_member_name(file.stem().native())) found.insert(upper_case(file.stem().native()));
  }
  return std::vector<std::string>{found.begin(), found.end()};
}

void install_libraries(Session& host) {
  host.provide(xhlnxt2, next_library);
  host.provide(xdname2, list_members);
  // The list goes back to the session's pool, the one that list_members took it from.
  host.provide(xdnamcl, [](MemberList* list) { session().pool().free(list); });
}

}  // namespace vyx::host
