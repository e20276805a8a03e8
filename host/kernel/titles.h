// The titles and footnotes that every page gets.
#pragma once

#include <string>
#include <vector>

namespace vyx::host {

struct Titles {
  Titles();

  std::vector<std::string> titles;
  std::vector<std::string> footnotes;
  std::string date;  // on which the session began
};

}  // namespace vyx::host
