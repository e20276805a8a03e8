// The page of examples/sales.rep below its title line, as it is printed and as the REPORT window
// shows it.
#pragma once

#include <string_view>

namespace vyx::test {

inline constexpr std::string_view kSalesPage = R"(
                          Sold           Unit
  Region  Product   Units     Revenue   price
  -------------------------------------------
  East    Bolts     1,200     $300.00    0.25
          Nuts        800     $120.00    0.15
                   ------  ----------  ------
                    2,000     $420.00    0.21

  West    Bolts       500     $130.00    0.26
                   ------  ----------  ------
                      500     $130.00    0.26

                   ======  ==========  ======
                    2,500     $550.00    0.22
)";

}  // namespace vyx::test
