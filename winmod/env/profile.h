// The user's profile: three switches and the names of the user's own menus.
#pragma once

#include "hostif/report_blocks.h"
#include "hostif/services/catalogs.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// The name of the profile's entry and of the key definitions'.
inline constexpr std::string_view kUserEntry = "REPORT";

struct Profile {
  bool error_mode = false;
  bool prompter = false;
  bool no_menus = false;
  CatalogName menus;
  MemberName report_menu;
  MemberName compute_menu;
};

/// The first to hold the user's entry of a type: the given catalog, the user's profile catalog, the
/// help catalog. Null when none does.
Catalog* catalog_with_entry(Catalog* first, MemberType type);

/// What becomes of a profile that cannot be read: the start of the windows fails on it, and
/// PROFILE tells of it, a version it cannot read as an unknown one.
enum class UnreadableVersion { fails, is_unknown };

/// Reads the profile entry of a catalog over `profile`, going on after a record that cannot be
/// read. With `fails` it answers the first failure; with `is_unknown` it logs each one and answers
/// `no`. A profile of an unknown version is logged and answers `no`.
Status read_profile(Catalog* catalog, Profile& profile,
                    UnreadableVersion unreadable = UnreadableVersion::fails);

/// Takes the profile into the global report block, if there is one.
Status loadprf(Catalog* keys_catalog);

/// Writes the profile from the PROFILE window. A failure is not logged.
Status repsprf(Window& window);

}  // namespace vyx::winmod
