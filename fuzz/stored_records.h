// The form in which the stored-report fuzz target takes the records of a catalog entry: for each
// record a byte for its kind, two bytes (high first) for its length, and then its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/store/catalog_file.h"

namespace vyx::fuzz {

inline constexpr int kFirstKind = static_cast<int>(RecordKind::frame);
inline constexpr int kKinds = static_cast<int>(RecordKind::break_line) - kFirstKind + 1;

/// Every input decodes: a kind byte takes its value modulo the kinds, and a record that claims
/// more bytes than are left takes what is left.
inline std::vector<host::StoredRecord> decode_records(std::string_view input) {
  std::vector<host::StoredRecord> records;
  while (input.size() >= 3) {
    const auto kind =
        static_cast<RecordKind>(kFirstKind + static_cast<unsigned char>(input[0]) % kKinds);
    const std::size_t length = std::min<std::size_t>(
        static_cast<unsigned char>(input[1]) << 8 | static_cast<unsigned char>(input[2]),
        input.size() - 3);
    records.push_back({kind, std::string{input.substr(3, length)}});
    input.remove_prefix(3 + length);
  }
  return records;
}

inline std::string encode_records(const std::vector<host::StoredRecord>& records) {
  std::string input;
  for (const auto& [kind, bytes] : records) {
    input += static_cast<char>(static_cast<int>(kind) - kFirstKind);
    input += static_cast<char>(bytes.size() >> 8);
    input += static_cast<char>(bytes.size() & 0xff);
    input += bytes;
  }
  return input;
}

}  // namespace vyx::fuzz
