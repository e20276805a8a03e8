// Catalogs (vector 48): named members, each a sequence of records. Names ignore case.
// A failure has set its inserts, so that `xprrlog` says what is at fault.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "hostif/item.h"
#include "hostif/services/closing.h"
#include "hostif/services/libraries.h"

namespace vyx {

struct Catalog;
struct CatalogDirectory;
struct CatalogMember;

template <>
inline constexpr bool kIsHostHandle<CatalogMember> = true;

template <int kSlot, class Signature>
using CatalogService = Service<Vector::catalogs, kSlot, Signature>;

inline constexpr MemberType kReportType = "REPT";
inline constexpr MemberType kProfileType = "PROFILE";
inline constexpr MemberType kKeysType = "KEYS";
inline constexpr MemberType kMenuType = "PMENU";
inline constexpr MemberType kHelpType = "HELP";
inline constexpr MemberType kTutorialType = "CBT";

enum class CatalogMode : std::int32_t { read = 1, write = 8 };
enum class MemberMode : std::int32_t { read = 1, write = 2 };

enum class RecordKind : std::int16_t {
  frame = 126,  // the tag, header and end records of a stored report, and those of a profile
  column = 127,
  count = 128,  // counts and fonts
  text = 129,
  break_line = 130,
};

struct MemberReference {
  Catalog* catalog = nullptr;
  MemberName name;
  MemberType type;
};

struct DirectoryEntry {
  MemberName name;  // in upper case
  Counted<256> description;
};

/// Opens a catalog. One that is to be read must exist; one that is to be written comes into being
/// with its first member.
inline constexpr CatalogService<1, Result<Catalog*>(const CatalogName&, CatalogMode)> xlopen;
inline constexpr CatalogService<2, Status(Catalog*)> xlclose;

/// The user's profile catalog, which is always open for writing and is never closed.
inline constexpr CatalogService<3, Catalog*()> xlprofl;

/// Succeeds when the member exists.
inline constexpr CatalogService<4, Status(const MemberReference&)> xlmfind;

/// Opens a member. The description is that of a member to be written.
inline constexpr CatalogService<5, Result<CatalogMember*>(const MemberReference&, MemberMode,
                                                          std::string_view description)>
    xlmopen;

/// Closes a member, even when it fails. A written member replaces the old one now, as a whole.
inline constexpr CatalogService<6, Status(CatalogMember*, Closing)> xlmclos;

inline constexpr CatalogService<7, Status(CatalogMember*, std::string_view record, RecordKind)>
    xlmwrit;

/// Reads the next record and answers its length: 0 with `end_of_member` after the last one.
/// A record that is longer than the buffer fails.
inline constexpr CatalogService<8, Result<int>(CatalogMember*, std::span<char> buffer)> xlmread;

/// Notes the place of the next record, and returns to such a place.
inline constexpr CatalogService<9, Result<std::int64_t>(CatalogMember*)> xlmnote;
inline constexpr CatalogService<10, Status(CatalogMember*, std::int64_t place)> xlmpoin;

/// The members of one type in the order of their names; `end_of_directory` follows the last.
inline constexpr CatalogService<11, Result<CatalogDirectory*>(Catalog*, MemberType)> xldopen;
inline constexpr CatalogService<12, Result<DirectoryEntry>(CatalogDirectory*)> xldread;
inline constexpr CatalogService<13, void(CatalogDirectory*)> xldclos;

struct CloseCatalog {
  void operator()(Catalog* catalog) const { ignore(xlclose(catalog)); }
  void operator()(CatalogMember* member) const { ignore(xlmclos(member, Closing::discard)); }
  void operator()(CatalogDirectory* directory) const { xldclos(directory); }
};

// Scope guards. A member that is written is kept by `xlmclos(member.release(), Closing::keep)`.
using OpenCatalog = std::unique_ptr<Catalog, CloseCatalog>;
using OpenMember = std::unique_ptr<CatalogMember, CloseCatalog>;
using OpenDirectory = std::unique_ptr<CatalogDirectory, CloseCatalog>;

}  // namespace vyx
