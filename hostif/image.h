// What the host sees of a loadable image: its information table, control node and version record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostif/control_block.h"
#include "hostif/fields.h"

namespace vyx {

enum class ImageType : std::int64_t { procedure = 3, class_library = 4 };

using ModuleEntry = Status (*)(std::int32_t count, void** arguments);

/// The procedure control node, which names an image and its entry.
struct ControlNode {
  std::uint64_t marker = 0xFFFFFFFFFFFF0000;
  std::int64_t sizes[2] = {1024, 1024};
  Padded<8> name;
  std::int64_t zero = 0;
  ModuleEntry entry;
  ImageType type;
  std::int64_t fixed_1 = 9683;
  std::uint32_t mask = 0;
  std::int64_t fixed_2 = 15;
};
static_assert(sizeof(ControlNode) == 80 && offsetof(ControlNode, entry) == 40);

struct ImageInformation {
  char marker[24];
  std::uint32_t magic;
  std::int64_t fixed;
  char release_number[6];
  char release_identifier[20];
  char build_date[30];
  const ControlNode* const* nodes;  // ends with null
  const char* notice;
  char format[8];
};
static_assert(sizeof(ImageInformation) == 120 && offsetof(ImageInformation, nodes) == 96);
inline constexpr std::uint32_t kImageMagic = 0xB0BDEBED;

struct VersionRecord {
  const char* release_identifier;
  const char* track;
  const char* empty_1 = "";
  std::int64_t build_seconds;
  const char* product;
  const char* build_name;
  const char* distribution;
  const char* build_identifier;
  const char* empty_2 = "";
  const char* version_word = "version";
  const char* separator = "::";
  const char* empty_3 = "";
  const char* hotfix;
  const char* empty_4 = "";
  const char* description;
  const char* build_box;
  const char* build_time;
  std::int64_t zero[9] = {};
};
static_assert(sizeof(VersionRecord) == 208);

extern "C" {
/// Defined by each image: its control node, then null.
extern const ControlNode* const mcn_pcns[2];
extern const ImageInformation vi_mcn;

/// The first call into an image: anchors it to the host and describes it.
const ImageInformation* mcn_main(ControlBlock* host, ImageBlock* image);

/// Copies the image's version record.
void qjvercn1(VersionRecord* record);
}

}  // namespace vyx
