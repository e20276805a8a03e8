// make_catalog SOURCES LIBRARY: each directory of SOURCES becomes a catalog in the directory
// LIBRARY, and each of its files NAME.TYPE an entry that holds the file's lines.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/kernel/session.h"
#include "host/screen/text_entries.h"
#include "host/store/libraries.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

namespace fs = std::filesystem;

constexpr LibraryName kTarget = "TARGET";

Status write_entry(Catalog* catalog, const fs::path& file) {
  std::ifstream input{file};
  TextLines lines;
  // A failed open or read ends this loop without reaching the end of the file, so the check below
  // tells it from an empty file, which gives an entry with no lines.
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  if (!input.eof()) throw std::runtime_error("cannot read " + file.string());
  // The extension keeps its dot, which substr drops: "MENU.source" gives the name MENU and the
  // type SOURCE.
  const std::string type = upper_case(file.extension().native().substr(1));
  return write_text_entry({catalog, file.stem().c_str(), type.c_str()}, lines);
}

Status make_catalogs(const fs::path& sources, const fs::path& library) {
  fs::create_directories(library);
  // The name must stand for the directory before xlopen uses it below.
  TRY(session().part<Libraries>().assign(kTarget.view(), library));
  for (const fs::path& directory : fs::directory_iterator{sources}) {
    if (!fs::is_directory(directory)) continue;
    const OpenCatalog catalog{
        TRY(xlopen({kTarget, directory.filename().c_str()}, CatalogMode::write))};
    for (const fs::path& file : fs::directory_iterator{directory}) {
      // A file without an extension has no type to be stored under and is passed over, as is a dot
      // file like ".notes".
      if (file.has_extension()) TRY(write_entry(catalog.get(), file));
    }
  }
  return Status::ok;
}

}  // namespace
}  // namespace vyx::host

int main(int count, char** arguments) try {
  if (count != 3) {
    std::cerr << "usage: make_catalog SOURCES LIBRARY\n";
    return 2;
  }
  // No later line names this object, but make_catalogs works through session(), so it comes first
  // and lives until main returns.
  const vyx::host::Session session{[](std::string_view line) { std::cerr << line << '\n'; }};
  const vyx::Status status = vyx::host::make_catalogs(arguments[1], arguments[2]);
  if (failed(status)) vyx::xprrlog(nullptr, status);
  return failed(status) ? 1 : 0;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
