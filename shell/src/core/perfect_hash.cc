/*
 * Builds and evaluates a table that gives each of n keys its own slot below n. BuildPerfectHash
 * tries seeds until TrySeed finds a displacement for every bucket that has keys; SlotOf then
 * repeats the same two steps, key to bucket and bucket's displacement to slot. A table is valid
 * only with the Hash and Place it was built with.
 */
#include "core/perfect_hash.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace tarvona {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

uint64_t Hash(std::string_view key, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ull ^ seed;
  // Read as unsigned, so bytes above 127 hash alike whether or not the platform's char is signed.
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// About four keys to a bucket, and never zero buckets: 437 keys give 110.
uint32_t BucketCount(size_t keys) { return static_cast<uint32_t>(keys / 4 + 1); }

uint32_t Place(std::string_view key, uint64_t seed, uint32_t displacement, uint32_t slots) {
  // The + 1 keeps displacement 0 from reusing the seed that chose the bucket.
  return static_cast<uint32_t>(Hash(key, seed + kGolden * (displacement + 1)) % slots);
}

// Tries to place every bucket, largest first, by searching a displacement that
// sends all its keys to free slots.
bool TrySeed(const std::vector<std::string>& keys, uint64_t seed, PerfectHash& out) {
  const uint32_t n = static_cast<uint32_t>(keys.size());
  const uint32_t buckets = BucketCount(keys.size());
  std::vector<std::vector<uint32_t>> members(buckets);
  for (uint32_t i = 0; i < n; ++i) members[Hash(keys[i], seed) % buckets].push_back(i);
  std::vector<uint32_t> order(buckets);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return members[a].size() > members[b].size(); });

  std::vector<bool> taken(n, false);
  out.seed = seed;
  out.displacements.assign(buckets, 0);
  out.slot_of_key.assign(n, 0);
  std::vector<uint32_t> slots;
  for (uint32_t b : order) {
    // Buckets are sorted by size, so after the first empty one the rest are empty too and keep
    // displacement 0.
    if (members[b].empty()) break;
    bool placed = false;
    for (uint32_t d = 0; d < (1u << 20) && !placed; ++d) {
      slots.clear();
      placed = true;
      for (uint32_t k : members[b]) {
        uint32_t s = Place(keys[k], seed, d, n);
        // The slot may belong to an earlier bucket or to another key of this one. Slots are marked
        // taken only when the whole bucket fits, so a failed try needs no undoing.
        if (taken[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) {
          placed = false;
          break;
        }
        slots.push_back(s);
      }
      if (!placed) continue;
      out.displacements[b] = d;
      for (size_t j = 0; j < slots.size(); ++j) {
        taken[slots[j]] = true;
        out.slot_of_key[members[b][j]] = slots[j];
      }
    }
    if (!placed) return false;
  }
  return true;
}

}  // namespace

uint32_t SlotOf(const PerfectHashView& hash, std::string_view key) {
  // Avoids a remainder by zero.
  if (hash.slot_count == 0 || hash.displacements.empty()) return 0;
  uint64_t bucket = Hash(key, hash.seed) % hash.displacements.size();
  return Place(key, hash.seed, hash.displacements[bucket], hash.slot_count);
}

std::optional<PerfectHash> BuildPerfectHash(const std::vector<std::string>& keys) {
  // Equal keys land in the same slot under every seed, so the loop below would never end.
  if (std::set<std::string>(keys.begin(), keys.end()).size() != keys.size()) return std::nullopt;
  PerfectHash result;
  if (keys.empty()) return result;
  for (uint64_t seed = 1;; ++seed) {
    if (TrySeed(keys, seed * kGolden, result)) return result;
  }
}

}  // namespace tarvona
