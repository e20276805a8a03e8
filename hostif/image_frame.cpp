// The entry, information table and version record that every loadable image carries.
#include "hostif/image.h"

namespace vyx {
namespace {

// The key and its blanks make 65 characters, and `qjvercn1` hands out the whole text, key
// included.
constexpr char kHotfixMarker[] =
    "VYX_VERSION_HOTFIX_NUMBER=                                       ";
constexpr char kDescriptionMarker[] =
    "VERCON_IMAGE_DESCRIPTION=                                        ";
// 65 characters and the closing NUL: a change to a key's length must be made up in its blanks.
static_assert(sizeof kHotfixMarker == 66 && sizeof kDescriptionMarker == 66);

/// The per-image initialisation hook; no image needs one.
void himodcn() {}

}  // namespace

// The texts fill fixed arrays, so `VYX_RELEASE` may have at most five characters before its NUL.
// The nodes come from the image that this is linked into.
const ImageInformation vi_mcn = {.marker = "VYX_Image_Information=",
                                 .magic = kImageMagic,
                                 .fixed = 8,
                                 .release_number = VYX_RELEASE,
                                 .release_identifier = "vyx-" VYX_RELEASE,
                                 .build_date = VYX_BUILD_DATE,
                                 .nodes = mcn_pcns,
                                 .notice = "The report procedure of the Vyx system.",
                                 .format = "001"};

// `host` must not be null, as its handle is read here. Both anchors are set before the hook runs.
const ImageInformation* mcn_main(ControlBlock* host, ImageBlock* image) {
  v_global_gcb_anchor = host;
  v_global_pidb_anchor = image;
  himodcn();
  Exported_QJHandle = host->qj_handle;
  return &vi_mcn;
}

// Overwrites the whole record; members not named here take their defaults from the declaration.
// The pointers lead to static text, which the caller must not free.
void qjvercn1(VersionRecord* record) {
  *record = {.release_identifier = vi_mcn.release_identifier,
             .track = "main",
             .build_seconds = VYX_BUILD_SECONDS,
             .product = "Vyx",
             .build_name = "report",
             .distribution = "source",
             .build_identifier = VYX_RELEASE,
             .hotfix = kHotfixMarker,
             .description = kDescriptionMarker,
             .build_box = "x86-64",
             .build_time = VYX_BUILD_TIME};
}

}  // namespace vyx
