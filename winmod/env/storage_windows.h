// SAVE DEFINITION, in which the report is named for storing, and LOAD REPORT, in which a stored
// report is chosen from its library and catalog.
#pragma once

#include <string>
#include <vector>

#include "hostif/window.h"

namespace vyx::winmod {

/// What LOAD REPORT lists. Each list is rebuilt as a whole when the choice before it changes.
struct LoadLists {
  std::vector<std::string> libraries;
  std::vector<std::string> catalogs;  // of the chosen library
  std::vector<std::string> shown;     // the stored reports of the chosen catalog, as listed
  std::vector<std::string> entries;   // their entry names
};

/// The data of LOAD REPORT. The positions count from 1, and 0 is none.
struct LoadState {
  LoadLists* lists = nullptr;  // the window's own, until it closes
  std::int32_t library = 0;
  std::int32_t catalog = 0;
  std::int32_t entry = 0;
  Control* library_box = nullptr;
  Control* catalog_box = nullptr;
  Control* entry_box = nullptr;
};

}  // namespace vyx::winmod
