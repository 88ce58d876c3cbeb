/*
 * Checks the instance buffers with seeded random instances: a round trip must reproduce them, and
 * each kind of damage must give its own status. The damage cases start from one valid encoding and
 * spoil a single thing, so no earlier check can answer first.
 */
#include "instance.h"

#include <gtest/gtest.h>

#include "random_instance.h"

namespace tarvona {
namespace {

TEST(InstanceTest, EncodeThenDecodeGivesTheSameInstance) {
  const Instance in = RandomInstance(3, RandomShape{});
  std::vector<int32_t> ints, again;
  std::vector<double> floats, again_f;
  EncodeInstance(in, &ints, &floats);
  Instance out;
  ASSERT_EQ(DecodeInstance(ints.data(), ints.size(), floats.data(), floats.size(), &out),
            DecodeStatus::kOk);
  // Compares encodings instead of instances, so derived fields such as the teacher list are not
  // covered.
  EncodeInstance(out, &again, &again_f);
  EXPECT_EQ(ints, again);
  EXPECT_EQ(floats, again_f);
  EXPECT_EQ(out.units.size(), in.units.size());
}

TEST(InstanceTest, RefusesDamagedBuffers) {
  const Instance in = RandomInstance(4, RandomShape{});
  std::vector<int32_t> ints;
  std::vector<double> floats;
  EncodeInstance(in, &ints, &floats);
  Instance out;
  // Takes the vector by value, so the shared valid buffer stays intact.
  auto decode = [&](std::vector<int32_t> v) {
    return DecodeInstance(v.data(), v.size(), floats.data(), floats.size(), &out);
  };
  auto bad_magic = ints;
  bad_magic[0] = 7;
  EXPECT_EQ(decode(bad_magic), DecodeStatus::kBadHeader);
  auto bad_version = ints;
  bad_version[1] = 2;
  EXPECT_EQ(decode(bad_version), DecodeStatus::kBadVersion);
  // Cuts into the last unit's kept_day values.
  EXPECT_EQ(decode({ints.begin(), ints.end() - 3}), DecodeStatus::kTruncated);
  auto longer = ints;
  longer.push_back(0);
  EXPECT_EQ(decode(longer), DecodeStatus::kTrailingData);
  auto bad_cell = ints;
  // Index 12 is the first integer after the header.
  bad_cell[12] = 1 << 22;  // first branch cell names a unit that does not exist
  EXPECT_EQ(decode(bad_cell), DecodeStatus::kOutOfRange);
  auto periods = ints;
  // One above kMaxPeriods.
  periods[2] = 65;
  EXPECT_EQ(decode(periods), DecodeStatus::kOutOfRange);
  EXPECT_EQ(DecodeInstance(ints.data(), ints.size(), floats.data(), 3, &out),
            DecodeStatus::kBadHeader);
}

}  // namespace
}  // namespace tarvona
