#include "rng.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

// Reference draws of the same generator as the panel's script code computes them.
TEST(Mulberry32Test, MatchesReferenceDraws) {
  Mulberry32 a(1);
  EXPECT_DOUBLE_EQ(a.Next(), 0.62707394058816135);
  EXPECT_DOUBLE_EQ(a.Next(), 0.0027357211802154779);
  EXPECT_DOUBLE_EQ(a.Next(), 0.52744703995995224);
  Mulberry32 b(4294967295u);
  EXPECT_DOUBLE_EQ(b.Next(), 0.89642261411063373);
}

TEST(ReservoirTest, ChoosesTiedCandidatesUniformly) {
  Mulberry32 rng(7);
  int hits[4] = {};
  for (int trial = 0; trial < 40000; ++trial) {
    Reservoir r;
    int chosen = -1;
    for (int k = 0; k < 4; ++k) {
      if (r.Offer(rng)) chosen = k;
    }
    ++hits[chosen];
  }
  for (int h : hits) EXPECT_NEAR(h, 10000, 400);
}

}  // namespace
}  // namespace tarvona
