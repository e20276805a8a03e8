// Reports to show in the REPORT window, and the same reports on paper.
#pragma once

#include <fmt/format.h>

#include "host/kernel/options.h"
#include "host/kernel/titles.h"
#include "hostif/page_state.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"
#include "tests/support/window_fixture.h"

namespace vyx::test {

class DisplayTest : public WindowTest {
 protected:
  /// Observation n of `ledger` has the amount n, and ten observations make a batch.
  DisplayTest() {
    directory.write("sales.csv",
                    "region,product,units\nEast,Bolts,12\nEast,Nuts,8\nWest,Bolts,5\n");
    std::string ledger = "batch,entry,amount\n";
    for (int n = 1; n <= 100; ++n) ledger += fmt::format("B{},E{:03},{}\n", (n - 1) / 10, n, n);
    directory.write("ledger.csv", ledger);
  }

  host::Titles& titles() { return session.part<host::Titles>(); }

  /// From the next start on, names are plain ones only, as under VALIDVARNAME=V7.
  void take_plain_names_only() {
    must(session.part<host::Options>().set_from_text("VALIDVARNAME", "V7"));
  }

  /// Shows a report, whose statements go on after `REPORT WINDOWS`.
  void show(const std::string& statements) { start("REPORT WINDOWS " + statements); }

  /// The pages that the same statements print, without the blank lines at their ends.
  static std::vector<std::string> printed(const std::string& statements) {
    struct Paper : PrintFile {
      std::vector<std::string> pages;
    } paper{{[](PrintFile* self, std::string_view page) {
      const std::string_view text = page.substr(0, page.find_last_not_of('\n') + 2);
      static_cast<Paper*>(self)->pages.emplace_back(text);
      return Status::ok;
    }}};
    must(wiinstl(kMainModule, kMainModuleImage, 1));
    must(repmain("test", "REPORT " + statements, paper));
    return paper.pages;
  }
};

}  // namespace vyx::test
