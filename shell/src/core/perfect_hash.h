// Minimal perfect hashing (hash and displace): every key of a fixed set maps to
// its own slot in [0, n). The asset generator builds the table at build time;
// the shell only evaluates SlotOf at run time.
#ifndef TARVONA_SHELL_CORE_PERFECT_HASH_H_
#define TARVONA_SHELL_CORE_PERFECT_HASH_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

struct PerfectHashView {
  uint64_t seed = 0;
  std::span<const uint32_t> displacements;  // one per bucket
  uint32_t slot_count = 0;
};

// The slot a key lands in. For a key outside the set it is some slot whose key
// differs, so callers compare the stored key.
uint32_t SlotOf(const PerfectHashView& hash, std::string_view key);

struct PerfectHash {
  uint64_t seed = 0;
  std::vector<uint32_t> displacements;
  std::vector<uint32_t> slot_of_key;  // slot_of_key[i] is the slot of keys[i]
};

// Fails only for duplicate keys.
std::optional<PerfectHash> BuildPerfectHash(const std::vector<std::string>& keys);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_PERFECT_HASH_H_
