// Prints pages between their titles and footnotes.
#pragma once

#include <cstdio>
#include <memory>

#include "host/report/pages/pager.h"

namespace vyx::report {

/// Prints every sheet of a page as a page of its own, numbering them on from `page_number`.
Status print_page(const Page& page, const Layout& layout, PrintFile& file, int& page_number);

/// Holds pages back until it is known that the report has no error. All but the last few wait in a
/// temporary file.
class Spool : public PrintFile {
 public:
  Spool();

  /// Prints what has been held.
  Status release(PrintFile& file);

 private:
  Status hold(std::string_view page);

  std::string recent_;  // each page ends with a form feed
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
};

}  // namespace vyx::report
