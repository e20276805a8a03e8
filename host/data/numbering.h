// Gives distinct keys the numbers 0, 1, 2, ... in the order in which they are first seen.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vyx::host {

inline std::uint64_t hash_of(std::uint64_t word) {
  const auto product = static_cast<unsigned __int128>(word) * 0x9E3779B97F4A7C15;
  return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
}

/// Reads whole words, of which the last may overlap the one before, and so nothing past the text.
inline std::uint64_t hash_of(std::string_view text) {
  const std::size_t size = text.size();
  const auto load = [&]<class Word>(Word word, std::size_t at) -> std::uint64_t {
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
  };
  std::uint64_t hash = size << 56;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) hash = hash_of(hash ^ load(hash, at));
    hash ^= load(hash, size - 8);
  } else if (size >= 4) {
    hash ^= load(std::uint32_t{}, 0) << 32 | load(std::uint32_t{}, size - 4);
  } else {
    for (const unsigned char c : text) hash = (hash << 8 | c) + 1;
  }
  return hash_of(hash);
}

inline bool same(std::uint64_t a, std::uint64_t b) { return a == b; }

/// Texts of 8 to 32 bytes are compared as two or four words, which may overlap.
inline bool same(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  if (size < 8 || size > 32) return a == b;
  const auto differ = [&](std::size_t at) {
    std::uint64_t left, right;
    std::memcpy(&left, a.data() + at, sizeof left);
    std::memcpy(&right, b.data() + at, sizeof right);
    return left ^ right;
  };
  if (size <= 16) return (differ(0) | differ(size - 8)) == 0;
  return (differ(0) | differ(8) | differ(size - 16) | differ(size - 8)) == 0;
}

template <class Key>
class Numbering {
 public:
  /// The number of a key. What is stored for a new one is `keep(key)`.
  template <class Keep>
  std::uint32_t number_of(Key key, Keep keep) {
    const auto hash = static_cast<std::uint32_t>(hash_of(key));
    Slot* slot = &slots_[hash & mask_];
    for (std::size_t at = hash; slot->number != kFree; slot = &slots_[++at & mask_])
      if (slot->hash == hash && same(keys_[slot->number], key)) return slot->number;
    return add(*slot, hash, keep(key));
  }

  std::uint32_t number_of(Key key) {
    return number_of(key, [](Key same) { return same; });
  }

  /// The keys, by their numbers.
  const std::vector<Key>& keys() const { return keys_; }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;
  static constexpr std::size_t kFirstSlots = 64;
  // The slots a table keeps for each key, at the least. A small one is kept sparse, where that
  // costs little and saves nearly every second probe.
  static constexpr std::size_t kSmallTable = 4096;  // keys
  static constexpr std::size_t kSparseSlotsPerKey = 8, kSlotsPerKey = 2;

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = kFree;
  };

  std::uint32_t add(Slot& slot, std::uint32_t hash, Key key) {
    const auto number = static_cast<std::uint32_t>(keys_.size());
    keys_.push_back(key);
    slot = {hash, number};
    const std::size_t slots_per_key =
        keys_.size() < kSmallTable ? kSparseSlotsPerKey : kSlotsPerKey;
    if (keys_.size() * slots_per_key > slots_.size()) grow();
    return number;
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kFree) continue;
      std::size_t at = slot.hash;
      while (slots_[at & mask_].number != kFree) ++at;
      slots_[at & mask_] = slot;
    }
  }

  std::vector<Key> keys_;
  std::vector<Slot> slots_{kFirstSlots};
  std::size_t mask_ = kFirstSlots - 1;
};

}  // namespace vyx::host
