// The six records of a profile entry: its version, the switches, and the four names of the menus.
#include "winmod/env/profile.h"

#include <algorithm>
#include <bit>

#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"
#include "hostif/services/supervisor.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

using Version = Padded<8>;
using Name = Padded<kNameLength>;

constexpr Version kVersion = "701";
// The version that repsprf writes must be in this list, or read_profile would turn away the
// profile just stored.
constexpr Version kKnownVersions[] = {"606C", "606D", "606E", kVersion};
constexpr Padded<40> kDescription = "PROC TABULA user profile";

// The record is this structure byte for byte, so the order and size of the members are the stored
// format.
struct Switches {
  Flag16 error_mode;
  Flag16 prompter;
  Flag16 no_menus;
  // repsprf gives values for the first three members only, so this default is what gets stored.
  Flag16 no_keys_window = true;  // never read
};

// std::bit_cast needs both sides to have the same size, which this array guarantees.
template <class Record>
using Bytes = std::array<char, sizeof(Record)>;

/// What a short record lacks is zero.
template <class Record>
Result<Record> read_record(CatalogMember* member) {
  Bytes<Record> bytes{};
  TRY(xlmread(member, bytes));
  return std::bit_cast<Record>(bytes);
}

template <class Record>
Status write_record(CatalogMember* member, const Record& record) {
  const auto bytes = std::bit_cast<Bytes<Record>>(record);
  return xlmwrit(member, {bytes.data(), bytes.size()}, RecordKind::frame);
}

Status read_switches(CatalogMember* member, Profile& profile) {
  // A failed read returns before any assignment, so the profile keeps the values it came with.
  // read_name does the same for a name.
  const Switches switches = TRY(read_record<Switches>(member));
  profile.error_mode = switches.error_mode;
  profile.prompter = switches.prompter;
  profile.no_menus = switches.no_menus;
  return Status::ok;
}

template <class Record, class Target>
Status read_name(CatalogMember* member, Target& name) {
  const Record record = TRY(read_record<Record>(member));
  name = record.view();
  return Status::ok;
}

/// The windows start all the same, and show this first.
void queue_failure(Status status) {
  xprlstr(report_block().message_line.chars, status);
  repmsgq(nullptr);
}

void take_menus(const Profile& profile) {
  GlobalReportBlock& block = report_block();
  // The names depend on each other: without a library nothing is taken, and without a catalog only
  // the library is.
  if (profile.menus.library.empty()) return;
  block.profile.library = profile.menus.library;
  if (profile.menus.catalog.empty()) return;
  block.profile.catalog = profile.menus.catalog;

  const Result<Catalog*> opened = xlopen(profile.menus, CatalogMode::read);
  // The library and catalog names have been taken by now, but the two menu names are left as they
  // were.
  if (failed(opened)) return queue_failure(opened.status);
  const OpenCatalog catalog{*opened};
  const auto take = [&](const MemberName& entry, MemberName& target) {
    if (entry.empty()) return;
    // The name is taken before the lookup, so a menu that is not found is reported but still kept.
    target = entry;
    if (const Status status = xlmfind({catalog.get(), entry, kMenuType}); failed(status)) {
      queue_failure(status);
    }
  };
  take(profile.report_menu, block.report_menu);
  take(profile.compute_menu, block.compute_menu);
}

std::string name_in(const Window& window, Label label) {
  std::string name = entry_word(window, label);
  wzstrup(name);
  return name;
}

}  // namespace

Catalog* catalog_with_entry(Catalog* first, MemberType type) {
  // The order sets the precedence: the catalog given, then the user's profile catalog, then the
  // help catalog. Null ones are passed over.
  for (Catalog* catalog : {first, xlprofl(), report_block().help_catalog}) {
    if (catalog && xlmfind({catalog, kUserEntry, type}) == Status::ok) return catalog;
  }
  return nullptr;
}

Status read_profile(Catalog* catalog, Profile& profile, UnreadableVersion unreadable) {
  // A member that cannot be opened is a failure in both modes.
  const OpenMember open{TRY(xlmopen({catalog, kUserEntry, kProfileType}, MemberMode::read, {}))};
  CatalogMember* member = open.get();
  const Result<Version> version = read_record<Version>(member);
  if (failed(version)) {
    if (unreadable == UnreadableVersion::fails) return version.status;
    xprrlog(report_block().log, version.status);
  }
  // The version is built again from its text, so that it is padded in the same way as the
  // constants it is compared with.
  if (failed(version) || std::ranges::count(kKnownVersions, Version{version.value.view()}) == 0) {
    log_message(Msg::unknown_profile_version);
    return Status::no;
  }
  // Every record is read even when one before it fails, so that what can be read is kept. PROFILE
  // tells of each failure as it comes, while its inserts still stand.
  Status first_failure = Status::ok;
  // Only the first failure is kept for the answer; a later one does not replace it.
  const auto note = [&](Status status) {
    if (!failed(status)) return;
    if (unreadable == UnreadableVersion::is_unknown) xprrlog(report_block().log, status);
    if (!failed(first_failure)) first_failure = status;
  };
  // The reads follow the order in which repsprf writes the records. Changing one side means
  // changing the other.
  note(read_switches(member, profile));
  note(read_name<LibraryName>(member, profile.menus.library));
  note(read_name<Name>(member, profile.menus.catalog));
  note(read_name<Name>(member, profile.report_menu));
  note(read_name<Name>(member, profile.compute_menu));
  if (!failed(first_failure)) return Status::ok;
  // When failures count as unknown, note has already logged each of them, so the caller gets a
  // plain no.
  return unreadable == UnreadableVersion::fails ? first_failure : Status::no;
}

Status loadprf(Catalog* keys_catalog) {
  Catalog* catalog = catalog_with_entry(keys_catalog, kProfileType);
  // Having no profile is not an error, and the settings stay as they are.
  if (!catalog) return Status::ok;
  Profile profile;
  // Anything but ok ends here, before the report block is touched, so a profile read only in part
  // is not applied.
  if (const Status status = read_profile(catalog, profile); status != Status::ok) return status;

  GlobalReportBlock& block = report_block();
  block.store_after_fatal_error = profile.error_mode;
  // The stored profile can switch these two on but not off: a prompter that is already on stays on
  // when the profile says no.
  block.prompter = block.prompter || profile.prompter;
  block.no_pmenu = block.no_pmenu || profile.no_menus;
  block.no_keys_window = true;
  take_menus(profile);
  return Status::ok;
}

Status repsprf(Window& window) {
  GlobalReportBlock& block = report_block();
  // The names go into the report block before the entry is opened, so they hold for this session
  // even if storing fails. The switches are only stored.
  block.profile.library = std::string_view{name_in(window, Label::menu_library)};
  block.profile.catalog = std::string_view{name_in(window, Label::menu_catalog)};
  block.report_menu = std::string_view{name_in(window, Label::report_menu)};
  block.compute_menu = std::string_view{name_in(window, Label::compute_menu)};
  const Switches switches{is_checked(window, Label::offer_to_store),
                          is_checked(window, Label::prompt), is_checked(window, Label::no_menus)};

  OpenMember member{
      TRY(xlmopen({xlprofl(), kUserEntry, kProfileType}, MemberMode::write, kDescription.whole()))};
  TRY(write_record(member.get(), kVersion));
  TRY(write_record(member.get(), switches));
  // The library has a record type of its own, which read_profile names when it reads this record
  // back.
  TRY(write_record(member.get(), block.profile.library));
  for (const MemberName& name : {block.profile.catalog, block.report_menu, block.compute_menu}) {
    TRY(write_record(member.get(), name.field));
  }
  // The member is closed with keep only once all six records are written. After an earlier failure
  // it is still held by the OpenMember.
  return xlmclos(member.release(), Closing::keep);
}

}  // namespace vyx::winmod
