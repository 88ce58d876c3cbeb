/*
 * Checks that building and lookup agree, for sets from one key to 3000, and covers duplicate and
 * empty input.
 */
#include "core/perfect_hash.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvona {
namespace {

TEST(PerfectHashTest, EveryKeyGetsItsOwnSlot) {
  for (size_t n : {1u, 2u, 7u, 437u, 3000u}) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < n; ++i) keys.push_back("/assets/chunk-" + std::to_string(i * 7919) + ".js");
    std::optional<PerfectHash> hash = BuildPerfectHash(keys);
    ASSERT_TRUE(hash);
    // The view only borrows the displacements, so hash must outlive it.
    PerfectHashView view{hash->seed, hash->displacements, static_cast<uint32_t>(n)};
    std::set<uint32_t> slots;
    for (size_t i = 0; i < n; ++i) {
      uint32_t slot = SlotOf(view, keys[i]);
      EXPECT_EQ(slot, hash->slot_of_key[i]);
      EXPECT_LT(slot, n);
      slots.insert(slot);
    }
    // With n different slots, all below n, no slot is left unused.
    EXPECT_EQ(slots.size(), n);
  }
}

TEST(PerfectHashTest, DuplicatesAreRefusedAndEmptySetsWork) {
  EXPECT_FALSE(BuildPerfectHash({"/a", "/b", "/a"}));
  std::optional<PerfectHash> empty = BuildPerfectHash({});
  ASSERT_TRUE(empty);
  // Slot 0 here means only that there was nothing to look up.
  EXPECT_EQ(SlotOf(PerfectHashView{}, "/x"), 0u);
}

}  // namespace
}  // namespace tarvona
